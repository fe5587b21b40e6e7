#include "hosts/qt/command_line.h"

#include "core/message_text.h"

#include <charconv>
#include <optional>
#include <string_view>

#ifndef KR_VERSION
#define KR_VERSION "0.0.0"
#endif

namespace kr::qt {
namespace {

CommandLine Fail(std::string message) {
    CommandLine line;
    line.mode = CommandLine::Mode::Error;
    line.error = std::move(message);
    return line;
}

// Splits "--name=value" into name and value; a plain "--name" leaves value unset.
struct Option {
    std::string_view name;
    std::optional<std::string_view> value;
};

Option SplitOption(std::string_view arg) {
    const auto eq = arg.find('=');
    if (eq == std::string_view::npos) {
        return {arg, std::nullopt};
    }
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

std::optional<int> ParseZoom(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1 || value > kMaxZoom) {
        return std::nullopt;
    }
    return value;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    bool screenshot = false;
    bool script = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const Option opt = SplitOption(arg);
        // Takes the option's value from "=value" or from the next argument.
        auto value = [&]() -> std::optional<std::string> {
            if (opt.value) {
                return std::string(*opt.value);
            }
            if (i + 1 < args.size()) {
                return args[++i];
            }
            return std::nullopt;
        };
        if (arg == "--help" || arg == "-h") {
            line.mode = CommandLine::Mode::Help;
            return line;
        }
        if (arg == "--version" || arg == "-V") {
            line.mode = CommandLine::Mode::Version;
            return line;
        }
        if (opt.name == "--screenshot") {
            const auto v = value();
            if (!v || v->empty()) {
                return Fail("option '--screenshot' requires a FILE argument");
            }
            line.screenshotPath = *v;
            screenshot = true;
        } else if (opt.name == "--script") {
            const auto v = value();
            if (!v || v->empty()) {
                return Fail("option '--script' requires a FILE argument");
            }
            line.scriptPath = *v;
            script = true;
        } else if (opt.name == "--data") {
            const auto v = value();
            if (!v || v->empty()) {
                return Fail("option '--data' requires a FILE argument");
            }
            line.dataPath = *v;
        } else if (opt.name == "--zoom") {
            const auto v = value();
            if (!v) {
                return Fail("option '--zoom' requires an argument N");
            }
            const auto zoom = ParseZoom(*v);
            if (!zoom) {
                return Fail("invalid zoom " + QuoteForMessage(*v) +
                            ": expected a whole number from 1 to " + std::to_string(kMaxZoom));
            }
            line.zoom = *zoom;
        } else if (StartsWith(arg, "-") && arg != "-") {
            return Fail("unrecognized option " + QuoteForMessage(arg));
        } else {
            return Fail("unexpected argument " + QuoteForMessage(arg));
        }
    }
    if (script && !screenshot) {
        return Fail("option '--script' needs '--screenshot FILE'");
    }
    if (screenshot) {
        line.mode = CommandLine::Mode::Screenshot;
    }
    return line;
}

std::string UsageText() {
    return "Usage: kestrana [--data FILE] [--zoom N]\n"
           "       kestrana --screenshot FILE [--script FILE] [--data FILE] [--zoom N]\n"
           "\n"
           "Kestrana 'Pick 5' Lottery Analyzer: frequency, regression, conjunction,\n"
           "'OVERDUE', patterns, skipping-habit and random views of the draw history.\n"
           "With no arguments the analyzer opens its main window.\n"
           "\n"
           "Options:\n"
           "  --data FILE          keep the draws in FILE instead of\n"
           "                       $XDG_DATA_HOME/kestrana/draws.sqlite3 (by default\n"
           "                       ~/.local/share/kestrana/draws.sqlite3); a screenshot run\n"
           "                       without it uses the shipped draws and saves nothing\n"
           "  --zoom N             show the window's pixels N times enlarged (1.." +
           std::to_string(kMaxZoom) +
           ");\n"
           "                       by default chosen from the screen's pixel ratio\n"
           "  --screenshot FILE    run without a display, play the script and write\n"
           "                       the main window as a PNG picture to FILE\n"
           "  --script FILE        steps to play before the screenshot, one a line:\n"
           "                       button ID | menu ID | click X Y | send ID | paint |\n"
           "                       png FILE | dialog ok|cancel|close\n"
           "  -h, --help           show this help and exit\n"
           "  -V, --version        show the version and exit\n";
}

std::string VersionText() {
    return std::string("kestrana ") + KR_VERSION + "\n";
}

} // namespace kr::qt
