// kr_results_file: writes a results file of COUNT generated draws after the shipped history
// (bench/generated_results.h), for the whole-process import benchmark (import_bench.sh).
//
// Usage: kr_results_file COUNT OUT.csv
#include "bench/generated_results.h"
#include "core/atomic_file.h"

#include <charconv>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    std::size_t count = 0;
    const std::string_view text = argc == 3 ? argv[1] : "";
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (argc != 3 || ec != std::errc() || end != text.data() + text.size()) {
        std::fprintf(stderr, "usage: kr_results_file COUNT OUT.csv\n");
        return 2;
    }
    if (const kr::Status written =
            kr::WriteFileAtomically(argv[2], kr::bench::GeneratedResultsFile(count));
        !written) {
        std::fprintf(stderr, "kr_results_file: %s\n", written.Message().c_str());
        return 1;
    }
    return 0;
}
