// Window state and the window device context.
#include "platform/window.h"

#include "platform/desktop.h"

namespace kr::ui {

// Keeps a window's state and tells the desktop about changes to it. Until desktop_ is set,
// caption, button and menu changes are stored without any notification. Drawing goes to the
// retained surface: Invalidate gathers a pending region for a later paint, while a WindowDC draws
// at once, between BeginPanel and EndPanel.
constinit const DispatchTable Window::kTable{nullptr, {}};

Window::Window(Window* parent, std::string caption)
    : parent_(parent), caption_(std::move(caption)),
      surface_(kClientWidth, kClientHeight, kClassBackground.color) {
    // Capturing this is sound because a Window can be neither copied nor moved. desktop_ is tested
    // when the listener runs, not here, where it is still null.
    menu_.SetListener([this](int id) {
        if (desktop_ != nullptr) {
            desktop_->NotifyMenu(*this, id);
        }
    });
}

void Window::SetFrame(int x, int y, int width, int height) {
    frame_ = {x, y, x + width, y + height};
    const int clientWidth = width > kFrameExtraWidth ? width - kFrameExtraWidth : 0;
    const int clientHeight = height > kFrameExtraHeight ? height - kFrameExtraHeight : 0;
    // A pure move keeps the retained pixels; only a new client size replaces them. A 640 x 480
    // frame gives 638 x 440, and a frame no larger than the extras gives 0.
    if (clientWidth != surface_.Width() || clientHeight != surface_.Height()) {
        surface_ = gfx::Surface(clientWidth, clientHeight, kClassBackground.color);
        invalid_ = invalid_.Intersect(surface_.Bounds());
    }
}

void Window::SetCaption(std::string caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = std::move(caption);
    if (desktop_ != nullptr) {
        desktop_->NotifyCaption(*this);
    }
}

const PushButton& Window::AddButton(int id, std::string text, int x, int y, int width,
                                    int height, bool isDefault) {
    buttons_.push_back(PushButton{id, std::move(text), {x, y, x + width, y + height}, isDefault});
    // The reference points into buttons_, so a later AddButton may reallocate the vector and leave
    // it dangling.
    return buttons_.back();
}

const PushButton* Window::FindButton(int id) const {
    for (const PushButton& button : buttons_) {
        if (button.id == id) {
            return &button;
        }
    }
    return nullptr;
}

void Window::EnableButton(int id, bool enabled) {
    bool changed = false;
    for (PushButton& button : buttons_) {
        if (button.id == id && button.enabled != enabled) {
            button.enabled = enabled;
            changed = true;
        }
    }
    // Buttons sharing the id produce one notification, sent after all of them are updated.
    if (changed && desktop_ != nullptr) {
        desktop_->NotifyButton(*this, id);
    }
}

const PushButton* Window::ButtonAt(int x, int y) const {
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        if (it->rect.Contains(x, y)) {
            return &*it;
        }
    }
    return nullptr;
}

void Window::SetMenu(const Menu& menu) {
    menu_ = menu; // the assignment keeps our listener and reports the replacement
}

void Window::Invalidate(const gfx::Rect& rect, bool erase) {
    const gfx::Rect clipped = rect.Intersect(ClientRect());
    if (clipped.Empty()) {
        return;
    }
    invalid_ = invalid_.Union(clipped);
    // Erase is sticky: a later request without it does not cancel an earlier one; Validate resets
    // it.
    erase_ = erase_ || erase;
}

void Window::Paint(gfx::DeviceContext& dc) {
    (void)dc;
}

// BeginPanel runs while the base's arguments are evaluated, before window_ is bound, so the
// parameter is used here.
WindowDC::WindowDC(Window& window)
    : gfx::DeviceContext(window.Surface(), window.ClientRect(),
                         window.GetDesktop() != nullptr ? window.GetDesktop()->BeginPanel(window)
                                                        : nullptr),
      window_(window) {}

// This body runs before the base destructor, so the device context still exists during EndPanel.
WindowDC::~WindowDC() {
    if (window_.GetDesktop() != nullptr) {
        window_.GetDesktop()->EndPanel(window_);
    }
}

std::string Window::ButtonTip(int /*id*/) const {
    return {};
}

std::string Window::UnsavedWork() const {
    return {};
}

} // namespace kr::ui
