// The program's folder of the last file saved, as the windows beside the views use it: their
// save dialogs start there, and the folder of a file they write becomes the last one.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <functional>

namespace kr::qt {

struct SaveFolder {
    std::function<QString()> last;
    std::function<void(const QString&)> remember;

    // `name` in the last folder; `name` alone while there is none.
    QString Suggest(const QString& name) const {
        const QString folder = last ? last() : QString();
        return folder.isEmpty() ? name : QDir(folder).filePath(name);
    }
    // A file was written at `path`: its folder is the last one now.
    void Written(const QString& path) const {
        if (remember) {
            remember(QFileInfo(path).absolutePath());
        }
    }
};

} // namespace kr::qt
