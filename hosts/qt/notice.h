// A short notice beside a window that asks nothing and goes by itself: a save, an import, a
// draw file read again. It floats over the window like a tooltip, so the window's own
// pictures and widgets stay as they are.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace kr::qt {

// How long a notice stays, in milliseconds.
inline constexpr int kNoticeMilliseconds = 4000;

// Shows text at the bottom of `over` for kNoticeMilliseconds, replacing a notice that is
// still shown there. Returns the notice's label (owned by `over`), for tests.
QLabel* ShowNotice(QWidget& over, const QString& text);

} // namespace kr::qt
