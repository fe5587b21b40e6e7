/*
 * Ties an F1 shortcut and its callback to one dialog's lifetime.
 */
#include "hosts/qt/dialog_help.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace kr::qt {

void AddHelpKey(QWidget& dialog, std::function<void()> openHelp) {
    // The default window context lets F1 work whichever control has focus.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &dialog); // the dialog's child
    QObject::connect(key, &QShortcut::activated, &dialog, std::move(openHelp));
}

} // namespace kr::qt
