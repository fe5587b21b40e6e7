// The window's start reads the draw file behind it: the thread that reads, and the threads
// it starts for the checks, run at a lower priority than the window's thread, which keeps its
// own.
#include "hosts/qt/behind_the_window.h"

#include <QTest>
#include <algorithm>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

int PriorityOfThisThread() {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

} // namespace

class TestBehindTheWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theWorkAndTheThreadsItStartsRunLower() {
        const int window = PriorityOfThisThread();
        auto work = kr::qt::StartBehindTheWindow([] {
            int started = 0;
            std::thread check([&started] { started = PriorityOfThisThread(); });
            check.join();
            return std::pair{PriorityOfThisThread(), started};
        });
        const auto [worker, check] = work.get();
        const int expected = std::min(window + kr::qt::kBehindTheWindowNice, 19);
        QVERIFY(expected > window); // the test runs at a priority that can be lowered
        QCOMPARE(worker, expected);
        QCOMPARE(check, expected);
        QCOMPARE(PriorityOfThisThread(), window);
    }

    void theResultComesBackWhole() {
        auto work = kr::qt::StartBehindTheWindow([] { return std::string(100000, 'x'); });
        QCOMPARE(work.get().size(), std::size_t{100000});
    }
};

QTEST_GUILESS_MAIN(TestBehindTheWindow)
#include "tst_behind_the_window.moc"
