// kestrana-monkey: random user sessions against the headless program, with its invariants
// checked after every event (hosts/headless/monkey.h).
//
//   kestrana-monkey [--runs N] [--events M] [--seed S] [--out DIR]
//
// Runs N sessions of M events with the seeds S, S + 1, ... (defaults 10, 200, 1). For each
// failing session it prints the seed, the event and the invariant broken, and writes the
// probe script that replays it to DIR/monkey-seed-S.steps (DIR defaults to the current
// folder). It then prints the events played in all (a session ends early when the program
// is ended by "Exit Program") and, last, "N passed, F failed". Exit status 0 when every session
// held, 1 when one failed, 2 for bad arguments.
#include "hosts/headless/monkey.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace {

bool ParseCount(std::string_view text, unsigned long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

int Usage() {
    std::fprintf(stderr, "usage: kestrana-monkey [--runs N] [--events M] [--seed S] [--out DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    unsigned long long runs = 10;
    unsigned long long events = 200;
    unsigned long long seed = 1;
    std::string out = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) {
            return Usage();
        }
        const std::string_view value = argv[++i];
        bool ok = true;
        if (arg == "--runs") {
            ok = ParseCount(value, runs);
        } else if (arg == "--events") {
            ok = ParseCount(value, events) && events <= 1'000'000;
        } else if (arg == "--seed") {
            ok = ParseCount(value, seed);
        } else if (arg == "--out") {
            out = std::string(value);
        } else {
            ok = false;
        }
        if (!ok) {
            return Usage();
        }
    }

    unsigned long long failed = 0;
    unsigned long long played = 0;
    unsigned long long ended = 0; // sessions in which the program was ended ("Exit Program")
    for (unsigned long long r = 0; r < runs; ++r) {
        const kr::monkey::Outcome outcome = kr::monkey::Run(seed + r, static_cast<int>(events));
        played += static_cast<unsigned long long>(outcome.events);
        ended += outcome.events < static_cast<int>(events) && outcome.Ok() ? 1 : 0;
        if (outcome.Ok()) {
            continue;
        }
        ++failed;
        const std::string path = out + "/monkey-seed-" + std::to_string(outcome.seed) + ".steps";
        std::ofstream file(path);
        file << "# kestrana-monkey seed " << outcome.seed << ", event " << outcome.events << ": "
             << outcome.failure << "\n";
        for (const std::string& line : outcome.script) {
            file << line << "\n";
        }
        file << "dump state\n";
        std::printf("seed %llu: event %d: %s (replay: %s)\n",
                    static_cast<unsigned long long>(outcome.seed), outcome.events,
                    outcome.failure.c_str(), path.c_str());
    }
    std::printf("monkey: %llu events played, %llu sessions ended early by Exit Program\n", played,
                ended);
    std::printf("%llu passed, %llu failed\n", runs - failed, failed);
    return failed == 0 ? 0 : 1;
}
