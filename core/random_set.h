// The random set of the Random Numbers Generator: five distinct numbers 1..38 in the order
// drawn. Each generation seeds the generator afresh from the time of day; both the clock and
// the generator are interfaces so that tests can pin them, with real implementations below.
#pragma once

#include "core/app_state.h"

#include <cstdint>
#include <random>

namespace kr {

// Local time of day.
struct TimeOfDay {
    int hours = 0;      // 0..23
    int minutes = 0;    // 0..59
    int seconds = 0;    // 0..59 (60 on a leap second)
    int hundredths = 0; // 0..99
};

// The time of day packed into one seed: hundredths of a second since midnight,
// ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths (0..8,640,099).
std::uint32_t PackTimeOfDay(const TimeOfDay& time);

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimeOfDay Now() = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Seed(std::uint32_t seed) = 0;
    // A uniformly distributed integer 0..37.
    virtual int NextBelow38() = 0;
};

// The computer's local time of day (std::chrono system clock, local time zone).
class SystemClock final : public Clock {
public:
    TimeOfDay Now() override;
};

// std::mt19937 seeded with the packed time of day, std::uniform_int_distribution 0..37.
class StandardRandomSource final : public RandomSource {
public:
    void Seed(std::uint32_t seed) override;
    int NextBelow38() override;

private:
    std::mt19937 engine_;
    std::uniform_int_distribution<int> distribution_{0, 37};
};

// Seeds `source` with PackTimeOfDay(clock.Now()), then for k = 1..5 draws candidates
// NextBelow38() + 1 until one differs from randomSet[1..k-1] and stores it as randomSet[k].
// A candidate outside 1..38 (a faulty source) is drawn again like a repeat, so randomSet
// only ever holds five distinct numbers 1..38; the source must eventually yield them.
// randomSet[0] is left untouched. No sorting happens here.
void GenerateRandomSet(AppState& state, Clock& clock, RandomSource& source);

// The same with SystemClock and a fresh StandardRandomSource.
void GenerateRandomSet(AppState& state);

} // namespace kr
