// The display check made before the GUI starts: against sockets this test listens on, a
// socket file nobody listens on, missing paths, and a TCP port. No Qt platform is involved.
#include "hosts/qt/display_check.h"

#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <cstring>
#include <map>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Runs kr::qt::CheckDisplay against sockets the test opens itself and checks both the outcome and
// the wording of the failures. Check() turns a map into the lookup function handed to the check,
// so a case states its variables without changing the process's own environment. The UNIX sockets
// are opened once, before the other tests, in a temporary folder that plays both the X socket
// folder and the runtime folder. A table drives the UNIX cases, while the TCP case owns a listener
// and closes it halfway to see both outcomes.
Q_DECLARE_METATYPE(std::string)

namespace {

// A UNIX socket bound at path; listening unless told not to (a stale socket file, as a
// crashed server leaves behind).
class UnixSocket {
public:
    // The constructor does not report failure by itself; callers ask Ok() afterwards.
    UnixSocket(const std::string& path, bool listening) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and one byte is held back, so the copied path always ends in a
        // null byte.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // Each step runs only if the one before it worked, so ok_ means the socket was created,
        // bound and, when asked for, is listening.
        ok_ = fd_ >= 0 &&
              ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
              (!listening || ::listen(fd_, 4) == 0);
        // Closing a bound UNIX socket does not remove its file. A later connect finds the path but
        // gets "Connection refused", which differs from the "No such file or directory" of a path
        // that was never bound.
        if (!listening && fd_ >= 0) {
            ::close(fd_); // the file stays, nobody answers
            // Marks the descriptor as gone so that the destructor does not close the same number
            // again.
            fd_ = -1;
        }
    }
    // Closes the descriptor but leaves the socket file, which goes away with the temporary folder.
    ~UnixSocket() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    bool Ok() const { return ok_; }

private:
    int fd_ = -1;
    bool ok_ = false;
};

// A TCP socket listening on a free port of 127.0.0.1.
class TcpListener {
public:
    // Port 0 in the zeroed address lets the system pick a free port, and getsockname then reads
    // back which one it was. If any step fails, port_ stays 0.
    TcpListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(fd_, 4) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            // The address holds the port in network byte order.
            port_ = ntohs(address.sin_port);
        }
    }
    ~TcpListener() { Close(); }
    // May be called early to make the port refuse connections; the destructor's second call then
    // finds -1 and does nothing.
    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

using Env = std::map<std::string, std::string>;

// Runs the check with env as its variables. A name missing from the map gives nullopt, while a
// name mapped to "" gives an empty string, so unset and empty stay separate inputs.
kr::Status Check(const Env& env, const std::string& x11Folder) {
    const auto lookup = [&env](const char* name) -> std::optional<std::string> {
        const auto it = env.find(name);
        if (it == env.end()) {
            return std::nullopt;
        }
        return it->second;
    };
    kr::qt::DisplayCheckOptions options;
    options.x11Folder = x11Folder;
    // Bounds the wait for a TCP display to two seconds, so a connection that gets no answer cannot
    // hang the test.
    options.tcpTimeoutMs = 2000;
    return kr::qt::CheckDisplay(lookup, options);
}

// Ending expected on the failure messages that are compared in full; the table leaves it out and
// unixSockets() appends it.
constexpr const char* kHint =
    "; use 'kestrana --screenshot FILE' to render the window without a display";

} // namespace

// Qt Test calls initTestCase() first and runs unixSockets() once for each row that
// unixSockets_data() adds.
class DisplayCheckTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void unixSockets_data();
    void unixSockets();
    void tcpDisplay();
    void malformedAndMissingNames();

private:
    // Declared before the sockets, so it is destroyed after them and the folder is removed once
    // their descriptors are closed.
    QTemporaryDir dir_;
    std::string folder_;            // the test's X socket folder and runtime folder
    std::optional<UnixSocket> x7_;  // an X server on :7
    std::optional<UnixSocket> x8_;  // a stale socket of :8
    std::optional<UnixSocket> way_; // a Wayland compositor "wayland-test"
};

void DisplayCheckTest::initTestCase() {
    QVERIFY(dir_.isValid());
    folder_ = dir_.path().toStdString();
    // emplace builds each socket in place. Assigning a temporary would copy the descriptor number
    // and then close it when the temporary ends.
    x7_.emplace(folder_ + "/X7", true);
    x8_.emplace(folder_ + "/X8", false);
    way_.emplace(folder_ + "/wayland-test", true);
    QVERIFY(x7_->Ok() && x8_->Ok() && way_->Ok());
}

// "-" marks an unset variable because the empty string is an input of its own, used by the "empty
// DISPLAY" row.
void DisplayCheckTest::unixSockets_data() {
    QTest::addColumn<QString>("display");  // "-": unset
    QTest::addColumn<QString>("wayland");  // "-": unset
    QTest::addColumn<QString>("platform"); // "-": unset
    QTest::addColumn<QString>("failure");  // "" for success; $D stands for the test's folder
    QTest::newRow("X server listening") << ":7"
                                        << "-"
                                        << "-"
                                        << "";
    // The host "unix" and the screen ".0" must not change the socket: this still means X7 in the
    // test's folder.
    QTest::newRow("X with screen and unix host") << "unix:7.0"
                                                 << "-"
                                                 << "xcb"
                                                 << "";
    QTest::newRow("no X server") << ":9"
                                 << "-"
                                 << "-"
                                 << "cannot reach the X display ':9' ($D/X9: No such file or "
                                    "directory)";
    QTest::newRow("stale X socket") << ":8"
                                    << "-"
                                    << "xcb"
                                    << "cannot reach the X display ':8' ($D/X8: Connection "
                                       "refused)";
    QTest::newRow("Wayland by name") << "-"
                                     << "wayland-test"
                                     << "-"
                                     << "";
    QTest::newRow("Wayland by path") << "-"
                                     << "$D/wayland-test"
                                     << "wayland"
                                     << "";
    QTest::newRow("no Wayland compositor")
        << "-"
        << "wayland-9"
        << "-"
        << "cannot reach the Wayland display 'wayland-9' ($D/wayland-9: No such file or "
           "directory)";
    // With no platform named, one answering server is enough: X9 does not exist, but the Wayland
    // socket listens.
    QTest::newRow("either is enough") << ":9"
                                      << "wayland-test"
                                      << "-"
                                      << "";
    QTest::newRow("neither answers")
        << ":9"
        << "wayland-9"
        << "-"
        << "cannot reach the X display ':9' ($D/X9: No such file or directory) nor the Wayland "
           "display 'wayland-9' ($D/wayland-9: No such file or directory)";
    // Naming only xcb takes Wayland out of the choice, so the listening compositor does not help
    // and the message speaks of X alone.
    QTest::newRow("xcb asked for, Wayland there")
        << ":9"
        << "wayland-test"
        << "xcb"
        << "cannot reach the X display ':9' ($D/X9: No such file or directory)";
    QTest::newRow("a platform list falls through") << ":9"
                                                   << "wayland-test"
                                                   << "xcb;wayland"
                                                   << "";
    QTest::newRow("offscreen needs no server") << ":9"
                                               << "-"
                                               << "offscreen"
                                               << "";
    QTest::newRow("nothing set") << "-"
                                 << "-"
                                 << "-"
                                 << "no display to show the window on (DISPLAY and "
                                    "WAYLAND_DISPLAY are unset)";
    // An empty DISPLAY gives the same message as an unset one.
    QTest::newRow("empty DISPLAY") << ""
                                   << "-"
                                   << "-"
                                   << "no display to show the window on (DISPLAY and "
                                      "WAYLAND_DISPLAY are unset)";
    QTest::newRow("xcb without DISPLAY") << "-"
                                         << "-"
                                         << "xcb"
                                         << "cannot reach the X display (DISPLAY is unset)";
    // The name holds a raw escape byte, and the message must show it as the four visible
    // characters \x1B, so that printing the error cannot send a control sequence to a terminal.
    QTest::newRow("escapes in the name are not echoed")
        << ":9\x1b[2J"
        << "-"
        << "-"
        << "cannot reach the X display ':9\\x1B[2J' (not an X display name)";
}

void DisplayCheckTest::unixSockets() {
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, platform);
    QFETCH(QString, failure);
    const QString d = QString::fromStdString(folder_);
    // The runtime folder is set for each row, so a bare name such as "wayland-test" resolves to a
    // file inside it.
    Env env{{"XDG_RUNTIME_DIR", folder_}};
    if (display != "-") {
        env["DISPLAY"] = display.toStdString();
    }
    if (wayland != "-") {
        // replace() edits the string it is called on, so it works on a copy. Only the "Wayland by
        // path" row has $D here.
        env["WAYLAND_DISPLAY"] = QString(wayland).replace("$D", d).toStdString();
    }
    if (platform != "-") {
        env["QT_QPA_PLATFORM"] = platform.toStdString();
    }
    const kr::Status status = Check(env, folder_);
    if (failure.isEmpty()) {
        QVERIFY2(status.Ok(), status.Message().c_str());
    } else {
        QVERIFY(!status.Ok());
        QCOMPARE(QString::fromStdString(status.Message()),
                 QString(failure).replace("$D", d) + kHint);
    }
}

void DisplayCheckTest::tcpDisplay() {
    TcpListener server;
    // Display numbers count from TCP port 6000, so the free port must lie above it. This also
    // catches a listener that failed, whose port is 0.
    QVERIFY(server.Port() > 6000);
    const std::string display = "127.0.0.1:" + std::to_string(server.Port() - 6000);
    const kr::Status reached = Check({{"DISPLAY", display}}, folder_);
    QVERIFY2(reached.Ok(), reached.Message().c_str());
    // With the listener closed, the same port now refuses the connection.
    server.Close();
    const kr::Status refused = Check({{"DISPLAY", display + ".0"}}, folder_);
    QVERIFY(!refused.Ok());
    // The message quotes the display name as given, with its ".0" screen, but the address in
    // brackets carries the port alone.
    QCOMPARE(refused.Message(), "cannot reach the X display '" + display +
                                    ".0' (127.0.0.1:" + std::to_string(server.Port()) +
                                    ": Connection refused)" + kHint);
}

void DisplayCheckTest::malformedAndMissingNames() {
    // These must be turned down as names, not as servers that fail to answer. The last one has a
    // well-formed number, but 65000 + 6000 = 71000 is above the highest port, 65535.
    for (const char* bad : {"7", ":", ":x", "host:", ":123456", "host:65000"}) {
        const kr::Status status = Check({{"DISPLAY", bad}}, folder_);
        QVERIFY2(!status.Ok(), bad);
        QVERIFY2(status.Message().find("(not an X display name)") != std::string::npos,
                 status.Message().c_str());
    }
    // A relative Wayland name needs the runtime folder.
    const kr::Status noRuntime = Check({{"WAYLAND_DISPLAY", "wayland-test"}}, folder_);
    // The folder passed to Check() is only the X socket folder; it must not stand in for the
    // missing runtime folder.
    QCOMPARE(noRuntime.Message(),
             std::string("cannot reach the Wayland display 'wayland-test' (XDG_RUNTIME_DIR is "
                         "unset)") +
                 kHint);
    // A connection handed over by the parent counts.
    QVERIFY(Check({{"WAYLAND_SOCKET", "5"}}, folder_).Ok());
}

// Creates no application object, so the tests run without any display of their own.
QTEST_APPLESS_MAIN(DisplayCheckTest)
#include "tst_display_check.moc"
