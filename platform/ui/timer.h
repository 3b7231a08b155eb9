#pragma once
// A timer owned by a form. It ticks from creation, hidden form or not, but
// only between messages (also inside nested loops), never inside its own
// handler, and not during busy waits; ticks missed meanwhile are not made up.
#include <cstdint>
#include <functional>

#include "platform/ui/property.h"

class Form;

class Timer {
public:
    explicit Timer(Form* owner, int intervalMs = 1000, bool enabled = true);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    Property<bool> Enabled;
    Property<int> Interval;
    std::function<void()> OnTimer;
    // What the handler needs before it does anything (its window being the
    // active one, say). While it does not hold, a due tick is let go
    // without calling the handler, and the program does not wake for it.
    std::function<bool()> ActsOnlyWhen;

    Form* Owner() const { return owner_; }
    bool Running() const { return running_; }
    // The layer's side: ticks when due; true if it ticked.
    bool TickIfDue(std::uint32_t now);
    std::uint32_t DueIn(std::uint32_t now) const;
    // Whether a tick now could do anything.
    bool CanAct() const { return !ActsOnlyWhen || ActsOnlyWhen(); }

private:
    void Restart();
    Form* owner_;
    std::uint32_t due_ = 0;
    bool running_ = false;
};
