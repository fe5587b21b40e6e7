// kr_paint_work: one process of bench/paint_instructions.sh. It opens the view of MODE (0:
// the main window alone) on a history of DRAWS draws (the shipped history, then generated
// draws, bench/generated_results.h) and then runs COUNT times either the view's full paint
// (`paint`: its own Paint with a context over its surface after the erase of that surface,
// as bench_views times it) or the plain fill of a client surface in the light gray brush
// (`fill`). Each round runs in KrMeasuredWork, the function callgrind's --toggle-collect
// picks out, so that neither opening the program nor the erase is counted.
//
// Usage: kr_paint_work paint|fill MODE COUNT [DRAWS]
//        kr_paint_work --list      prints "MODE NAME" for the main window and every view
#include "bench/bench_program.h"
#include "bench/generated_results.h"
#include "core/view_modes.h"
#include "platform/desktop.h"
#include "shell/palette.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr kr::gfx::Rect kClient{0, 0, kr::ui::kClientWidth, kr::ui::kClientHeight};

bool ParseCount(std::string_view text, long& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

int Usage() {
    std::fprintf(stderr, "usage: kr_paint_work paint|fill MODE COUNT [DRAWS]\n"
                         "       kr_paint_work --list\n");
    return 2;
}

void Fill(kr::gfx::Surface& surface) {
    kr::gfx::DeviceContext dc(surface, kClient);
    dc.FillRect(kClient, kr::gfx::Brush{kr::kLightGray});
}

// The measured work, one round; never inlined, so that callgrind sees it as a function of its
// own. The pixels are read after it (through the const surface, as bench_views reads them),
// so no round can be left out.
[[gnu::noinline]] void KrMeasuredWork(bool paint, kr::ui::Window& view, kr::gfx::Surface& floor) {
    if (paint) {
        kr::gfx::DeviceContext dc(view.Surface(), kClient);
        view.Paint(dc);
    } else {
        Fill(floor);
    }
    asm volatile(""
                 :
                 : "r"(std::as_const(view.Surface()).Data()), "r"(std::as_const(floor).Data())
                 : "memory");
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--list") {
        std::printf("0 MainWindow\n");
        for (const auto& [mode, factory] : kr::DefaultViewCatalog()) {
            const std::string_view name = kr::FindViewMode(mode).windowName;
            std::printf("%d %.*s\n", kr::ModeNumber(mode), static_cast<int>(name.size()),
                        name.data());
        }
        return 0;
    }
    long mode = 0;
    long count = 0;
    long draws = static_cast<long>(kr::ShippedHistory().size());
    const std::string_view work = argc >= 4 ? argv[1] : "";
    if ((work != "paint" && work != "fill") || argc > 5 || !ParseCount(argv[2], mode) ||
        !ParseCount(argv[3], count) || (argc == 5 && !ParseCount(argv[4], draws)) || draws < 1 ||
        static_cast<std::size_t>(draws) > kr::kMaxHistoryLength) {
        return Usage();
    }
    const std::optional<kr::ViewModeInfo> info = kr::FindViewMode(static_cast<int>(mode));
    std::optional<kr::bench::BenchProgram> program;
    if (info) {
        program.emplace(info->mode, kr::DrawStore(kr::bench::GeneratedHistory(
                                        static_cast<std::size_t>(draws))));
    }
    if (!program || program->View() == nullptr) {
        std::fprintf(stderr, "kr_paint_work: no view of mode %ld\n", mode);
        return 1;
    }
    kr::gfx::Surface floor(kr::ui::kClientWidth, kr::ui::kClientHeight);
    const bool paint = work == "paint";
    for (long i = 0; i < count; ++i) {
        if (paint) {
            Fill(program->View()->Surface()); // the erase before each paint, not counted
        }
        KrMeasuredWork(paint, *program->View(), floor);
    }
    return 0;
}
