#include "hosts/qt/zoomed_font.h"

#include "hosts/qt/zoom.h"

#include <QApplication>
#include <QChildEvent>
#include <QMenu>
#include <QWidget>
#include <algorithm>

namespace kr::qt {

QFont ScaledFont(QFont font, double scale) {
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * scale);
    } else if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale + 0.5)));
    }
    return font;
}

void ZoomFont(QWidget& widget, int zoom) {
    const double scale = LogicalScale(zoom, widget.devicePixelRatioF());
    if (scale == 1.0) {
        return;
    }
    widget.setFont(ScaledFont(QApplication::font(&widget), scale));
}

namespace {

// Zooms the font of each menu that becomes a child of the widget it watches, when the menu
// is polished (first shown): by then the menu is fully made, which it is not yet when it
// is added.
class MenuFontFilter : public QObject {
public:
    MenuFontFilter(QObject* parent, int zoom) : QObject(parent), zoom_(zoom) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished) {
            if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child())) {
                ZoomFont(*menu, zoom_);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int zoom_;
};

} // namespace

void ZoomMenusOf(QWidget& widget, int zoom) {
    for (QMenu* menu : widget.findChildren<QMenu*>()) {
        ZoomFont(*menu, zoom);
    }
    if (LogicalScale(zoom, widget.devicePixelRatioF()) != 1.0) {
        widget.installEventFilter(new MenuFontFilter(&widget, zoom));
    }
}

} // namespace kr::qt
