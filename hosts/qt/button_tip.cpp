#include "hosts/qt/button_tip.h"

#include <QCursor>
#include <QToolTip>
#include <QWidget>

namespace kr::qt {

void SetButtonTip(QWidget& button, const QString& tip) {
    const QString before = button.toolTip();
    if (tip == before) {
        return;
    }
    button.setToolTip(tip);
    // The tip shown is this button's when it shows the button's old text (the only tip Qt
    // shows at a time, and only over the widget it belongs to).
    if (before.isEmpty() || !QToolTip::isVisible() || QToolTip::text() != before) {
        return;
    }
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(QCursor::pos(), tip, &button);
    }
}

} // namespace kr::qt
