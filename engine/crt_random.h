#pragma once

#include <cstdint>

// The random source and the clock the engine draws from.  Deals must be the
// same on every platform, so the generator is our own copy of the classic
// linear congruential one (state * 214013 + 2531011, 15 bits out), never the
// host C library's rand().
namespace shtormal {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Seed(std::uint32_t seed) = 0;
    virtual int Next() = 0;  // 0 .. 32767
};

class CrtRandom final : public RandomSource {
public:
    void Seed(std::uint32_t seed) override { state_ = seed; }
    int Next() override {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t state_ = 1;
};

// Whole seconds, as time(NULL) gives them.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t Now() = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t Now() override;
};

// A clock for a replayed run: every reading is one second after the
// previous one, so each press of Start deals a new, known game.
class SteppingClock final : public Clock {
public:
    explicit SteppingClock(std::int64_t first) : next_(first) {}
    std::int64_t Now() override { return next_++; }

private:
    std::int64_t next_;
};

}  // namespace shtormal
