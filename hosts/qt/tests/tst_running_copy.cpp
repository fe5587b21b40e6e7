// A second start of the program while a copy holds the single-instance lock: it asks the
// holder over the socket beside the lock to bring its window to the front and ends with
// status 0, silently when the holder answered, with one line naming the lock when nothing
// answered. The holder's side (ServeShowRequests, BringToFront) is checked in this process.
#include "hosts/qt/running_copy.h"
#include "hosts/qt/tests/kestrana_process.h"
#include "shell/single_instance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using kr::qt::testing::OwnLines;

namespace {

QProcessEnvironment RuntimeIn(const QTemporaryDir& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", dir.path());
    env.insert("XDG_DATA_HOME", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

QString LockIn(const QTemporaryDir& dir) {
    return dir.path() + "/kestrana.lock";
}

QString SocketIn(const QTemporaryDir& dir) {
    return QString::fromStdString(kr::InstanceLock::SocketPath(LockIn(dir).toStdString()));
}

// A second start run while this process's event loop runs (so that a server here answers).
struct Started {
    int code = -1;
    QString err;
};

Started StartKestrana(const QProcessEnvironment& env, int waitMs = 20000) {
    QProcess process;
    process.setProcessEnvironment(env);
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(QStringLiteral(KR_KESTRANA_EXE), {});
    if (!finished.wait(waitMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// A socket file with nothing listening on it, as a copy that was killed leaves behind.
bool LeaveDeadSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = path.toLocal8Bit();
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()) + 1);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// What sits at the socket while this process holds the lock.
enum class AtSocket { Nothing, DeadSocket, ServerThatHangsUp, ServerWithWrongAnswer };

// The lock of dir, held by this process as another copy would hold it.
kr::InstanceLock HoldLock(const QTemporaryDir& dir) {
    kr::InstanceLock::Attempt held = kr::InstanceLock::Acquire(LockIn(dir).toStdString(), ::geteuid());
    if (held.outcome != kr::InstanceLock::Outcome::Acquired) {
        qFatal("cannot take the test's lock: %s", held.problem.Message().c_str());
    }
    return std::move(*held.lock);
}

} // namespace

class RunningCopyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void secondStartBringsTheHolderToTheFrontSilently();
    void secondStartSaysWhoHoldsTheLockWhenNothingAnswers_data();
    void secondStartSaysWhoHoldsTheLockWhenNothingAnswers();
    void holderAnswersOnlyTheWholeRequest_data();
    void holderAnswersOnlyTheWholeRequest();
    void askingReturnsWhetherTheHolderAnswered();
    void bringToFrontRestoresAMinimisedWindow();
    void secondStartOfTheRealProgramEndsAndTheFirstRuns();
};

void RunningCopyTest::secondStartBringsTheHolderToTheFrontSilently() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const kr::InstanceLock lock = HoldLock(dir);
    // A killed copy's socket is in the way: the new holder replaces it.
    QVERIFY(LeaveDeadSocket(SocketIn(dir)));
    int shown = 0;
    QString problem;
    const std::unique_ptr<QLocalServer> server =
        kr::qt::ServeShowRequests(SocketIn(dir), [&shown] { ++shown; }, problem);
    QVERIFY2(server != nullptr, qPrintable(problem));

    const Started second = StartKestrana(RuntimeIn(dir));
    QCOMPARE(second.code, 0);
    QCOMPARE(shown, 1);
    QCOMPARE(OwnLines(second.err), QString());
    // And again: the server goes on serving after the first request.
    QCOMPARE(StartKestrana(RuntimeIn(dir)).code, 0);
    QCOMPARE(shown, 2);
}

void RunningCopyTest::secondStartSaysWhoHoldsTheLockWhenNothingAnswers_data() {
    QTest::addColumn<AtSocket>("at");
    QTest::newRow("no socket (a probe holds the lock)") << AtSocket::Nothing;
    QTest::newRow("a dead copy's socket") << AtSocket::DeadSocket;
    QTest::newRow("a listener that hangs up") << AtSocket::ServerThatHangsUp;
    QTest::newRow("a listener with a wrong answer") << AtSocket::ServerWithWrongAnswer;
}

void RunningCopyTest::secondStartSaysWhoHoldsTheLockWhenNothingAnswers() {
    QFETCH(AtSocket, at);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const kr::InstanceLock lock = HoldLock(dir);
    QLocalServer other;
    if (at == AtSocket::DeadSocket) {
        QVERIFY(LeaveDeadSocket(SocketIn(dir)));
    } else if (at != AtSocket::Nothing) {
        QVERIFY(other.listen(SocketIn(dir)));
        QObject::connect(&other, &QLocalServer::newConnection, &other, [&other, at] {
            QLocalSocket* socket = other.nextPendingConnection();
            if (at == AtSocket::ServerWithWrongAnswer) {
                socket->write("hidden\n");
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
    const Started second = StartKestrana(RuntimeIn(dir));
    QCOMPARE(second.code, 0);
    QCOMPARE(OwnLines(second.err),
             "kestrana: another copy of the program holds the lock " + LockIn(dir) +
                 " and did not answer; this start ends\n");
}

void RunningCopyTest::holderAnswersOnlyTheWholeRequest_data() {
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<bool>("answered");
    QTest::newRow("whole") << QList<QByteArray>{"show\n"} << true;
    QTest::newRow("in two pieces") << QList<QByteArray>{"sh", "ow\n"} << true;
    QTest::newRow("another word") << QList<QByteArray>{"quit\n"} << false;
    QTest::newRow("the request and more") << QList<QByteArray>{"show\nshow\n"} << false;
    QTest::newRow("without its end of line") << QList<QByteArray>{"show"} << false;
    QTest::newRow("nothing") << QList<QByteArray>{} << false;
}

void RunningCopyTest::holderAnswersOnlyTheWholeRequest() {
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(bool, answered);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int shown = 0;
    QString problem;
    const std::unique_ptr<QLocalServer> server =
        kr::qt::ServeShowRequests(SocketIn(dir), [&shown] { ++shown; }, problem);
    QVERIFY2(server != nullptr, qPrintable(problem));

    QLocalSocket client;
    client.connectToServer(SocketIn(dir));
    QVERIFY(client.waitForConnected(2000));
    for (const QByteArray& piece : pieces) {
        client.write(piece);
        client.flush();
        QTest::qWait(50);
    }
    QByteArray answer;
    // The server answers and hangs up, or hangs up unanswered (a request left unfinished is
    // dropped after two seconds).
    QTRY_VERIFY_WITH_TIMEOUT(
        (answer += client.readAll(), client.state() == QLocalSocket::UnconnectedState), 5000);
    answer += client.readAll();
    QCOMPARE(answer, answered ? QByteArray("shown\n") : QByteArray());
    QCOMPARE(shown, answered ? 1 : 0);
}

void RunningCopyTest::askingReturnsWhetherTheHolderAnswered() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = SocketIn(dir).toStdString();
    QVERIFY(!kr::AskHolderToShow(path, 200)); // nothing there
    QVERIFY(!kr::AskHolderToShow("", 200));
    QVERIFY(!kr::AskHolderToShow(dir.path().toStdString() + "/" + std::string(200, 'x'), 200));
    // A listener that never answers costs the timeout, not a hang: its event loop does not
    // run while the question is asked.
    QLocalServer silent;
    QVERIFY(silent.listen(SocketIn(dir)));
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!kr::AskHolderToShow(path, 300));
    QVERIFY(waited.elapsed() >= 250);
}

void RunningCopyTest::bringToFrontRestoresAMinimisedWindow() {
    QWidget window;
    window.resize(200, 100);
    window.showMinimized();
    QVERIFY(window.isMinimized());
    kr::qt::BringToFront(window);
    QVERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());

    QWidget hidden;
    kr::qt::BringToFront(hidden);
    QVERIFY(hidden.isVisible());
}

void RunningCopyTest::secondStartOfTheRealProgramEndsAndTheFirstRuns() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess first;
    first.setProcessEnvironment(RuntimeIn(dir));
    first.start(QStringLiteral(KR_KESTRANA_EXE), {});
    QVERIFY(first.waitForStarted());
    // The first copy listens once its window is up.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(SocketIn(dir)), 20000);
    QTest::qWait(200);
    const Started second = StartKestrana(RuntimeIn(dir));
    QCOMPARE(second.code, 0);
    QCOMPARE(OwnLines(second.err), QString());
    QCOMPARE(first.state(), QProcess::Running);
    first.terminate();
    QVERIFY(first.waitForFinished(10000));
}

QTEST_MAIN(RunningCopyTest)
#include "tst_running_copy.moc"
