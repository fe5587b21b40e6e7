// Qt's own texts in the window at the window's zoom (hosts/qt/zoom.h): the menu bar, its
// menus, the push buttons over the client surface and the dialogs' buttons. Qt already
// multiplies a font's size by the device pixel ratio; these fonts are sized so that the
// text reads at the zoom's whole number instead, as the client surface beside it does.
#pragma once

#include <QFont>

class QMenu;
class QMenuBar;
class QWidget;

namespace kr::qt {

// font with its size (in points, or in pixels where it was given so) times scale.
QFont ScaledFont(QFont font, double scale);

// Gives widget its own font (the one Qt would give it) scaled for zoom device pixels per
// surface pixel, LogicalScale(zoom, ratio) at the widget's device pixel ratio; its children
// inherit it. Windows (a menu, a dialog) inherit no font from their parent and are given
// theirs with a call of their own. Nothing changes where that scale is 1 (zoom 1 on a
// screen of ratio 1, zoom 2 on one of ratio 2).
void ZoomFont(QWidget& widget, int zoom);

// A menu (a window of its own, which inherits no font) at the zoom: its font as ZoomFont,
// its margins and the space around its items' texts scaled with it.
void ZoomMenu(QMenu& menu, int zoom);

// Zooms the menus inside widget (ZoomMenu), those there now and those Qt makes later (a
// menu bar's popup of the items that do not fit, made when the bar first overflows).
void ZoomMenusOf(QWidget& widget, int zoom);

// A menu bar at the zoom: its menus as ZoomMenusOf, its margins and the space around its
// items' texts scaled as its font is (inherited from the window), so that its height is.
void ZoomMenuBar(QMenuBar& bar, int zoom);

} // namespace kr::qt
