// The costs every paint pays, one primitive at a time: filling the client surface, a
// chart-sized trend line, a dotted guide, a 30-character text, the bars, ticks and thin
// lines of the charts, a mark of the patterns map, the trend graph's walk, a vertical number
// label, the title picture's block copy, and PNG exports of a whole client surface (a test
// pattern and the Regression Analyzer's picture, encoded alone and written to a file, with
// the file's size as a counter).
#include "app/open_view.h"
#include "app/view_catalog.h"
#include "platform/device_context.h"
#include "platform/png_encoder.h"
#include "resources/artwork.h"
#include "shell/application.h"
#include "shell/painting.h"
#include "shell/palette.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace kr;

constexpr int kClientWidth = 638;
constexpr int kClientHeight = 440;

void BM_FillClientSurface(benchmark::State& state) {
    gfx::Surface s(kClientWidth, kClientHeight);
    gfx::DeviceContext dc(s, s.Bounds());
    for (auto _ : state) {
        DrawFilledBox(dc, 1, 1, 637, 439, 3, kRed);
        benchmark::DoNotOptimize(s.Data());
    }
    state.SetItemsProcessed(state.iterations() * kClientWidth * kClientHeight);
}
BENCHMARK(BM_FillClientSurface);

void BM_ChartLine(benchmark::State& state) {
    gfx::Surface s(kClientWidth, kClientHeight);
    gfx::DeviceContext dc(s, s.Bounds());
    for (auto _ : state) {
        DrawLine(dc, 40, 350, 630, 20, gfx::PenStyle::Solid, 2, kDarkRed); // a trend line
        benchmark::DoNotOptimize(s.Data());
    }
}
BENCHMARK(BM_ChartLine);

void BM_DottedGuide(benchmark::State& state) {
    gfx::Surface s(kClientWidth, kClientHeight);
    gfx::DeviceContext dc(s, s.Bounds());
    dc.SetBkColor(kLightGray);
    for (auto _ : state) {
        DrawLine(dc, 40, 200, 630, 200, gfx::PenStyle::Dot, 1, kMagenta);
        benchmark::DoNotOptimize(s.Data());
    }
}
BENCHMARK(BM_DottedGuide);

void BM_Text30(benchmark::State& state) {
    gfx::Surface s(kClientWidth, kClientHeight);
    gfx::DeviceContext dc(s, s.Bounds());
    dc.SetBkColor(kLightGray);
    dc.SetTextColor(kBlue);
    const std::string text = "Kestrana 'Pick 5' Numbers Draw"; // 30 characters
    for (auto _ : state) {
        DrawConstantText(dc, 20, 100, text);
        benchmark::DoNotOptimize(s.Data());
    }
}
BENCHMARK(BM_Text30);

void BM_Bar(benchmark::State& state) {
    gfx::Surface s(kClientWidth, kClientHeight);
    gfx::DeviceContext dc(s, s.Bounds());
    for (auto _ : state) {
        DrawLine(dc, 300, 355, 300, 55, gfx::PenStyle::Solid, 3, kPurple); // a 300-pixel bar
        benchmark::DoNotOptimize(s.Data());
    }
}
BENCHMARK(BM_Bar);

void BM_SlotTick(benchmark::State& state) {
    gfx::Surface s(kClientWidth, kClientHeight);
    gfx::DeviceContext dc(s, s.Bounds());
    for (auto _ : state) {
        DrawLine(dc, 300, 368, 300, 371, gfx::PenStyle::Solid, 2, kDarkBlue); // one of 200
        benchmark::DoNotOptimize(s.Data());
    }
}
BENCHMARK(BM_SlotTick);

void BM_MapMark(benchmark::State& state) {
    gfx::Surface s(kClientWidth, kClientHeight);
    gfx::DeviceContext dc(s, s.Bounds());
    for (auto _ : state) {
        DrawFilledBox(dc, 300, 100, 301, 106, 1, kPurple); // one of the patterns map's 1,000
        benchmark::DoNotOptimize(s.Data());
    }
}
BENCHMARK(BM_MapMark);

void BM_ThinDiagonal(benchmark::State& state) {
    gfx::Surface s(kClientWidth, kClientHeight);
    gfx::DeviceContext dc(s, s.Bounds());
    for (auto _ : state) {
        DrawLine(dc, 20, 420, 620, 20, gfx::PenStyle::Solid, 1, kDarkGreen);
        benchmark::DoNotOptimize(s.Data());
    }
}
BENCHMARK(BM_ThinDiagonal);

// The trend graph's walk: a polyline of one-pixel steps to the right, down 1 pixel (a draw
// without the number) or up 7 (one with it), with a pen 4 pixels wide.
void BM_TrendWalk(benchmark::State& state) {
    gfx::Surface s(kClientWidth, kClientHeight);
    gfx::DeviceContext dc(s, s.Bounds());
    const gfx::PenSelection pen(dc, gfx::Pen{gfx::PenStyle::Solid, 4, kRed});
    for (auto _ : state) {
        dc.MoveTo(20, 212);
        int y = 212;
        for (int x = 21; x < 395; ++x) {
            y += x % 7 == 3 ? -7 : 1; // one draw in about 7.6 holds a given number
            dc.LineTo(x, y);
        }
        benchmark::DoNotOptimize(s.Data());
    }
}
BENCHMARK(BM_TrendWalk);

void BM_VerticalLabel(benchmark::State& state) {
    gfx::Surface s(kClientWidth, kClientHeight);
    gfx::DeviceContext dc(s, s.Bounds());
    dc.SetBkColor(kLightGray);
    dc.SetTextColor(kYellow);
    for (auto _ : state) {
        DrawVerticalLabel(dc, 325, 363, 19); // two one-character texts
        benchmark::DoNotOptimize(s.Data());
    }
}
BENCHMARK(BM_VerticalLabel);

void BM_TitlePictureBlit(benchmark::State& state) {
    gfx::Surface s(kClientWidth, kClientHeight);
    gfx::DeviceContext dc(s, s.Bounds());
    const gfx::Bitmap title = res::LoadBitmap("BITMAP_1");
    for (auto _ : state) {
        dc.BitBlt(175, 50, title.Width(), title.Height(), title.pixels, 0, 0);
        benchmark::DoNotOptimize(s.Data());
    }
}
BENCHMARK(BM_TitlePictureBlit);

void BM_PngExport(benchmark::State& state) {
    gfx::Surface s(kClientWidth, kClientHeight);
    gfx::DeviceContext dc(s, s.Bounds());
    DrawFilledBox(dc, 1, 1, 637, 439, 3, kRed);
    for (int y = 20; y < 400; y += 20)
        DrawLine(dc, 10, y, 620, 400 - y, gfx::PenStyle::Solid, 1, kPurple);
    const std::string path = "/tmp/kr_bench_graphics.png";
    for (auto _ : state) {
        if (!s.WritePng(path).Ok()) {
            state.SkipWithError("cannot write the PNG");
            break;
        }
    }
    std::error_code error;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, error));
    std::remove(path.c_str());
}
BENCHMARK(BM_PngExport)->Unit(benchmark::kMillisecond);

// The picture of a real view, as `kestrana-probe`'s `png` writes it: encoded alone, and
// encoded and written to a file.
ui::Window* OpenRegressionView(AnalyzerApplication& app) {
    app.InitMainWindow();
    app.Desktop().PaintPending();
    return OpenViewOfMode(app, ViewMode::RegressionAnalyzer);
}

void BM_PngEncodeRegressionView(benchmark::State& state) {
    AnalyzerApplication app(DefaultViewCatalog());
    const ui::Window* view = OpenRegressionView(app);
    if (view == nullptr) {
        state.SkipWithError("the Regression Analyzer does not open");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const Result<std::vector<std::uint8_t>> png = gfx::EncodePng(view->Surface());
        if (!png) {
            state.SkipWithError("cannot encode the PNG");
            break;
        }
        bytes = png.Value().size();
        benchmark::DoNotOptimize(png.Value().data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngEncodeRegressionView)->Unit(benchmark::kMillisecond);

void BM_PngRegressionView(benchmark::State& state) {
    AnalyzerApplication app(DefaultViewCatalog());
    const ui::Window* view = OpenRegressionView(app);
    if (view == nullptr) {
        state.SkipWithError("the Regression Analyzer does not open");
        return;
    }
    const std::string path = "/tmp/kr_bench_regression.png";
    for (auto _ : state) {
        if (!view->Surface().WritePng(path).Ok()) {
            state.SkipWithError("cannot write the PNG");
            break;
        }
    }
    std::error_code error;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, error));
    std::remove(path.c_str());
}
BENCHMARK(BM_PngRegressionView)->Unit(benchmark::kMillisecond);

} // namespace
