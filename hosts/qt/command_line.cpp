#include "hosts/qt/command_line.h"

#include "core/message_text.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace kr::qt {
namespace {

// One option as the parser is told of it and as --help lists it.
struct OptionSpec {
    std::vector<std::string> names; // "h", "help": one letter is a short option
    std::string valueName;          // empty for a flag
    std::string description;        // '\n' starts a new line
};

const OptionSpec kHelp{{"h", "help"}, "", "show this help and exit"};
const OptionSpec kVersion{{"V", "version"}, "", "show the version and exit"};
const OptionSpec kZoom{{"zoom"},
                       "N",
                       "show the window's pixels N times enlarged (1.." + std::to_string(kMaxZoom) +
                           ");\nby default chosen from the screen's pixel ratio"};
const OptionSpec kScreenshot{{"screenshot"},
                             "FILE",
                             "run without a display, play the script and write\nthe main window "
                             "as a PNG picture to FILE"};
const OptionSpec kScript{{"script"},
                         "FILE",
                         "steps to play before the screenshot, one a line:\nbutton ID | menu ID | "
                         "click X Y | hover X Y |\nsend ID | paint | uncover | dump state|draw |\n"
                         "png FILE | dialog ok|cancel|close (the steps of\nkestrana-probe; dump "
                         "prints nothing here)"};
const OptionSpec kData{{"data"},
                       "FILE",
                       "keep the draws in FILE instead of\n$XDG_DATA_HOME/kestrana/draws.sqlite3 "
                       "(by default\n~/.local/share/kestrana/draws.sqlite3); a screenshot run\n"
                       "without it uses the shipped draws and saves nothing"};
const OptionSpec kSubcommandData{{"data"},
                                 "FILE",
                                 "the draw file, instead of\n$XDG_DATA_HOME/kestrana/draws.sqlite3 "
                                 "(by default\n~/.local/share/kestrana/draws.sqlite3)"};

std::vector<OptionSpec> SubcommandOptions(const Subcommand& subcommand) {
    std::vector<OptionSpec> options;
    for (const SubcommandOption& option : subcommand.options) {
        options.push_back(
            {{option.name}, option.valueName ? option.valueName : "", option.description});
    }
    options.push_back(kSubcommandData);
    options.push_back(kHelp);
    return options;
}

QCommandLineOption ToQt(const OptionSpec& spec) {
    QStringList names;
    for (const std::string& name : spec.names) {
        names << QString::fromStdString(name);
    }
    if (spec.valueName.empty()) {
        return QCommandLineOption(names);
    }
    return QCommandLineOption(names, QString(), QString::fromStdString(spec.valueName));
}

// The option as written on a command line: "--zoom", or "-h" for a one-letter name.
std::string Dashed(const std::string& name) {
    return (name.size() == 1 ? "-" : "--") + name;
}

// The --help lines of the options: names and value in a column of 21, then the description,
// its further lines under its first.
std::string OptionLines(const std::vector<OptionSpec>& options) {
    constexpr std::size_t kColumn = 23;
    std::string text;
    for (const OptionSpec& option : options) {
        std::string head = "  ";
        for (std::size_t i = 0; i < option.names.size(); ++i) {
            head += (i == 0 ? "" : ", ") + Dashed(option.names[i]);
        }
        if (!option.valueName.empty()) {
            head += " " + option.valueName;
        }
        head += head.size() + 1 < kColumn ? std::string(kColumn - head.size(), ' ') : " ";
        std::string line = head;
        for (char c : option.description) {
            if (c == '\n') {
                text += line + "\n";
                line = std::string(kColumn, ' ');
            } else {
                line += c;
            }
        }
        text += line + "\n";
    }
    return text;
}

CommandLine Fail(std::string message, const Subcommand* subcommand = nullptr) {
    CommandLine line;
    line.mode = CommandLine::Mode::Error;
    line.subcommand = subcommand;
    line.error = std::move(message);
    return line;
}

// The parser's own failure in our words: an unknown option is named as it was written.
std::string ParseError(const QCommandLineParser& parser) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        return "unrecognized option " + QuoteForMessage(Dashed(unknown.front().toStdString()));
    }
    std::string text = parser.errorText().toStdString(); // "Missing value after '--zoom'."
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z') {
        text.front() = static_cast<char>(text.front() - 'A' + 'a');
    }
    return text;
}

// Adds the options to parser; returns them in the same order as parser objects.
std::vector<QCommandLineOption> Declare(QCommandLineParser& parser,
                                        const std::vector<OptionSpec>& specs) {
    std::vector<QCommandLineOption> options;
    for (const OptionSpec& spec : specs) {
        options.push_back(ToQt(spec));
        parser.addOption(options.back());
    }
    return options;
}

// The value of a value option given once, as the parser found it; nullopt when it was not
// given. A repeated or an empty value is a usage error in *error.
std::optional<std::string> SingleValue(const QCommandLineParser& parser, const OptionSpec& spec,
                                       std::string& error) {
    const QStringList values = parser.values(QString::fromStdString(spec.names.back()));
    if (values.isEmpty()) {
        return std::nullopt;
    }
    const std::string option = QuoteForMessage(Dashed(spec.names.back()));
    if (values.size() > 1) {
        error = "option " + option + " given more than once";
        return std::nullopt;
    }
    if (values.front().isEmpty()) {
        error = "option " + option + " requires a " + spec.valueName + " argument";
        return std::nullopt;
    }
    return values.front().toStdString();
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

std::string CommandNames() {
    std::string names;
    for (const Subcommand& subcommand : Subcommands()) {
        names += (names.empty() ? "" : ", ") + std::string(subcommand.name);
    }
    return names;
}

// The arguments of a subcommand, parsed again whole with its own options: what came before
// its name (a --data) counts too, and the options after it are its own.
CommandLine ParseSubcommand(const Subcommand& subcommand, const QStringList& all) {
    QCommandLineParser parser;
    const std::vector<OptionSpec> specs = SubcommandOptions(subcommand);
    Declare(parser, specs);
    if (!parser.parse(all)) {
        return Fail(ParseError(parser), &subcommand);
    }
    CommandLine line;
    line.subcommand = &subcommand;
    if (parser.isSet(QStringLiteral("help"))) {
        line.mode = CommandLine::Mode::Help;
        return line;
    }
    line.mode = CommandLine::Mode::Subcommand;
    for (const OptionSpec& spec : specs) {
        const std::string& name = spec.names.back();
        if (spec.valueName.empty()) {
            if (parser.isSet(QString::fromStdString(name))) {
                line.arguments.flags.insert(name);
            }
            continue;
        }
        std::string error;
        const std::optional<std::string> value = SingleValue(parser, spec, error);
        if (!error.empty()) {
            return Fail(error, &subcommand);
        }
        if (value && name == "data") {
            line.arguments.dataPath = *value;
        } else if (value) {
            line.arguments.values[name] = *value;
        }
    }
    const QStringList positional = parser.positionalArguments().mid(1); // after the name
    for (const QString& argument : positional) {
        line.arguments.positional.push_back(argument.toStdString());
    }
    const auto count = static_cast<std::size_t>(subcommand.positionalCount);
    if (line.arguments.positional.size() < count) {
        return Fail(std::string("missing ") + subcommand.arguments, &subcommand);
    }
    if (line.arguments.positional.size() > count) {
        return Fail("unexpected argument " + QuoteForMessage(line.arguments.positional[count]),
                    &subcommand);
    }
    return line;
}

} // namespace

CommandLine ParseCommandLine(const QStringList& args) {
    const QStringList all = QStringList{QStringLiteral("kestrana")} + args;
    QCommandLineParser parser;
    // Everything after the first argument that is no option belongs to the subcommand.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    Declare(parser, {kHelp, kVersion, kZoom, kScreenshot, kScript, kData});
    if (!parser.parse(all)) {
        return Fail(ParseError(parser));
    }
    CommandLine line;
    if (parser.isSet(QStringLiteral("help"))) {
        line.mode = CommandLine::Mode::Help;
        return line;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        line.mode = CommandLine::Mode::Version;
        return line;
    }
    if (const QStringList positional = parser.positionalArguments(); !positional.isEmpty()) {
        const std::string name = positional.front().toStdString();
        if (const Subcommand* subcommand = FindSubcommand(name)) {
            return ParseSubcommand(*subcommand, all);
        }
        return Fail("unknown command " + QuoteForMessage(name) + " (the commands are " +
                    CommandNames() + ")");
    }

    std::string error;
    const std::optional<std::string> zoom = SingleValue(parser, kZoom, error);
    const std::optional<std::string> screenshot = SingleValue(parser, kScreenshot, error);
    const std::optional<std::string> script = SingleValue(parser, kScript, error);
    const std::optional<std::string> data = SingleValue(parser, kData, error);
    if (!error.empty()) {
        return Fail(error);
    }
    if (zoom) {
        const std::optional<int> value = ParseZoom(*zoom);
        if (!value) {
            return Fail("invalid zoom " + QuoteForMessage(*zoom) +
                        ": expected a whole number from 1 to " + std::to_string(kMaxZoom));
        }
        line.zoom = *value;
    }
    if (script && !screenshot) {
        return Fail("option '--script' needs '--screenshot FILE'");
    }
    line.dataPath = data.value_or("");
    if (screenshot) {
        line.mode = CommandLine::Mode::Screenshot;
        line.screenshotPath = *screenshot;
        line.scriptPath = script.value_or("");
    }
    return line;
}

std::string UsageText() {
    std::string commands;
    for (const Subcommand& subcommand : Subcommands()) {
        std::string head = "  " + std::string(subcommand.name);
        if (*subcommand.arguments != '\0') {
            // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict overlap
            // in the inlined `" " + std::string&&`.
            head += ' ';
            head += subcommand.arguments;
        }
        head.resize(std::max<std::size_t>(head.size() + 1, 23), ' ');
        commands += head + subcommand.summary + "\n";
    }
    return "Usage: kestrana [--data FILE] [--zoom N]\n"
           "       kestrana --screenshot FILE [--script FILE] [--data FILE] [--zoom N]\n"
           "       kestrana COMMAND [ARGUMENTS] [--data FILE]\n"
           "\n"
           "Kestrana 'Pick 5' Lottery Analyzer: frequency, regression, conjunction,\n"
           "'OVERDUE', patterns, skipping-habit and random views of the draw history.\n"
           "With no arguments the analyzer opens its main window.\n"
           "\n"
           "Commands, which open no window and need no display\n"
           "('kestrana COMMAND --help' describes one):\n" +
           commands +
           "\n"
           "Options:\n" +
           OptionLines({kData, kZoom, kScreenshot, kScript, kHelp, kVersion});
}

std::string UsageText(const Subcommand& subcommand) {
    std::string usage = "Usage: kestrana " + std::string(subcommand.name);
    if (*subcommand.arguments != '\0') {
        usage += ' '; // piece by piece, as above
        usage += subcommand.arguments;
    }
    for (const SubcommandOption& option : subcommand.options) {
        usage += " [--";
        usage += option.name;
        if (option.valueName) {
            usage += ' ';
            usage += option.valueName;
        }
        usage += ']';
    }
    usage += " [--data FILE]\n";
    return usage + "\n" + subcommand.description + "\n\nOptions:\n" +
           OptionLines(SubcommandOptions(subcommand)) +
           "\nExit status: 0 done, 1 nothing done because of an error, 2 a usage error.\n";
}

std::string VersionText() {
    return std::string("kestrana ") + KR_VERSION + "\n";
}

std::string TryHelpText(const CommandLine& line) {
    return TryHelpText(line.subcommand);
}

} // namespace kr::qt
