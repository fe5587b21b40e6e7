// A whole program for the view tests, on the shipped history (or a store of the test's own),
// with the program's own catalogue of views: its main window is shown and painted before
// recording starts, so every record a test takes belongs to what the test did.
#pragma once

#include "app/view_catalog.h"
#include "platform/draw_json.h"
#include "shell/application.h"
#include "shell/main_window.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kr {

class ViewProgram {
public:
    // data: a store of the test's own (saves change the memory only) or a draw file's data.
    // clock and random pin GenerateRandomSet (nullptr: the system clock and generator).
    explicit ViewProgram(DrawData data = DrawData(), std::unique_ptr<Clock> clock = nullptr,
                         std::unique_ptr<RandomSource> random = nullptr)
        : ViewProgram(std::move(data), DefaultViewCatalog(), std::move(clock), std::move(random)) {}
    // A program with a catalogue of the test's own.
    ViewProgram(DrawData data, ViewCatalog catalog, std::unique_ptr<Clock> clock = nullptr,
                std::unique_ptr<RandomSource> random = nullptr)
        : app_(std::move(catalog), std::move(data), std::move(clock), std::move(random)) {
        main_ = &app_.InitMainWindow();
        desktop().PaintPending();
        desktop().SetRecording(true);
    }

    ui::Desktop& desktop() { return app_.Desktop(); }
    AppState& state() { return app_.State(); }
    MainWindow& main() { return *main_; }

    // Presses the main window's button that opens a view; returns the window on top.
    ui::Window& OpenView(int button) {
        EXPECT_TRUE(desktop().ClickButton(*main_, button));
        ui::Window* top = desktop().Top();
        EXPECT_NE(top, main_);
        return *top;
    }

    // Runs the paint pass and returns the one paint it made of the top window (a window
    // uncovered below it may have been painted too).
    ui::PaintRecord PaintOnce() {
        desktop().PaintPending();
        std::vector<ui::PaintRecord> records = desktop().TakeDrawRecords();
        std::vector<ui::PaintRecord> top;
        for (ui::PaintRecord& r : records) {
            if (r.window == desktop().Top()) {
                top.push_back(std::move(r));
            }
        }
        EXPECT_EQ(top.size(), 1u);
        return top.empty() ? ui::PaintRecord{} : std::move(top.front());
    }

    // Runs the paint pass and returns what it drew into the top window, in order: its paint,
    // then the panels that the paint drew through contexts of their own.
    std::vector<ui::PaintRecord> PaintTop() {
        desktop().PaintPending();
        std::vector<ui::PaintRecord> top;
        for (ui::PaintRecord& r : desktop().TakeDrawRecords()) {
            if (r.window == desktop().Top()) {
                top.push_back(std::move(r));
            }
        }
        return top;
    }

    // The records drawn since the last paint pass or take (panels drawn by commands).
    std::vector<ui::PaintRecord> TakeRecords() { return desktop().TakeDrawRecords(); }

protected:
    AnalyzerApplication app_;
    MainWindow* main_ = nullptr;
};

// A push button as a view must create it.
// Entries as their JSON lines, so a failed comparison prints readable calls.
inline std::vector<std::string> Json(const std::vector<gfx::DrawEntry>& entries) {
    std::vector<std::string> out;
    for (const gfx::DrawEntry& e : entries) {
        out.push_back(gfx::ToJson(e));
    }
    return out;
}

// A push button as the user sees it: id, text, client rectangle, whether it is the default.
struct Button {
    int id = 0;
    std::string text;
    gfx::Rect rect;
    bool isDefault = false;
    friend bool operator==(const Button&, const Button&) = default;
};
inline void PrintTo(const Button& b, std::ostream* os) {
    *os << "{" << b.id << " \"" << b.text << "\" (" << b.rect.left << ", " << b.rect.top << ")-("
        << b.rect.right << ", " << b.rect.bottom << ")" << (b.isDefault ? " default}" : "}");
}

// A window's push buttons in creation order.
inline std::vector<Button> ButtonsOf(const ui::Window& window) {
    std::vector<Button> out;
    for (const ui::PushButton& b : window.Buttons()) {
        out.push_back({b.id, b.text, b.rect, b.isDefault});
    }
    return out;
}

// The row of the two views with span buttons: 717..721, then Exit.
inline const std::vector<Button> kSpanButtonRow = {
    {717, "200 Draws", {7, 395, 111, 435}},  {718, "100 Draws", {111, 395, 215, 435}},
    {719, "50 Draws", {215, 395, 319, 435}}, {720, "25 Draws", {319, 395, 423, 435}},
    {721, "10 Draws", {423, 395, 527, 435}}, {1013, "Exit", {527, 395, 632, 435}},
};

// The entries of several records one after the other.
inline std::vector<gfx::DrawEntry> Entries(const std::vector<ui::PaintRecord>& records) {
    std::vector<gfx::DrawEntry> out;
    for (const ui::PaintRecord& r : records) {
        out.insert(out.end(), r.entries.begin(), r.entries.end());
    }
    return out;
}

} // namespace kr
