// The real print dialog in a QTest, as far as a test can take it: once the dialog is up (a
// modal QPrintDialog), it is cancelled from here, so that nobody has to close it.
#pragma once

#include <QApplication>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>

namespace kr::qt::test {

// Arms a timer that rejects the modal dialog shown next, and sets *seen when that dialog was a
// QPrintDialog. Call it before the code that runs the dialog.
inline void CancelNextPrintDialog(bool* seen) {
    QTimer::singleShot(0, [seen] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        *seen = dialog != nullptr;
        if (dialog != nullptr) {
            dialog->reject();
        }
    });
}

} // namespace kr::qt::test
