/*
 * Builds a new modal message box for each press of the help key.
 */
#include "hosts/qt/window_help.h"

#include "hosts/qt/dialog_help.h"

#include <QMessageBox>
#include <QWidget>

namespace kr::qt {

void AddWindowHelp(QWidget& window, const WindowHelp& help) {
    // The handler captures help by value but window by reference, so window must outlive it.
    AddHelpKey(window, [&window, help] {
        QMessageBox box(QMessageBox::Information, QString::fromUtf8(help.title),
                        QString::fromUtf8(help.text), QMessageBox::Ok, &window);
        box.setObjectName(QStringLiteral("windowHelp"));
        box.exec();
    });
}

} // namespace kr::qt
