#include "hosts/qt/draw_file_watch.h"

#include "core/message_text.h"
#include "hosts/qt/host_window.h"
#include "hosts/qt/notice.h"
#include "shell/application.h"

#include <QFileInfo>

namespace kr::qt {

namespace {

// A save writes the file in a few steps (the journal, the file, the journal's removal): one
// check once they have settled.
constexpr int kSettleMilliseconds = 300;
constexpr int kRetryMilliseconds = 1000;

} // namespace

DrawFileWatch::DrawFileWatch(AnalyzerApplication& app, HostWindow& host)
    : app_(app), host_(host) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] { CheckNow(); });
    retry_.setInterval(kRetryMilliseconds);
    connect(&retry_, &QTimer::timeout, this, [this] { CheckNow(); });
    if (app_.File() == nullptr) {
        return;
    }
    const QFileInfo file(QString::fromStdString(app_.File()->Path()));
    watcher_.addPath(file.absolutePath());
    if (file.exists()) {
        watcher_.addPath(file.absoluteFilePath());
    }
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Changed(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Changed(); });
}

void DrawFileWatch::Changed() {
    // A file moved into place is a new file: watch it again.
    const QString path = QFileInfo(QString::fromStdString(app_.File()->Path())).absoluteFilePath();
    if (QFileInfo::exists(path) && !watcher_.files().contains(path)) {
        watcher_.addPath(path);
    }
    settle_.start();
}

bool DrawFileWatch::CheckNow() {
    ++checks_;
    if (host_.Ended()) {
        retry_.stop();
        return false;
    }
    if (app_.FileIsAsLastKnown()) {
        // Our own save (or nothing at all: a journal removed, a file beside it touched).
        pending_ = false;
        retry_.stop();
        return false;
    }
    if (host_.Shown() == nullptr || host_.Shown() != app_.Desktop().MainWindow()) {
        pending_ = true;
        retry_.start();
        return false;
    }
    pending_ = false;
    retry_.stop();
    ++reads_;
    const Result<bool> reloaded = app_.ReloadFromFile();
    if (!reloaded) {
        lastNotice_ = QStringLiteral("The draw file was changed by another program and cannot "
                                     "be read now; the program keeps its draws: ") +
                      QString::fromStdString(EscapeForMessage(reloaded.Message()));
    } else if (reloaded.Value()) {
        lastNotice_ = QStringLiteral("The draw file was changed by another program and was "
                                     "read again: %1 draws.")
                          .arg(app_.Store().DrawCount());
    } else {
        return false;
    }
    host_.Sync();
    ShowNotice(host_, lastNotice_);
    return reloaded && reloaded.Value();
}

} // namespace kr::qt
