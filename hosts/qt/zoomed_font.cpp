#include "hosts/qt/zoomed_font.h"

#include "hosts/qt/zoom.h"

#include <QApplication>
#include <QChildEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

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

// Zooms each menu that becomes a child of the widget it watches, when the menu
// is polished (first shown): by then the menu is fully made, which it is not yet when it
// is added.
class MenuZoomFilter : public QObject {
public:
    MenuZoomFilter(QObject* parent, int zoom) : QObject(parent), zoom_(zoom) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished) {
            if (auto* menu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child())) {
                ZoomMenu(*menu, zoom_);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int zoom_;
};

// The application's style with the margins of a menu bar or a menu and the space around
// their items' texts scaled: with the texts' font scaled the same, the bar is `scale` times
// its height, and so is each item of a menu.
class ZoomedMenuStyle : public QProxyStyle {
public:
    ZoomedMenuStyle(double scale, QObject* owner)
        : QProxyStyle(QApplication::style()->name()), scale_(scale) {
        setParent(owner);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_MenuBarPanelWidth:
        case PM_MenuBarItemSpacing:
        case PM_MenuBarVMargin:
        case PM_MenuBarHMargin:
        case PM_MenuPanelWidth:
        case PM_MenuHMargin:
        case PM_MenuVMargin:
            return static_cast<int>(std::lround(base * scale_));
        default:
            return base;
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        const QSize base = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type != CT_MenuBarItem && type != CT_MenuItem) {
            return base;
        }
        // The text (contents) is in the scaled font already; what the style adds around it
        // is scaled here.
        const QSize padding = base - contents;
        return contents + QSize(static_cast<int>(std::lround(padding.width() * scale_)),
                                static_cast<int>(std::lround(padding.height() * scale_)));
    }

private:
    double scale_;
};

} // namespace

void ZoomMenu(QMenu& menu, int zoom) {
    ZoomFont(menu, zoom);
    const double scale = LogicalScale(zoom, menu.devicePixelRatioF());
    if (scale != 1.0 && dynamic_cast<ZoomedMenuStyle*>(menu.style()) == nullptr) {
        menu.setStyle(new ZoomedMenuStyle(scale, &menu));
    }
}

void ZoomMenusOf(QWidget& widget, int zoom) {
    for (QMenu* menu : widget.findChildren<QMenu*>()) {
        ZoomMenu(*menu, zoom);
    }
    if (LogicalScale(zoom, widget.devicePixelRatioF()) != 1.0) {
        widget.installEventFilter(new MenuZoomFilter(&widget, zoom));
    }
}

void ZoomMenuBar(QMenuBar& bar, int zoom) {
    ZoomMenusOf(bar, zoom);
    const double scale = LogicalScale(zoom, bar.devicePixelRatioF());
    if (scale != 1.0) {
        bar.setStyle(new ZoomedMenuStyle(scale, &bar));
    }
}

} // namespace kr::qt
