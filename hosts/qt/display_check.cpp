/*
 * Turns the display settings in the environment into a verdict by making real connections.
 * CheckDisplay first builds a list of servers, either from the platform names, which ServerOf
 * classifies, or from the display variables, then tries them in order and stops at the first
 * success. ReachX11 and ReachWayland parse a display name into a socket path or a host and port
 * and leave the connection to ConnectUnix and ConnectTcp. These four helpers share one convention:
 * an empty string means reached, any other text is the reason for the failure, which CheckDisplay
 * collects into a single message.
 */
#include "hosts/qt/display_check.h"

#include "core/file_descriptor.h"
#include "core/message_text.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <vector>

namespace kr::qt {

namespace {

// Connects to the UNIX socket at path (in the abstract namespace when abstract); returns an
// empty text or the reason it failed.
std::string ConnectUnix(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0; // an abstract name starts with a zero byte
    // The >= keeps one byte free for the terminating zero, which, like the leading zero of an
    // abstract name, comes from the zeroed address and is never written by the copy.
    if (path.size() + offset >= sizeof address.sun_path) {
        return "the socket path is too long";
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // A file path counts its terminating zero, but an abstract name must not: there every byte
    // within the length is part of the name, so an extra zero would name another socket.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    const UniqueFd s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!s.Valid()) {
        return std::strerror(errno);
    }
    if (::connect(s.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        return std::strerror(errno);
    }
    return {};
}

// Connects to host:port over TCP, waiting at most timeoutMs for each address; returns an
// empty text or the reason it failed.
std::string ConnectTcp(const std::string& host, int port, int timeoutMs) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int e = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); e != 0) {
        return ::gai_strerror(e);
    }
    // Holds the failure of the latest address tried, so when all fail the last one is reported;
    // success clears it.
    std::string reason = "no address";
    for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
        // Non-blocking, so connect returns at once and the poll below sets the limit on the wait
        // instead of the system's much longer one.
        const UniqueFd s(
            ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol));
        if (!s.Valid()) {
            reason = std::strerror(errno);
            continue;
        }
        if (::connect(s.Get(), a->ai_addr, a->ai_addrlen) == 0) {
            reason.clear();
            break;
        }
        if (errno != EINPROGRESS) {
            reason = std::strerror(errno);
            continue;
        }
        // The socket turns writable when the attempt ends, whether it succeeded or not; only
        // SO_ERROR below tells which.
        pollfd wait{s.Get(), POLLOUT, 0};
        const int ready = ::poll(&wait, 1, timeoutMs);
        if (ready == 0) {
            reason = "no answer within " + std::to_string(timeoutMs / 1000) + " s";
            continue;
        }
        int error = 0;
        socklen_t size = sizeof error;
        if (ready < 0) {
            error = errno;
        } else if (::getsockopt(s.Get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
            error = errno;
        }
        if (error == 0) {
            reason.clear();
            break;
        }
        reason = std::strerror(error);
    }
    ::freeaddrinfo(found);
    return reason;
}

// The X server of display; returns an empty text or why it cannot be reached.
std::string ReachX11(const std::string& display, const DisplayCheckOptions& options) {
    if (!display.empty() && display[0] == '/') { // a socket path of its own
        const std::string why = ConnectUnix(display, false);
        return why.empty() ? why : EscapeForMessage(display) + ": " + why;
    }
    // The last colon splits host from number, so a host may contain colons itself: "::1:0" gives
    // host "::1" and number "0".
    const std::size_t colon = display.rfind(':');
    const std::size_t dot = display.find('.', colon == std::string::npos ? 0 : colon);
    const std::string number =
        colon == std::string::npos ? std::string() : display.substr(colon + 1, dot - colon - 1);
    // Five digits at most keep std::stoi below from throwing for a value out of range.
    if (number.empty() || number.size() > 5 ||
        number.find_first_not_of("0123456789") != std::string::npos) {
        return "not an X display name";
    }
    const int n = std::stoi(number);
    const std::string host = display.substr(0, colon);
    if (host.empty() || host == "unix") {
        const std::string path = options.x11Folder + "/X" + number;
        // A failure here is dropped, since the socket file may still answer; only the file's
        // reason is reported.
        if (ConnectUnix(path, true).empty()) {
            return {};
        }
        const std::string why = ConnectUnix(path, false);
        return why.empty() ? why : EscapeForMessage(path) + ": " + why;
    }
    // Display 59535 is the last whose TCP port, 65535, exists. Local displays have no port and
    // skip this limit.
    if (n > 65535 - 6000) {
        return "not an X display name";
    }
    const std::string why = ConnectTcp(host, 6000 + n, options.tcpTimeoutMs);
    return why.empty() ? why : EscapeForMessage(host) + ":" + std::to_string(6000 + n) + ": " + why;
}

// The Wayland compositor named by the environment; returns an empty text or why it cannot
// be reached. name receives the display's name for the message.
std::string ReachWayland(const EnvLookup& getenv, std::string& name) {
    if (const auto handed = getenv("WAYLAND_SOCKET"); handed && !handed->empty()) {
        name = "WAYLAND_SOCKET=" + *handed;
        return {};
    }
    const auto set = getenv("WAYLAND_DISPLAY");
    name = set && !set->empty() ? *set : "wayland-0";
    std::string path = name;
    if (name[0] != '/') {
        const auto runtime = getenv("XDG_RUNTIME_DIR");
        if (!runtime || runtime->empty()) {
            return "XDG_RUNTIME_DIR is unset";
        }
        path = *runtime + "/" + name;
    }
    const std::string why = ConnectUnix(path, false);
    return why.empty() ? why : EscapeForMessage(path) + ": " + why;
}

// None needs no server and Unknown is a name not recognised here; CheckDisplay lets both pass
// without connecting.
enum class Server { None, X11, Wayland, Unknown };

// Options are cut off first, so "vnc:size=800x600" matches "vnc". Wayland is matched by prefix,
// which also covers names such as "wayland-egl".
Server ServerOf(std::string_view platform) {
    platform = platform.substr(0, platform.find(':'));
    for (std::string_view serverless :
         {"offscreen", "minimal", "minimalegl", "vnc", "linuxfb", "eglfs", "vkkhrdisplay"}) {
        if (platform == serverless) {
            return Server::None;
        }
    }
    if (platform == "xcb") {
        return Server::X11;
    }
    if (platform.substr(0, 7) == "wayland") {
        return Server::Wayland;
    }
    return Server::Unknown;
}

constexpr const char* kScreenshotHint =
    "; use 'kestrana --screenshot FILE' to render the window without a display";

} // namespace

Status CheckDisplay(const EnvLookup& getenv, const DisplayCheckOptions& options) {
    // Treats an unset variable and an empty one alike.
    const auto value = [&](const char* name) {
        const auto v = getenv(name);
        return v ? *v : std::string();
    };
    std::vector<Server> servers;
    if (const std::string platforms = value("QT_QPA_PLATFORM"); !platforms.empty()) {
        // An empty entry is skipped: "xcb;;wayland" yields two servers. After the last entry start
        // becomes size + 1, which ends the loop.
        for (std::size_t start = 0; start <= platforms.size();) {
            std::size_t end = platforms.find(';', start);
            if (end == std::string::npos) {
                end = platforms.size();
            }
            if (end > start) {
                servers.push_back(ServerOf(std::string_view(platforms).substr(start, end - start)));
            }
            start = end + 1;
        }
    } else {
        if (!value("DISPLAY").empty()) {
            servers.push_back(Server::X11);
        }
        if (!value("WAYLAND_DISPLAY").empty() || !value("WAYLAND_SOCKET").empty()) {
            servers.push_back(Server::Wayland);
        }
        if (servers.empty()) {
            return Status::Failure(std::string("no display to show the window on (DISPLAY and "
                                               "WAYLAND_DISPLAY are unset)") +
                                   kScreenshotHint);
        }
    }

    std::vector<std::string> failures;
    if (servers.empty()) {
        return Status::Success(); // only separators: Qt takes its default
    }
    for (const Server server : servers) {
        switch (server) {
        case Server::None:
        case Server::Unknown:
            // Earlier failures are discarded: "xcb;offscreen" succeeds even when the X server is
            // down.
            return Status::Success();
        case Server::X11: {
            const std::string display = value("DISPLAY");
            // Possible only when QT_QPA_PLATFORM asks for xcb; otherwise X11 is listed only if
            // DISPLAY has a value.
            if (display.empty()) {
                failures.push_back("the X display (DISPLAY is unset)");
            } else if (const std::string why = ReachX11(display, options); why.empty()) {
                return Status::Success();
            } else {
                failures.push_back("the X display " + QuoteForMessage(display) + " (" + why + ")");
            }
            break;
        }
        case Server::Wayland: {
            std::string name;
            if (const std::string why = ReachWayland(getenv, name); why.empty()) {
                return Status::Success();
            } else {
                failures.push_back("the Wayland display " + QuoteForMessage(name) + " (" + why +
                                   ")");
            }
            break;
        }
        }
    }
    // Reached only after every listed server failed and added its entry, so the list is not empty.
    // Two entries read "cannot reach A nor B".
    std::string message = "cannot reach ";
    for (std::size_t i = 0; i < failures.size(); ++i) {
        message += (i == 0 ? "" : " nor ") + failures[i];
    }
    return Status::Failure(message + kScreenshotHint);
}

} // namespace kr::qt
