// The baseline of the start-up benchmark: a bare Qt window of the analyzer's size (a menu bar
// of the same popups over a 638 x 440 client area) that does nothing else. With
// KESTRANA_EXIT_AFTER_FIRST_PAINT=1 it reports its first paint exactly as `kestrana` does
// and exits.
#include "hosts/qt/first_paint_report.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

namespace {

class Client : public QWidget {
public:
    explicit Client(bool report) : report_(report) { setFixedSize(638, 440); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(192, 192, 192));
        if (report_ && !reported_) {
            reported_ = true;
            kr::qt::ReportFirstPaint();
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        }
    }

private:
    bool report_;
    bool reported_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->setNativeMenuBar(false);
    window.menuBar()->addMenu(QStringLiteral("About"));
    auto* help = new QMenuBar(window.menuBar());
    help->addMenu(QStringLiteral("Help"));
    window.menuBar()->setCornerWidget(help, Qt::TopRightCorner);
    window.setCentralWidget(new Client(kr::qt::FirstPaintReportWanted()));
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.show();
    return QApplication::exec();
}
