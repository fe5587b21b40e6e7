// A desktop observer for tests that keeps what the desktop pushes about drawn pixels: the
// bounding rectangle of every SurfaceChanged of each window since it was last taken, as a
// host would repaint it. It registers itself on construction and unregisters when it goes.
#pragma once

#include "platform/desktop.h"

#include <map>
#include <utility>

namespace kr::testing {

class DamageRecorder final : public ui::DesktopObserver {
public:
    explicit DamageRecorder(ui::Desktop& desktop) : desktop_(desktop) {
        desktop_.SetObserver(this);
    }
    ~DamageRecorder() override { desktop_.SetObserver(nullptr); }
    DamageRecorder(const DamageRecorder&) = delete;
    DamageRecorder& operator=(const DamageRecorder&) = delete;

    void SurfaceChanged(ui::Window& window, const gfx::Rect& rect) override {
        damage_[&window] = damage_[&window].Union(rect);
    }

    // The damage of window since the last Take of it; empty when nothing was drawn.
    gfx::Rect Take(const ui::Window& window) { return std::exchange(damage_[&window], {}); }

private:
    ui::Desktop& desktop_;
    std::map<const ui::Window*, gfx::Rect> damage_;
};

} // namespace kr::testing
