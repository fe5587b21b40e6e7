// The whole program in a host window for the QTest programs: the program's own catalogue on
// the draws given (the shipped history by default), its main window open, the host in line
// with it and shown at zoom (the command line's, 1..8); dialogs shown and at once dismissed, and recorded by the desktop.
#pragma once

#include "app/view_catalog.h"
#include "hosts/qt/dialog_builder.h"
#include "hosts/qt/host_window.h"
#include "shell/application.h"
#include "shell/draw_data.h"

#include <QTest>
#include <utility>

namespace kr::qt::testing {

struct HostedFixture {
    explicit HostedFixture(DrawData draws = {}, int zoom = 1)
        : app(DefaultViewCatalog(), std::move(draws)), host(app.Desktop(), zoom, ResourceIcon) {
        host.SetDialogMode(HostWindow::DialogMode::Dismiss);
        app.InitMainWindow();
        host.Sync();
        host.show();
    }
    // Makes the window the active one, as keys need.
    void Activate() {
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
    }
    AnalyzerApplication app;
    HostWindow host;
};

} // namespace kr::qt::testing
