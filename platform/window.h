// A window of our window-system layer: caption, style, frame, parent, child push buttons,
// menu bar, the retained pixels of its client area, its pending (invalid) region and its
// enabled state. Windows do not draw their buttons or frame (the host does); they draw
// their client area in Paint, which the desktop's paint pass calls, and panel routines may
// draw at any time through a WindowDC.
//
// A window is created by its owner's code and handed to Desktop::Show, which owns it from
// then on; see desktop.h for the whole picture.
#pragma once

#include "platform/device_context.h"
#include "platform/dispatch.h"
#include "platform/menu.h"

#include <string>
#include <string_view>
#include <vector>

namespace kr::ui {

class Desktop;

// Style flags, combined with |.
enum WindowStyle : unsigned {
    kStyleCaption = 1u << 0,
    kStyleSysMenu = 1u << 1,
    kStyleMinimizeBox = 1u << 2,
    kStylePopup = 1u << 3,
    kStyleVisible = 1u << 4,
};

// Every window of the system is 640 x 480 pixels; caption, menu bar and border leave a
// client area of 638 x 440.
inline constexpr int kWindowWidth = 640;
inline constexpr int kWindowHeight = 480;
inline constexpr int kFrameExtraWidth = 2;   // window width minus client width
inline constexpr int kFrameExtraHeight = 40; // window height minus client height
inline constexpr int kClientWidth = kWindowWidth - kFrameExtraWidth;    // 638
inline constexpr int kClientHeight = kWindowHeight - kFrameExtraHeight; // 440

// The background brush of the system's one window class.
inline constexpr gfx::Brush kClassBackground = gfx::kStockLightGrayBrush;

struct PushButton {
    int id = 0;
    std::string text;
    gfx::Rect rect;         // client coordinates
    bool isDefault = false; // the default push button
    bool enabled = true;
};

class Window {
public:
    // parent: the window this one is opened over (nullptr for the main window). It is not
    // owned; the desktop destroys a window together with its parent.
    Window(Window* parent, std::string caption);
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Window* Parent() const { return parent_; }
    Desktop* GetDesktop() const { return desktop_; } // nullptr until shown

    const std::string& Caption() const { return caption_; }
    // A change once the window is shown is reported to the desktop's observer.
    void SetCaption(std::string caption);
    unsigned Style() const { return style_; }
    void SetStyle(unsigned style) { style_ = style; }
    bool HasStyle(WindowStyle flag) const { return (style_ & flag) != 0; }

    // Outer frame in screen pixels. Resizing reallocates the client surface, filled with the
    // class background.
    gfx::Rect Frame() const { return frame_; }
    void SetFrame(int x, int y, int width, int height);
    gfx::Rect ClientRect() const { return surface_.Bounds(); } // origin (0, 0)

    // Push buttons in creation order, added before the window is shown (a host builds its
    // widgets from them when the window comes to the top). Adding a button with an id
    // already present adds a second button; FindButton returns the first.
    const PushButton& AddButton(int id, std::string text, int x, int y, int width, int height,
                                bool isDefault = false);
    const std::vector<PushButton>& Buttons() const { return buttons_; }
    const PushButton* FindButton(int id) const;
    const PushButton* ButtonAt(int x, int y) const; // topmost (last created) button there
    // Enables or disables every button id (a disabled one ignores host input); a change once
    // the window is shown is reported to the desktop's observer. An unknown id is ignored.
    void EnableButton(int id, bool enabled);

    Menu& GetMenu() { return menu_; }
    const Menu& GetMenu() const { return menu_; }
    void SetMenu(const Menu& menu);
    void SetMenu(const MenuTemplate& menu) { SetMenu(Menu(menu)); }

    // The retained pixels of the client area.
    gfx::Surface& Surface() { return surface_; }
    const gfx::Surface& Surface() const { return surface_; }

    // Adds rect (client coordinates, clipped to the client area) to the pending region; the
    // next paint pass repaints it. erase asks for the class background to be filled first.
    void Invalidate(const gfx::Rect& rect, bool erase);
    void InvalidateAll(bool erase) { Invalidate(ClientRect(), erase); }
    gfx::Rect InvalidRect() const { return invalid_; } // empty when nothing is pending
    bool EraseNeeded() const { return erase_; }

    // A disabled window ignores host input (the desktop checks); commands sent by the
    // program still reach it.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    gfx::Brush ClassBrush() const { return kClassBackground; }

    // Draws the client area with dc, whose clip is the region being repainted. Default: no
    // drawing (the erase, if asked for, has already happened).
    virtual void Paint(gfx::DeviceContext& dc);
    // Whether the window may close now (asked by Desktop::Close). Default: yes.
    virtual bool CanClose() { return true; }
    // The dispatch table of the window's class; classes with handlers override it.
    virtual const DispatchTable& Table() const { return kTable; }
    // The name of the window's class as the program knows it ("MainWindow",
    // "TrendGraphWindow"); what hosts and the draw records show. Default: "Window".
    virtual std::string_view ClassName() const { return "Window"; }
    // What a host shows as the tooltip of button `id` now; empty for none (the default). A
    // tooltip draws nothing in the client area.
    virtual std::string ButtonTip(int id) const;
    // What closing the program now would lose, in one sentence for a question to the user;
    // empty when nothing (the default).
    virtual std::string UnsavedWork() const;

    // The table of this base class: no entries.
    static const DispatchTable kTable;

private:
    friend class Desktop;
    void Validate() {
        invalid_ = {};
        erase_ = false;
    }

    Window* parent_;
    Desktop* desktop_ = nullptr;
    std::string caption_;
    unsigned style_ = kStylePopup | kStyleVisible | kStyleCaption;
    gfx::Rect frame_{0, 0, kWindowWidth, kWindowHeight};
    std::vector<PushButton> buttons_;
    Menu menu_;
    gfx::Surface surface_;
    gfx::Rect invalid_{};
    bool erase_ = false;
    bool enabled_ = true;
    bool destroying_ = false; // the Destroy message has been sent
};

// The window's own device context for its whole client area, taken and released by panel
// routines that draw outside (or on top of) a paint. While it lives its drawing is recorded
// as one "panel" draw if the desktop records, and on release the client area is reported as
// changed to the host.
class WindowDC : public gfx::DeviceContext {
public:
    explicit WindowDC(Window& window);
    ~WindowDC();
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

private:
    Window& window_;
};

} // namespace kr::ui
