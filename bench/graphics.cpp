// The costs every paint pays: filling the client surface, a chart-sized line, a dotted
// guide, a 30-character text, and a PNG export of a whole client surface.
#include "platform/device_context.h"

#include "shell/painting.h"
#include "shell/palette.h"

#include <benchmark/benchmark.h>
#include <cstdio>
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
    dc.SetBkColor(kLightGrey);
    for (auto _ : state) {
        DrawLine(dc, 40, 200, 630, 200, gfx::PenStyle::Dot, 1, kMagenta);
        benchmark::DoNotOptimize(s.Data());
    }
}
BENCHMARK(BM_DottedGuide);

void BM_Text30(benchmark::State& state) {
    gfx::Surface s(kClientWidth, kClientHeight);
    gfx::DeviceContext dc(s, s.Bounds());
    dc.SetBkColor(kLightGrey);
    dc.SetTextColor(kBlue);
    const std::string text = "Kestrana 'Pick 5' Numbers Draw"; // 30 characters
    for (auto _ : state) {
        DrawConstantText(dc, 20, 100, text);
        benchmark::DoNotOptimize(s.Data());
    }
}
BENCHMARK(BM_Text30);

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
    std::remove(path.c_str());
}
BENCHMARK(BM_PngExport);

} // namespace
