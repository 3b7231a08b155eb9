#pragma once
// The game's sense of time: the local and UTC time of day in milliseconds
// (waits and reseeding read them) and the tick count since start.
// The real clock reads the system. The test clock moves only when told, by
// the waited time at every Pause, and by 1 ms at every time-of-day read, so
// that a loop which reseeds before each draw still moves on and every run
// of a test is the same.
#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t LocalTimeOfDayMs() = 0;
    virtual std::uint32_t UtcTimeOfDayMs() = 0;
    virtual std::uint32_t TickCount() = 0;
    // Lets ms milliseconds go by (a busy wait's idle step).
    virtual void Pause(std::uint32_t ms) = 0;
};

constexpr std::uint32_t MsPerDay = 24u * 60u * 60u * 1000u;

class SystemClock : public Clock {
public:
    std::uint32_t LocalTimeOfDayMs() override;
    std::uint32_t UtcTimeOfDayMs() override;
    std::uint32_t TickCount() override;
    void Pause(std::uint32_t ms) override;
};

class TestClock : public Clock {
public:
    // utcOffsetMs: local time minus UTC.
    explicit TestClock(std::uint32_t utcTimeOfDayMs = 12u * 3600u * 1000u, std::int32_t utcOffsetMs = 0)
        : utc_(utcTimeOfDayMs % MsPerDay), offset_(utcOffsetMs) {}
    std::uint32_t LocalTimeOfDayMs() override;
    std::uint32_t UtcTimeOfDayMs() override;
    std::uint32_t TickCount() override { return ticks_; }
    void Pause(std::uint32_t ms) override { Advance(ms); }

    void Advance(std::uint32_t ms);
    void SetUtcTimeOfDay(std::uint32_t ms) { utc_ = ms % MsPerDay; }
    // Reads of the time of day move the clock by this much (1 ms by default).
    void SetStepPerRead(std::uint32_t ms) { step_ = ms; }
    std::uint64_t ElapsedMs() const { return elapsed_; }

private:
    std::uint32_t utc_;
    std::int32_t offset_;
    std::uint32_t ticks_ = 0;
    std::uint32_t step_ = 1;
    std::uint64_t elapsed_ = 0;
};

// The clock the game reads; the system clock unless a test installs another.
Clock& CurrentClock();
// Installs clock (nullptr goes back to the system clock). The caller keeps
// ownership.
void SetClock(Clock* clock);

// Reseeds the run-time random generator from the UTC time of day.
void Randomize();

// Installs a test clock for the lifetime of the object.
class ScopedTestClock {
public:
    explicit ScopedTestClock(std::uint32_t utcTimeOfDayMs = 12u * 3600u * 1000u) : clock(utcTimeOfDayMs) {
        SetClock(&clock);
    }
    ~ScopedTestClock() { SetClock(nullptr); }
    ScopedTestClock(const ScopedTestClock&) = delete;
    ScopedTestClock& operator=(const ScopedTestClock&) = delete;
    TestClock clock;
};
