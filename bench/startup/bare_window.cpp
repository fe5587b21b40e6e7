// The baseline of the start-up benchmark: a bare Qt window of the analyzer's size (a menu bar
// of the same popups over a 638 x 440 client area) that does nothing else. With
// KESTRANA_EXIT_AFTER_FIRST_PAINT=1 it reports its first paint exactly as `kestrana` does
// and exits.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

namespace {

long PeakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

class Client : public QWidget {
public:
    explicit Client(bool report) : report_(report) { setFixedSize(638, 440); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(192, 192, 192));
        if (report_ && !reported_) {
            reported_ = true;
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::cerr << "first-paint realtime_ns="
                      << static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec
                      << " vmhwm_kb=" << PeakMemoryKb() << "\n";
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
    const char* flag = std::getenv("KESTRANA_EXIT_AFTER_FIRST_PAINT");
    QMainWindow window;
    window.menuBar()->setNativeMenuBar(false);
    window.menuBar()->addMenu(QStringLiteral("About"));
    auto* help = new QMenuBar(window.menuBar());
    help->addMenu(QStringLiteral("Help"));
    window.menuBar()->setCornerWidget(help, Qt::TopRightCorner);
    window.setCentralWidget(new Client(flag != nullptr && std::string(flag) == "1"));
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.show();
    return QApplication::exec();
}
