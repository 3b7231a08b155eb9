#include "platform/ui/timer.h"

#include <algorithm>

#include "platform/os/clock.h"
#include "platform/ui/application.h"

Timer::Timer(Form* owner, int intervalMs, bool enabled) : Enabled(enabled), Interval(intervalMs), owner_(owner) {
    Enabled.OnChange([this] { Restart(); });
    Interval.OnChange([this] { Restart(); });
    Restart();
    Application.RegisterTimer(this);
}

Timer::~Timer() { Application.UnregisterTimer(this); }

void Timer::Restart() { due_ = CurrentClock().TickCount() + static_cast<std::uint32_t>(std::max(0, Interval())); }

std::uint32_t Timer::DueIn(std::uint32_t now) const {
    if (!Enabled || Interval <= 0 || running_) return UINT32_MAX;
    // The signed difference survives the count's wrap: due_ 5 and now 0xFFFFFFFB leave 10.
    auto left = static_cast<std::int32_t>(due_ - now);
    return left <= 0 ? 0u : static_cast<std::uint32_t>(left);
}

bool Timer::TickIfDue(std::uint32_t now) {
    if (DueIn(now) != 0 || !OnTimer || !CanAct()) {
        if (DueIn(now) == 0) due_ = now + static_cast<std::uint32_t>(Interval);
        return false;
    }
    // The next tick counts from now, so ticks missed during a busy wait do
    // not pile up.
    due_ = now + static_cast<std::uint32_t>(Interval);
    running_ = true;
    try {
        OnTimer();
    } catch (...) {
        running_ = false;
        throw;
    }
    running_ = false;
    return true;
}
