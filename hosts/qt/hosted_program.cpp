#include "hosts/qt/hosted_program.h"

#include "app/view_catalog.h"
#include "hosts/qt/dialog_builder.h"

#include <QIcon>
#include <QPixmap>

namespace kr::qt {

std::unique_ptr<QApplication> StartQt(int& argc, char** argv) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    auto qapp = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kestrana"));
    // No display name: Qt would append it to every caption, and the captions are shown as
    // they are.
    QApplication::setApplicationVersion(QStringLiteral(KR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("kestrana"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ResourceIcon("KR"))));
    return qapp;
}

std::string LoadFailureText(const Status& failure) {
    return failure.Message() + ". The program ends; the file is left as it is.";
}

HostedProgram::HostedProgram(DrawData draws, int zoom)
    : app_(DefaultViewCatalog(), std::move(draws)), exporter_(app_, KR_VERSION),
      host_(app_.Desktop(), zoom, ResourceIcon) {
    host_.SetExporter(&exporter_);
    app_.InitMainWindow();
    host_.Sync();
}

} // namespace kr::qt
