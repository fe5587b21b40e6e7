// The `kestrana` executable run as a process by the QTest programs: its exit status and what
// it wrote, in an environment of the test's choosing (without any display, as a subcommand or
// a screenshot run must manage), and the files it reads and writes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kr::qt::testing {

struct Run {
    int code = -1; // the exit status; -1 for a crash or a run that did not end in time
    QString out;
    QString err;
};

inline Run Kestrana(const QStringList& args, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KR_KESTRANA_EXE), args);
    if (!process.waitForFinished(30000)) {
        process.kill();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// The test's environment without a display: no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM.
inline QProcessEnvironment NoDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    return env;
}

// The lines of standard error that are the program's own ("kestrana: ..."), without what a
// sanitizer or Qt may add.
inline QString OwnLines(const QString& err) {
    QString own;
    for (const QString& line : err.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("kestrana: ")) {
            own += line + '\n';
        }
    }
    return own;
}

// A file of the folder dir with the given bytes, as a run reads it; its path.
inline QString WriteFile(const QString& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir + '/' + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
    return path;
}

// The whole file; empty when it cannot be read.
inline QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace kr::qt::testing
