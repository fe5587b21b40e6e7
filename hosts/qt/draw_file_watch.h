// Follows the draw file while the window runs: when another program changes it (an import
// on the command line, an undo), the window reads it again once the main window is the one
// shown, so no open view or entry has its draws changed under it, and says so in a notice.
// Our own saves change the file too: a change that leaves the file exactly as the program
// last wrote or read it (AnalyzerApplication::FileIsAsLastKnown, by the file's stamp) is not
// read again, as reading and checking a long history costs a noticeable moment on the GUI
// thread. A save over a change made meanwhile stays refused by the draw file itself.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace kr {
class AnalyzerApplication;
}

namespace kr::qt {

class HostWindow;

class DrawFileWatch : public QObject {
    Q_OBJECT

public:
    // Watches app's draw file (nothing when it has none) and its folder, where a first save
    // or a recovery moves a new file into place.
    DrawFileWatch(AnalyzerApplication& app, HostWindow& host);

    // The check the watcher runs a moment after a change: reloads now when the main window
    // is shown, else keeps the reload for when it is. Returns whether the history changed.
    bool CheckNow();
    // Whether a change waits for the main window.
    bool Pending() const { return pending_; }
    // The text of the last notice shown (empty before any), for tests.
    const QString& LastNotice() const { return lastNotice_; }
    // How many checks ran, and how many of them read the file again (for tests).
    int Checks() const { return checks_; }
    int Reads() const { return reads_; }

private:
    void Changed();

    AnalyzerApplication& app_;
    HostWindow& host_;
    QFileSystemWatcher watcher_;
    QTimer settle_; // one check after a burst of changes
    QTimer retry_;  // a pending change, checked again while a view is open
    bool pending_ = false;
    int checks_ = 0;
    int reads_ = 0;
    QString lastNotice_;
};

} // namespace kr::qt
