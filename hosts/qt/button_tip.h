// A push button's tooltip that follows the window's state. Qt leaves a tip on the screen as
// it was shown until the mouse moves, so a tip over "Save New Data and Exit" would go on
// saying "1 more to go" after the fifth number was typed. SetButtonTip gives the button its
// new tip and puts it in place of the one shown over the button at once, or hides that one
// when the button has no tip any more.
#pragma once

#include <QString>

class QWidget;

namespace kr::qt {

void SetButtonTip(QWidget& button, const QString& tip);

} // namespace kr::qt
