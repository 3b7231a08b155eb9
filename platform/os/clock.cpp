/*
 * Supplies the time of day and a tick count from the system or from a clock that tests control,
 * and Randomize draws its seed from whichever is installed. Callers go through CurrentClock, so
 * SetClock redirects them all at once.
 */
#include "platform/os/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/rtl/random.h"

static std::uint32_t MsOfDay(const std::tm& t, long ms) {
    // For example 12:30:15 and 250 ms gives 45,015,250.
    return static_cast<std::uint32_t>(((t.tm_hour * 60 + t.tm_min) * 60 + t.tm_sec) * 1000 + ms);
}

std::uint32_t SystemClock::LocalTimeOfDayMs() {
    auto now = std::chrono::system_clock::now();
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    long ms = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm t{};
    localtime_r(&secs, &t);
    return MsOfDay(t, ms);
}

std::uint32_t SystemClock::UtcTimeOfDayMs() {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // The system clock counts from midnight UTC and leaves out leap seconds, so the remainder is
    // the time of day.
    return static_cast<std::uint32_t>(ms % MsPerDay);
}

std::uint32_t SystemClock::TickCount() {
    // Counting starts at the first call, not at program start. The result wraps after about 49.7
    // days; unsigned differences stay right across the wrap.
    static const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SystemClock::Pause(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void TestClock::Advance(std::uint32_t ms) {
    utc_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(utc_) + ms) % MsPerDay);
    ticks_ += ms;
    elapsed_ += ms;
}

std::uint32_t TestClock::LocalTimeOfDayMs() {
    std::int64_t local = (static_cast<std::int64_t>(utc_) + offset_) % MsPerDay;
    // The remainder of a negative number is negative: 01:00 UTC with an offset of -2 hours gives
    // -3,600,000, which becomes 82,800,000, or 23:00.
    if (local < 0) local += MsPerDay;
    // The clock moves after the value is taken, so a read returns the time before its own step.
    Advance(step_);
    return static_cast<std::uint32_t>(local);
}

std::uint32_t TestClock::UtcTimeOfDayMs() {
    std::uint32_t now = utc_;
    Advance(step_);
    return now;
}

static SystemClock systemClock;
static Clock* currentClock = &systemClock;

Clock& CurrentClock() { return *currentClock; }
void SetClock(Clock* clock) { currentClock = clock ? clock : &systemClock; }

void Randomize() { RandSeed = CurrentClock().UtcTimeOfDayMs(); }
