// Small window classes for the window-layer tests: a base class with a table of its own and
// a derived class that overrides one entry and adds others. Every handler appends a line to
// a shared event log, so a test sees which handler ran on which window, in order.
#pragma once

#include "platform/desktop.h"

#include <string>
#include <vector>

namespace kr::ui::test {

using EventLog = std::vector<std::string>;

class BaseWindow : public Window {
public:
    BaseWindow(Window* parent, std::string caption, EventLog& log)
        : Window(parent, std::move(caption)), log_(log) {}
    const DispatchTable& Table() const override { return kTable; }
    static const DispatchTable kTable;

    // Commands 10..19 are handled here with the number; 20 closes this window; 30 sends
    // command 10 through the desktop (an internal command).
    void CmRange(const Message& m) { Note("range " + std::to_string(m.number)); }
    void CmShared() { Note("base 40"); }
    void CmClose() {
        Note("close");
        GetDesktop()->Close(*this);
    }
    void CmSend() { Note(GetDesktop()->SendCommand(10) ? "sent handled" : "sent unhandled"); }
    void EvDestroy() { Note("destroy"); }

protected:
    void Note(const std::string& what) { log_.push_back(Caption() + ": " + what); }
    EventLog& log_;

private:
    static const DispatchEntry kEntries[];
};

class DerivedWindow : public BaseWindow {
public:
    using BaseWindow::BaseWindow;
    const DispatchTable& Table() const override { return kTable; }
    static const DispatchTable kTable;

    void CmOverride() { Note("derived 40"); }
    void CmOwn(const Message& m) { Note("own " + std::to_string(m.number)); }
    void EvClick(const Message& m) {
        Note("click " + std::to_string(m.x) + "," + std::to_string(m.y));
    }

private:
    static const DispatchEntry kEntries[];
};

// Paints two lines with a known pen, and draws one panel through a WindowDC at the end of
// its paint when asked to (as the views with panels do).
class PaintingWindow : public DerivedWindow {
public:
    using DerivedWindow::DerivedWindow;
    void Paint(gfx::DeviceContext& dc) override;
    bool panelInPaint = false;
    int paints = 0;
};

// The panel routine: draws one filled rectangle through the window's own context.
void DrawPanel(Window& window);

inline constexpr gfx::Color kPaintColor{255, 0, 0};
inline constexpr gfx::Color kPanelColor{0, 0, 255};

} // namespace kr::ui::test
