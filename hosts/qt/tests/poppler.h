// A PDF read back by poppler-utils for the QTest programs: its pages rendered by pdftoppm, its
// text by pdftotext (laid out as on the page), its page count by pdfinfo. The tests skip when
// the tools are missing (HavePoppler).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QtDebug>

namespace kr::qt::test {

inline bool HavePoppler() {
    for (const char* tool : {"pdftoppm", "pdftotext", "pdfinfo"}) {
        if (QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty()) {
            return false;
        }
    }
    return true;
}

// Runs a tool; its standard output, or a null array when it failed (said in a warning).
inline QByteArray RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

// Page `page` (1 up) of pdf rendered at dpi; a null image when it cannot be.
inline QImage RenderPage(const QString& pdf, int page, int dpi) {
    return QImage::fromData(
        RunTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                 QString::number(page), QStringLiteral("-l"), QString::number(page),
                 QStringLiteral("-singlefile"), pdf}),
        "PPM");
}

// The text of page `page` (1 up), laid out as on the page; page 0: every page.
inline QString PageText(const QString& pdf, int page) {
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0) {
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    }
    arguments << pdf << QStringLiteral("-");
    return QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), arguments));
}

inline int PageCount(const QString& pdf) {
    const QString info = QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace kr::qt::test
