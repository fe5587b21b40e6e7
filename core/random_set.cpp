/*
 * Fills the random set from a generator reseeded with the clock's time for every set. Clock and
 * generator are passed in, so the same time and source give the same set; the short overload
 * supplies the real ones.
 */
#include "core/random_set.h"

#include <chrono>
#include <ctime>

namespace kr {

std::uint32_t PackTimeOfDay(const TimeOfDay& time) {
    // 12:34:56.78 gives ((12 * 60 + 34) * 60 + 56) * 100 + 78 = 4529678.
    const long long packed =
        ((static_cast<long long>(time.hours) * 60 + time.minutes) * 60 + time.seconds) * 100 +
        time.hundredths;
    return static_cast<std::uint32_t>(packed);
}

TimeOfDay SystemClock::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = now - system_clock::from_time_t(seconds);
    long long hundredths = duration_cast<milliseconds>(sinceSecond).count() / 10;
    // to_time_t may round instead of truncating, which can make the remainder negative; such a
    // value counts as 0.
    if (hundredths < 0 || hundredths > 99) {
        hundredths = 0;
    }
    return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(hundredths)};
}

void StandardRandomSource::Seed(std::uint32_t seed) {
    engine_.seed(seed);
    // Drops anything the distribution kept, so the numbers depend on the seed alone.
    distribution_.reset();
}

int StandardRandomSource::NextBelow38() {
    return distribution_(engine_);
}

void GenerateRandomSet(AppState& state, Clock& clock, RandomSource& source) {
    source.Seed(PackTimeOfDay(clock.Now()));
    for (std::size_t k = 1; k <= 5; ++k) {
        for (;;) {
            const int raw = source.NextBelow38();
            if (raw < 0 || raw > kHighestNumber - 1) {
                continue;
            }
            const int candidate = raw + 1;
            bool repeated = false;
            // Only slots filled in this run are compared; later ones may still hold the former
            // set.
            for (std::size_t earlier = 1; earlier < k; ++earlier) {
                repeated = repeated || state.randomSet[earlier] == candidate;
            }
            if (!repeated) {
                state.randomSet[k] = static_cast<std::uint8_t>(candidate);
                break;
            }
        }
    }
}

void GenerateRandomSet(AppState& state) {
    SystemClock clock;
    StandardRandomSource source;
    GenerateRandomSet(state, clock, source);
}

} // namespace kr
