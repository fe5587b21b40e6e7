// The Monte Carlo comparison of a range with random histories (see simulation.h).
#include "stats/simulation.h"

#include "stats/chance_tests.h"
#include "stats/quantile.h"
#include "stats/random_stream.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>

namespace kr::stats {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The statistics by position in HistoryStatistics; leastCount is the one whose extreme is low.
constexpr std::array<const char*, kSimulatedStatistics> kNames = {
    "largestCount", "leastCount",    "chi2",         "longestGap",
    "gapChi2",      "largestPair",   "largestTriple", "repeatChi2"};
constexpr int kLeastCount = 1;
// The chi-squared statistics take any real value; the others are whole numbers.
constexpr std::array<bool, kSimulatedStatistics> kContinuous = {false, false, true,  false,
                                                                true,  false, false, true};

// Histories are handed to the threads in blocks of this many, so that the threads share the
// work whatever their speed; the values land at their history's index all the same.
constexpr int kBlock = 64;

// The chi-squared histograms aim at this many bars at most.
constexpr int kMostBins = 40;

void Statistics(const HistoryCounts& c, const GapBinning& binning, double* out) {
    int largest = 0, least = std::numeric_limits<int>::max(), longestGap = -1;
    for (int x = 1; x <= kNumbers; ++x) {
        const auto ux = static_cast<std::size_t>(x);
        largest = std::max(largest, c.count[ux]);
        least = std::min(least, c.count[ux]);
        longestGap = std::max(longestGap, c.longestGap[ux]);
    }
    out[0] = largest;
    out[1] = least;
    out[2] = UniformityChi2(c);
    out[3] = longestGap;
    out[4] = GapChi2(binning, c);
    out[5] = *std::max_element(c.pairs.begin(), c.pairs.end());
    out[6] = *std::max_element(c.triples.begin(), c.triples.end());
    out[7] = RepeatChi2(c);
}

// History h's own stream: the seed's first SplitMix64 value, xor h times an odd constant (a
// bijection of h, so no two histories share a stream seed), spread into xoshiro's state.
Xoshiro256 StreamOf(std::uint64_t seed, int history) {
    const std::uint64_t key = SplitMix64(seed).Next();
    return Xoshiro256(key ^ (static_cast<std::uint64_t>(history) * 0xD1B54A32D192ED03ull));
}

// Fills `draws` with history h's draws. The deck starts as 1..38 in every history, so a
// history depends on (seed, h) alone.
void DrawHistoryInto(std::uint64_t seed, int history, std::vector<DrawRecord>& draws) {
    Xoshiro256 stream = StreamOf(seed, history);
    std::array<std::uint8_t, kHighestNumber> deck{};
    std::iota(deck.begin(), deck.end(), std::uint8_t{1});
    for (DrawRecord& d : draws) {
        d = DrawFive(stream, deck);
    }
}

// A round width (1, 2 or 5 times a power of ten) that splits `spread` into at most kMostBins
// bars. Built by multiplications and divisions alone, which IEEE arithmetic rounds alike
// everywhere (no log or pow, whose last bit the library chooses).
double RoundWidth(double spread) {
    if (!(spread > 0.0)) {
        return 1.0;
    }
    constexpr double kMantissas[] = {1.0, 2.0, 5.0};
    double power = 1.0;
    while (spread / power > 10.0 * kMostBins) {
        power *= 10.0;
    }
    while (spread / power <= kMostBins && power > 1e-12) {
        power /= 10.0;
    }
    // Now spread / power lies in (kMostBins, 10 kMostBins]: one of 1, 2, 5, 10 times power fits.
    for (const double m : kMantissas) {
        if (spread / (m * power) <= kMostBins) {
            return m * power;
        }
    }
    return 10.0 * power;
}

// The histogram of ascending `sorted`: contiguous bars from the least value's to the
// greatest's, empty ones included, so the bars can be drawn side by side.
std::vector<HistogramBin> Histogram(const std::vector<double>& sorted, double width) {
    std::vector<HistogramBin> bins;
    if (sorted.empty()) {
        return bins;
    }
    const double first = std::floor(sorted.front() / width);
    const double last = std::floor(sorted.back() / width);
    const auto size = static_cast<std::size_t>(last - first) + 1;
    bins.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        bins[i].value = (first + static_cast<double>(i)) * width;
    }
    for (const double v : sorted) {
        ++bins[static_cast<std::size_t>(std::floor(v / width) - first)].count;
    }
    return bins;
}

SimulatedStatistic Summarize(int which, double observed, std::vector<double>& values) {
    SimulatedStatistic s;
    s.name = kNames[static_cast<std::size_t>(which)];
    s.observed = observed;
    s.median = s.p05 = s.p95 = s.p = kNaN;
    // No simulation, or a statistic that n draws do not have (every simulated history of the
    // same n lacks it too): nothing to compare.
    if (values.empty() || std::isnan(observed) || std::isnan(values.front())) {
        return s;
    }
    std::sort(values.begin(), values.end());
    s.median = SampleQuantile(values, 0.5);
    s.p05 = SampleQuantile(values, 0.05);
    s.p95 = SampleQuantile(values, 0.95);
    // The observed history counts among M + 1 exchangeable ones under chance, so the share at
    // least as extreme, itself included, is a valid p that is never 0.
    std::size_t extreme = 0;
    if (which == kLeastCount) {
        extreme = static_cast<std::size_t>(std::upper_bound(values.begin(), values.end(), observed) -
                                           values.begin());
    } else {
        extreme = static_cast<std::size_t>(values.end() -
                                           std::lower_bound(values.begin(), values.end(), observed));
    }
    s.p = static_cast<double>(1 + extreme) / static_cast<double>(values.size() + 1);
    s.binWidth = kContinuous[static_cast<std::size_t>(which)]
                     ? RoundWidth(values.back() - values.front())
                     : 1.0;
    s.histogram = Histogram(values, s.binWidth);
    return s;
}

// The work of the threads: blocks of histories taken in turn, each history's statistics
// written to its own row of `values` (kSimulatedStatistics a history).
struct Work {
    std::uint64_t seed = 0;
    int histories = 0;
    int draws = 0;
    GapBinning binning;
    const std::atomic<bool>* cancel = nullptr;
    std::vector<double> values;
    std::atomic<int> nextBlock{0};
    std::atomic<int> done{0};
    std::atomic<bool> stopped{false};
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0; // guarded by mutex
};

void RunWorker(Work& work, HistoryCounts& counts, std::vector<DrawRecord>& draws) {
    const int blocks = (work.histories + kBlock - 1) / kBlock;
    for (int b = work.nextBlock.fetch_add(1); b < blocks; b = work.nextBlock.fetch_add(1)) {
        const int end = std::min(work.histories, (b + 1) * kBlock);
        int finished = 0;
        for (int h = b * kBlock; h < end; ++h) {
            if (work.stopped.load(std::memory_order_relaxed) ||
                (work.cancel != nullptr && work.cancel->load(std::memory_order_relaxed))) {
                work.stopped = true;
                break;
            }
            DrawHistoryInto(work.seed, h, draws);
            CountHistory(draws, counts);
            Statistics(counts, work.binning,
                       &work.values[static_cast<std::size_t>(h) * kSimulatedStatistics]);
            ++finished;
        }
        work.done.fetch_add(finished);
        work.changed.notify_all();
        if (work.stopped) {
            break;
        }
    }
    const std::lock_guard<std::mutex> lock(work.mutex);
    --work.running;
    work.changed.notify_all();
}

} // namespace

std::vector<double> HistoryStatistics(const HistoryCounts& counts) {
    std::vector<double> out(kSimulatedStatistics);
    Statistics(counts, GapBinsFor(counts.draws), out.data());
    return out;
}

std::vector<DrawRecord> SimulatedHistory(std::uint64_t seed, int history, int draws) {
    std::vector<DrawRecord> out(static_cast<std::size_t>(std::max(draws, 0)));
    DrawHistoryInto(seed, history, out);
    return out;
}

SimulationResult Simulate(const HistoryCounts& observed, const SimulationOptions& options) {
    if (options.histories < 0) {
        throw std::invalid_argument("simulation: the number of histories is negative");
    }
    if (options.threads < 0) {
        throw std::invalid_argument("simulation: the number of threads is negative");
    }
    SimulationResult result;
    result.seed = options.seed;
    result.histories = options.histories;

    Work work;
    work.seed = options.seed;
    work.histories = options.histories;
    work.draws = observed.draws;
    work.binning = GapBinsFor(observed.draws);
    work.cancel = options.cancel;
    const std::vector<double> observedValues = HistoryStatistics(observed);

    if (options.histories > 0) {
        work.values.assign(static_cast<std::size_t>(options.histories) * kSimulatedStatistics,
                           0.0);
        const int blocks = (options.histories + kBlock - 1) / kBlock;
        int threads = options.threads;
        if (threads == 0) {
            threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        }
        threads = std::min(threads, blocks);
        // Every buffer is made here, before any thread starts, so a failing allocation leaves
        // no thread behind.
        std::vector<HistoryCounts> counts(static_cast<std::size_t>(threads));
        std::vector<std::vector<DrawRecord>> draws(
            static_cast<std::size_t>(threads),
            std::vector<DrawRecord>(static_cast<std::size_t>(observed.draws)));
        std::vector<std::thread> pool;
        pool.reserve(static_cast<std::size_t>(threads));
        work.running = threads;
        try {
            for (int t = 0; t < threads; ++t) {
                const auto ut = static_cast<std::size_t>(t);
                pool.emplace_back(RunWorker, std::ref(work), std::ref(counts[ut]),
                                  std::ref(draws[ut]));
            }
        } catch (...) {
            // A thread that could not start: stop those that did and wait for them.
            work.stopped = true;
            for (std::thread& t : pool) {
                t.join();
            }
            throw;
        }
        {
            std::unique_lock<std::mutex> lock(work.mutex);
            int reported = -1;
            while (work.running > 0) {
                work.changed.wait_for(lock, std::chrono::milliseconds(50));
                const int done = work.done.load();
                if (options.progress && done != reported && work.running > 0) {
                    lock.unlock();
                    options.progress(done, options.histories);
                    lock.lock();
                    reported = done;
                }
            }
        }
        for (std::thread& t : pool) {
            t.join();
        }
        result.cancelled = work.done.load() < options.histories;
        if (options.progress && !result.cancelled) {
            options.progress(options.histories, options.histories);
        }
    }

    const std::size_t m = result.cancelled ? 0 : static_cast<std::size_t>(options.histories);
    for (int s = 0; s < kSimulatedStatistics; ++s) {
        std::vector<double> values(m);
        for (std::size_t h = 0; h < m; ++h) {
            values[h] = work.values[h * kSimulatedStatistics + static_cast<std::size_t>(s)];
        }
        result.statistics.push_back(
            Summarize(s, observedValues[static_cast<std::size_t>(s)], values));
    }
    return result;
}

} // namespace kr::stats
