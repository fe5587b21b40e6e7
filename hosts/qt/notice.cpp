/*
 * Keeps one label per window, found again by object name among the window's direct children, and
 * restarts its single-shot timer at each call, so a newer text gets the full time.
 */
#include "hosts/qt/notice.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace kr::qt {

QLabel* ShowNotice(QWidget& over, const QString& text) {
    static constexpr const char* kName = "notice";
    auto* label = over.findChild<QLabel*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
    if (label == nullptr) {
        label = new QLabel(&over, Qt::ToolTip | Qt::FramelessWindowHint);
        label->setObjectName(QLatin1String(kName));
        label->setMargin(6);
        label->setStyleSheet(QStringLiteral(
            "QLabel { background: #ffffe1; color: black; border: 1px solid #808080; }"));
        auto* timer = new QTimer(label);
        timer->setObjectName(QStringLiteral("noticeTimer"));
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, label, &QWidget::hide);
    }
    if (over.testAttribute(Qt::WA_SetFont)) {
        label->setFont(over.font()); // a window of its own inherits none: read at its window's zoom
    }
    label->setText(text);
    label->adjustSize();
    // The label is a window of its own, so move() takes screen coordinates. Over an 800 by 600
    // window a 200 by 30 label lands 300 right of and 558 below the window's client origin.
    const QPoint bottom = over.mapToGlobal(QPoint(over.width() / 2, over.height()));
    label->move(bottom.x() - label->width() / 2, bottom.y() - label->height() - 12);
    label->show();
    label->raise();
    label->findChild<QTimer*>(QStringLiteral("noticeTimer"))->start(kNoticeMilliseconds);
    return label;
}

} // namespace kr::qt
