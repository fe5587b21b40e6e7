// What the draw-file watch spends on the GUI thread after one of the program's own saves, on
// a file of the longest history (51,200 draws): the stamp check it makes now
// (FileIsAsLastKnown) against reading and checking the whole file back (ReloadFromFile),
// which it did before. The file lives in a fresh folder under the system's temporary folder.
#include "shell/application.h"
#include "shell/draw_data.h"
#include "storage/draw_file.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace kr {
namespace {

// A valid history of count draws: draw i holds 1 + i % 12, 13 + (i / 12) % 12,
// 25 + (i / 144) % 12, 37 and 38.
DrawHistory LongHistory(std::size_t count) {
    DrawHistory history;
    for (std::size_t i = 0; i < count; ++i) {
        history.push_back(DrawRecord{{static_cast<std::uint8_t>(1 + i % 12),
                                      static_cast<std::uint8_t>(13 + (i / 12) % 12),
                                      static_cast<std::uint8_t>(25 + (i / 144) % 12), 37, 38}});
    }
    return history;
}

// The program on a draw file of kMaxHistoryLength - 1 draws, after its own save of one more.
class OwnSave {
public:
    OwnSave() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kr-own-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        folder_ = pattern;
        const std::string path = (folder_ / "draws.sqlite3").string();
        const DrawHistory history = LongHistory(kMaxHistoryLength - 1);
        if (!storage::DrawFile(path).Apply(history, std::span<const storage::HistoryChange>())) {
            return;
        }
        Result<DrawData> data = OpenDrawData(path);
        if (!data) {
            return;
        }
        app_ = std::make_unique<AnalyzerApplication>(ViewCatalog{}, std::move(data).Value());
        saved_ = app_->SaveDraw(app_->Store().DrawCount(), DrawRecord{{1, 2, 3, 4, 5}},
                                storage::ChangeSource::Entry)
                     .Ok();
    }
    OwnSave(const OwnSave&) = delete;
    OwnSave& operator=(const OwnSave&) = delete;
    ~OwnSave() {
        app_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // nullptr when the file could not be made or saved to.
    AnalyzerApplication* App() { return saved_ ? app_.get() : nullptr; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<AnalyzerApplication> app_;
    bool saved_ = false;
};

void BM_StampCheckAfterOwnSave(benchmark::State& state) {
    OwnSave program;
    AnalyzerApplication* app = program.App();
    if (app == nullptr) {
        state.SkipWithError("the draw file could not be made");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(app->FileIsAsLastKnown());
    }
}
BENCHMARK(BM_StampCheckAfterOwnSave)->Unit(benchmark::kMicrosecond);

void BM_ReadBackAfterOwnSave(benchmark::State& state) {
    OwnSave program;
    AnalyzerApplication* app = program.App();
    if (app == nullptr) {
        state.SkipWithError("the draw file could not be made");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(app->ReloadFromFile().Ok());
    }
}
BENCHMARK(BM_ReadBackAfterOwnSave)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kr
