// A clock and a random source that tests pin GenerateRandomSet with: the clock always tells
// the same time, the source plays back a script of raw values (0..37, or faulty ones) and
// notes the seeds it gets. Header only; every test folder includes it as
// "tests/support/scripted_random.h".
#pragma once

#include "core/random_set.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace kr::test {

class FixedClock final : public Clock {
public:
    explicit FixedClock(TimeOfDay time = {}) : time_(time) {}
    TimeOfDay Now() override {
        ++calls;
        return time_;
    }
    int calls = 0;

private:
    TimeOfDay time_;
};

// Plays back `script`; once it is used up it yields 0, 1, 2, ..., 37, 0, ... so that a
// generation always ends.
class ScriptedSource final : public RandomSource {
public:
    explicit ScriptedSource(std::vector<int> script = {}) : script_(script.begin(), script.end()) {}
    void Seed(std::uint32_t seed) override { seeds.push_back(seed); }
    int NextBelow38() override {
        ++draws;
        if (script_.empty()) {
            return afterScript_++ % 38;
        }
        const int value = script_.front();
        script_.pop_front();
        return value;
    }
    std::vector<std::uint32_t> seeds;
    int draws = 0;

private:
    std::deque<int> script_;
    int afterScript_ = 0;
};

// The raw values that make GenerateRandomSet store `numbers` (each 1..38) in this order.
inline std::vector<int> RawValuesOf(const std::vector<int>& numbers) {
    std::vector<int> raw;
    for (const int n : numbers) {
        raw.push_back(n - 1);
    }
    return raw;
}

} // namespace kr::test
