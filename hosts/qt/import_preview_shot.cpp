// kr_import_preview_shot: a picture of the import preview for the documentation, made on Qt's
// offscreen platform: the preview of RESULTS.csv planned against the shipped history, as the
// real window shows it after the file is dropped on it (with --correct: after its check box
// is ticked), grabbed whole and written as a PNG through the program's own encoder.
//
// Usage: kr_import_preview_shot RESULTS.csv OUT.png [--correct]
#include "app/draw_commands.h"
#include "hosts/qt/import_preview.h"
#include "hosts/qt/picture_png.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--correct")) {
        std::fprintf(stderr, "usage: kr_import_preview_shot RESULTS.csv OUT.png [--correct]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const kr::Result<std::string> bytes = kr::ReadResultsFile(argv[1]);
    if (!bytes) {
        std::fprintf(stderr, "kr_import_preview_shot: %s\n", bytes.Message().c_str());
        return 1;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const std::string name = QFileInfo(path).fileName().toStdString();
    const kr::DrawHistory history(kr::ShippedHistory().begin(), kr::ShippedHistory().end());
    kr::qt::ImportPreviewDialog preview(
        [&](bool correct) {
            return kr::PlanImport(bytes.Value(), name, history, kr::ImportOptions{correct});
        },
        path, QStringLiteral("~/.local/share/kestrana/draws.sqlite3"));
    preview.CorrectBox()->setChecked(argc == 4);
    preview.show();
    const kr::Status written = kr::qt::WritePicturePng(preview.grab().toImage(), argv[2]);
    if (!written) {
        std::fprintf(stderr, "kr_import_preview_shot: %s\n", written.Message().c_str());
        return 1;
    }
    return 0;
}
