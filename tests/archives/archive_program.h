// A whole program for the archive views' tests, on the shipped history or on a history the
// test builds: the date-selection views open from the main window's buttons, their paint and
// the date panel it draws through a context of its own are taken as separate records, and
// synthetic histories of any length are at hand.
#pragma once

#include "tests/support/draw_matchers.h"
#include "tests/views/view_program.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace kr::test {

class ArchiveProgram : public ViewProgram {
public:
    ArchiveProgram() = default;
    explicit ArchiveProgram(DrawData data, ViewCatalog catalog = DefaultViewCatalog())
        : ViewProgram(std::move(data), std::move(catalog)) {}

    // Presses the main window's button of a date view and runs the first paint; the records
    // of that paint are dropped.
    MainWindow& OpenDateView(int button) {
        ui::Window& view = OpenView(button);
        desktop().PaintPending();
        desktop().TakeDrawRecords();
        return static_cast<MainWindow&>(view);
    }

    // Every record since the last call, paints and panels, in the order they began.
    std::vector<ui::PaintRecord> Records() { return desktop().TakeDrawRecords(); }

    // The panel records since the last call (the draws of cmShowDate), in order.
    std::vector<ui::PaintRecord> Panels() {
        std::vector<ui::PaintRecord> out;
        for (ui::PaintRecord& r : Records()) {
            if (r.kind == ui::PaintRecord::Kind::Panel) {
                out.push_back(std::move(r));
            }
        }
        return out;
    }

    // Presses button `id` of the top window and returns the one panel it drew.
    ui::PaintRecord PanelAfterButton(int id) {
        Records();
        EXPECT_TRUE(desktop().ClickButton(*desktop().Top(), id)) << id;
        return OnePanel();
    }

    // Chooses menu item `id` of the top window and returns the one panel it drew.
    ui::PaintRecord PanelAfterMenu(int id) {
        Records();
        EXPECT_TRUE(desktop().ChooseMenu(*desktop().Top(), id)) << id;
        return OnePanel();
    }

private:
    ui::PaintRecord OnePanel() {
        std::vector<ui::PaintRecord> records = Records();
        EXPECT_EQ(records.size(), 1u);
        if (records.empty()) {
            return {};
        }
        EXPECT_EQ(records[0].kind, ui::PaintRecord::Kind::Panel);
        EXPECT_EQ(records[0].window, desktop().Top());
        return std::move(records[0]);
    }
};

// The text drawn last at `at`, or a note that nothing was, for readable failures.
inline std::string TextOf(const std::vector<gfx::DrawEntry>& entries, gfx::Point at) {
    const gfx::DrawEntry* e = TextAt(entries, at);
    return e != nullptr
               ? e->text
               : "<nothing at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")>";
}

// Where a date panel draws the text of number j (1..5) of the draw shown.
constexpr gfx::Point NumberAt(int j) {
    return {55 * j + 296, 168};
}

// The five number texts of a date panel, j = 1..5.
inline std::vector<std::string> Boxes(const std::vector<gfx::DrawEntry>& entries) {
    std::vector<std::string> out;
    for (int j = 1; j <= 5; ++j) {
        out.push_back(TextOf(entries, NumberAt(j)));
    }
    return out;
}

namespace detail {
// Draw i takes `count` numbers of `pool` at the places i, i + 9, i + 18, ... (mod the pool's
// size, 37: the steps 0, 9, 18, 27, 36 never meet), so every number of the pool is drawn
// about equally often.
inline void AddRotation(DrawHistory& history, const std::vector<std::uint8_t>& pool,
                        std::size_t count) {
    for (std::size_t i = 0; i < history.size(); ++i) {
        auto& numbers = history[i].numbers;
        for (std::size_t k = 0; k < count; ++k) {
            numbers[numbers.size() - count + k] = pool[(i + 9 * k) % pool.size()];
        }
        // Five numbers, sorted by insertion: GCC 12 at -O3 reports a false
        // -Wstringop-overflow in std::sort's fallbacks on a 5-byte array.
        for (std::size_t a = 1; a < numbers.size(); ++a) {
            for (std::size_t b = a; b > 0 && numbers[b - 1] > numbers[b]; --b) {
                std::swap(numbers[b - 1], numbers[b]);
            }
        }
    }
}
inline std::vector<std::uint8_t> AllBut(int leftOut) {
    std::vector<std::uint8_t> pool;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        if (n != leftOut) {
            pool.push_back(static_cast<std::uint8_t>(n));
        }
    }
    return pool;
}
} // namespace detail

// A valid history of `length` draws, none of which contains `absent` (1..38).
inline DrawHistory HistoryWithout(std::size_t length, int absent) {
    DrawHistory history(length);
    detail::AddRotation(history, detail::AllBut(absent), kNumbersPerDraw);
    return history;
}

// A valid history of `length` draws, every one of which contains `always` (1..38).
inline DrawHistory HistoryAlwaysWith(std::size_t length, int always) {
    DrawHistory history(length);
    for (DrawRecord& draw : history) {
        draw.numbers[0] = static_cast<std::uint8_t>(always);
    }
    detail::AddRotation(history, detail::AllBut(always), kNumbersPerDraw - 1);
    return history;
}

} // namespace kr::test
