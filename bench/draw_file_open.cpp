// Opening the fullest draw file there can be, as the window does at start-up: 51,200 draws (the
// shipped 374 and 50,826 generated ones, each added as an import, so the log holds 50,826
// rows). BM_OpenDrawData is the whole open (what stands beside the file, every check, the
// store); the others are its parts on a connection of their own, to show where the time goes.
// The file is made once, in a temporary folder removed at the end.
#include "bench/generated_results.h"
#include "shell/draw_data.h"
#include "storage/change_log.h"
#include "storage/draw_file.h"
#include "storage/load_checks.h"
#include "storage/sqlite.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A folder of its own with the full draw file in it, for as long as the program runs.
class FullFile {
public:
    FullFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kr-open-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        folder_ = pattern;
        path_ = folder_ + "/full.sqlite3";
        const kr::DrawHistory shipped(kr::ShippedHistory().begin(), kr::ShippedHistory().end());
        std::vector<kr::storage::HistoryChange> changes;
        const std::vector<kr::DrawRecord> more =
            kr::bench::GeneratedDraws(kr::kMaxHistoryLength - shipped.size());
        for (std::size_t k = 0; k < more.size(); ++k) {
            changes.push_back({static_cast<std::int32_t>(shipped.size() + k), std::nullopt, more[k],
                               kr::storage::ChangeSource::Import});
        }
        made_ = kr::storage::DrawFile(path_).Apply(shipped, changes).Ok();
    }
    ~FullFile() {
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    FullFile(const FullFile&) = delete;
    FullFile& operator=(const FullFile&) = delete;

    // The file's path; empty when it could not be made.
    std::string Path() const { return made_ ? path_ : std::string(); }

private:
    std::string folder_;
    std::string path_;
    bool made_ = false;
};

const std::string& FullFilePath() {
    static const FullFile file;
    static const std::string path = file.Path();
    return path;
}

// A read-only connection to the full file, or none (the benchmark is then skipped).
kr::Result<kr::storage::sql::Connection> OpenFull() {
    kr::storage::sql::OpenMode mode;
    mode.readOnly = true;
    return kr::storage::sql::Connection::Open(FullFilePath(), mode);
}

void BM_OpenDrawData(benchmark::State& state) {
    if (FullFilePath().empty()) {
        state.SkipWithError("the full draw file could not be made");
        return;
    }
    for (auto _ : state) {
        kr::Result<kr::DrawData> data = kr::OpenDrawData(FullFilePath());
        if (!data || data.Value().store.History().size() != kr::kMaxHistoryLength) {
            state.SkipWithError("the full draw file did not load");
            return;
        }
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_OpenDrawData)->Unit(benchmark::kMillisecond)->UseRealTime();

// One part of the checks, run on a fresh connection in each iteration; `part` returns whether
// it passed.
template <typename Part> void RunPart(benchmark::State& state, Part part) {
    for (auto _ : state) {
        kr::Result<kr::storage::sql::Connection> db = OpenFull();
        if (!db || !part(db.Value())) {
            state.SkipWithError("the full draw file could not be checked");
            return;
        }
    }
}

void BM_QuickCheck(benchmark::State& state) {
    RunPart(state, [](const kr::storage::sql::Connection& db) {
        return kr::storage::QuickCheck(db).Ok();
    });
}
BENCHMARK(BM_QuickCheck)->Unit(benchmark::kMillisecond);

void BM_ReadHistory(benchmark::State& state) {
    RunPart(state, [](const kr::storage::sql::Connection& db) {
        return kr::storage::ReadHistory(db).Ok();
    });
}
BENCHMARK(BM_ReadHistory)->Unit(benchmark::kMillisecond);

void BM_ReadLog(benchmark::State& state) {
    RunPart(state, [](const kr::storage::sql::Connection& db) {
        return kr::storage::ReadLog(db, kr::storage::kSchemaVersion).Ok();
    });
}
BENCHMARK(BM_ReadLog)->Unit(benchmark::kMillisecond);

} // namespace
