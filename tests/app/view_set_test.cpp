// A view added the way the README's "Adding a view" says, and nothing else: a row of the
// view-mode table, figures as a function, a window and a catalogue line. The table and the
// catalogue are built here from the program's own rows and lines; the extra view (mode 14)
// takes the place of the Random Numbers Generator, whose main-window button opens it, since
// the main window has ten view buttons. With no other edit it opens from the main window,
// exports its picture and figures through the command line's checks and writer, and opens in
// the benchmarks' program as in the screenshot tool's (OpenViewOfMode and the surface).
#include "app/exports.h"
#include "app/open_view.h"
#include "app/view_catalog.h"
#include "bench/bench_program.h"
#include "core/commands.h"
#include "shell/main_window.h"
#include "shell/painting.h"
#include "shell/palette.h"
#include "tests/support/file_bytes.h"
#include "tests/support/png_read.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_lines.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace kr {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr ViewMode kExtraMode = ModeFromNumber(14);
constexpr CommandRange kExtraCommands[] = {{idExitView, idExitView},
                                           {cmHelpRandomGenerator, cmHelpRandomGenerator}};

// Step 1: the row, opened by the main window's button 1009.
constexpr ViewModeInfo kExtraRow{
    kExtraMode,        "ExtraWindow",      "Extra View",   "menu0",       cmHelpRandomGenerator,
    idRandomGenerator, "Random Generator", ViewMode::Main, kExtraCommands};

// Step 2: the figures, from the AppState it paints from.
FigureSet ExtraFigures(const AppState& state, const DrawHistory& history) {
    return {{"summary",
             {"testedNumber", "draws"},
             {{Int(state.testedNumber), Int(static_cast<std::int64_t>(history.size()))}},
             true}};
}

// Step 3: the window: an Exit button and a paint of its own.
class ExtraWindow : public MainWindow {
public:
    static constexpr ViewMode kMode = kExtraMode;
    ExtraWindow(AnalyzerApplication& app, ui::Window& parent) : MainWindow(app, parent, kMode) {
        AddButton(idExitView, "Exit", 540, 396, 90, 35);
    }
    void Paint(gfx::DeviceContext& dc) override {
        dc.FillRect({20, 20, 120 + State().testedNumber, 80}, gfx::Brush{kRed});
    }
};

// The program's rows and lines without the Random Numbers Generator's, and the extra view's.
struct ExtraProgram {
    ExtraProgram() {
        for (const ViewModeInfo& row : ViewModes()) {
            if (row.mode != ViewMode::RandomGenerator) {
                rows.push_back(row);
            }
        }
        rows.push_back(kExtraRow);
        for (const CatalogView& line : ProgramViews()) {
            if (line.mode != ViewMode::RandomGenerator) {
                lines.push_back(line);
            }
        }
        // Step 4: the catalogue line.
        lines.push_back(CatalogLine<ExtraWindow>(
            {.name = "extra", .number = true, .figures = &ExtraFigures, .range = &AllRecentDraws}));
        exports = ExportViewsOf(lines);
    }
    ViewSet Set() const { return {rows, lines}; }

    std::vector<ViewModeInfo> rows;
    std::vector<CatalogView> lines;
    std::vector<ExportView> exports;
};

TEST(AddedView, OpensFromTheMainWindowsButtonAndExitsBack) {
    const ExtraProgram extra;
    AnalyzerApplication app(WindowsOf(extra.lines), {}, nullptr, nullptr, extra.rows);
    app.InitMainWindow();
    app.Desktop().PaintPending();
    ui::Window* view = OpenViewOfMode(app, kExtraMode);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Caption(), "Extra View");
    EXPECT_EQ(view->ClassName(), "ExtraWindow");
    EXPECT_EQ(app.State().viewMode, 14);
    EXPECT_EQ(view->Surface().Pixel(20, 20), kRed); // its own paint ran
    ASSERT_TRUE(app.Desktop().ClickButton(*view, idExitView));
    EXPECT_EQ(app.State().viewMode, 0);
    EXPECT_EQ(app.Desktop().WindowCount(), 1u);
    // The views of the program's rows still open in the same program.
    EXPECT_NE(OpenViewOfMode(app, ViewMode::TrendGraph), nullptr);
    EXPECT_EQ(app.State().viewMode, ModeNumber(ViewMode::TrendGraph));
}

TEST(AddedView, ExportsItsFiguresAndPictureByItsName) {
    const ExtraProgram extra;
    testing::TempFolder folder;
    const DrawStore store;
    ExportArguments args;
    args.view = "extra";
    args.number = "7";
    args.csv = folder / "extra.csv";
    const Result<ExportRequest> csv = CheckExportArguments(args, store.DrawCount(), extra.exports);
    ASSERT_TRUE(csv.Ok()) << csv.Message();
    ASSERT_TRUE(WriteExport(csv.Value(), store, "1.0.0-test", extra.Set()).Ok());
    const std::vector<std::string> lines = testing::Lines(testing::FileBytes(*args.csv));
    EXPECT_THAT(lines, Contains("# view: extra"));
    EXPECT_THAT(lines, Contains("# choices: number=7"));
    EXPECT_THAT(lines, Contains("testedNumber,draws"));
    EXPECT_THAT(lines, Contains("7," + std::to_string(store.DrawCount())));

    // The picture is the view's surface as it opens with that number.
    args.csv.reset();
    args.png = folder / "extra.png";
    const Result<ExportRequest> png = CheckExportArguments(args, store.DrawCount(), extra.exports);
    ASSERT_TRUE(png.Ok()) << png.Message();
    ASSERT_TRUE(WriteExport(png.Value(), store, "1.0.0-test", extra.Set()).Ok());
    const std::optional<gfx::Surface> picture = testing::DecodePng(testing::FileBytes(*args.png));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->Pixel(120 + 7 - 1, 20), kRed);
    EXPECT_NE(picture->Pixel(120 + 7 + 1, 20), kRed);
}

TEST(AddedView, TheViewListAndTheChoicesComeFromItsLine) {
    const ExtraProgram extra;
    ExportArguments args;
    args.view = "random";
    args.csv = "x.csv";
    const Result<ExportRequest> gone = CheckExportArguments(args, 374, extra.exports);
    ASSERT_FALSE(gone.Ok());
    EXPECT_THAT(gone.Message(), HasSubstr("unknown view 'random'"));
    EXPECT_THAT(gone.Message(), HasSubstr(", entry, extra, history"));
    args.view = "extra";
    args.span = "1";
    const Result<ExportRequest> span = CheckExportArguments(args, 374, extra.exports);
    ASSERT_FALSE(span.Ok());
    EXPECT_EQ(span.Message(), "the view 'extra' has no use for --span");
    // The program's own list is untouched.
    EXPECT_NE(FindExportView("random"), nullptr);
    EXPECT_EQ(FindExportView("extra"), nullptr);
}

TEST(AddedView, OpensInTheBenchmarksProgramAndPaintsItsSurface) {
    const ExtraProgram extra;
    bench::BenchProgram program(kExtraMode, DrawStore(), extra.Set());
    ASSERT_NE(program.View(), nullptr);
    EXPECT_EQ(program.View()->ClassName(), "ExtraWindow");
    EXPECT_EQ(program.View()->Surface().Pixel(20, 20), kRed);
    // The screenshot tool writes that surface as it stands after the opening paint.
    testing::TempFolder folder;
    ASSERT_TRUE(program.View()->Surface().WritePng(folder / "shot.png").Ok());
    const std::optional<gfx::Surface> shot =
        testing::DecodePng(testing::FileBytes(folder / "shot.png"));
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->Pixel(20, 20), kRed);
}

} // namespace
} // namespace kr
