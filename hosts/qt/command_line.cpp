/*
 * Turns the argument list into a CommandLine and writes the help, version and usage texts. One set
 * of OptionSpec tables feeds both the parser and the --help lists, so the two cannot name
 * different options. ParseCommandLine reads the general options up to the first argument that is
 * none; when that names a subcommand, ParseSubcommand reads the whole list again with that
 * command's options. The parser's results are matched to the specs by position, so the order of a
 * spec list matters. Errors are not printed here but returned as a line in Error mode with its
 * message.
 */
#include "hosts/qt/command_line.h"

#include "core/message_text.h"
#include "hosts/qt/option_parser.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace kr::qt {
namespace {

// One option as the parser is told of it and as --help lists it.
struct OptionSpec {
    // The last name is the one that messages use and that keys a subcommand's flags and values, so
    // the long name goes last.
    std::vector<std::string> names; // "h", "help": one letter is a short option
    // Being non-empty is also what makes the parser expect a value (ToParser).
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
// The same option as kData with its own help text, as a subcommand has no screenshot run to
// describe.
const OptionSpec kSubcommandData{{"data"},
                                 "FILE",
                                 "the draw file, instead of\n$XDG_DATA_HOME/kestrana/draws.sqlite3 "
                                 "(by default\n~/.local/share/kestrana/draws.sqlite3)"};

// A subcommand option without a value name (null) becomes a flag. --data and --help are added to
// every subcommand, and ParseSubcommand relies on finding kHelp in this list.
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

ParserOption ToParser(const OptionSpec& spec) {
    return {spec.names, !spec.valueName.empty()};
}

// The option as written on a command line: "--zoom", or "-h" for a one-letter name.
std::string Dashed(const std::string& name) {
    return (name.size() == 1 ? "-" : "--") + name;
}

// The --help lines of the options: names and value in a column of 21, then the description,
// its further lines under its first.
std::string OptionLines(const std::vector<OptionSpec>& options) {
    // Two spaces of indent and the 21 of the names: descriptions start after 23 characters.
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
        // "  -h, --help" has 12 characters and gets 11 spaces. A head of 22 or more gets a single
        // space; without that case the unsigned subtraction would wrap round for a head longer
        // than the column.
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
        // The last line of a description has no '\n' of its own, so it is written here.
        text += line + "\n";
    }
    return text;
}

// The subcommand is kept with the error so that TryHelpText can point to that command's help; it
// stays null for an error in the general options.
CommandLine Fail(std::string message, const Subcommand* subcommand = nullptr) {
    CommandLine line;
    line.mode = CommandLine::Mode::Error;
    line.subcommand = subcommand;
    line.error = std::move(message);
    return line;
}

// The parser's own failure in our words: an unknown option is named as it was written.
std::string ParseError(const ParsedOptions& parsed) {
    // The parser gives unknown names without their dashes, which Dashed puts back; when there are
    // several, only the first is named.
    if (!parsed.unknown.empty()) {
        return "unrecognized option " + QuoteForMessage(Dashed(parsed.unknown.front()));
    }
    return parsed.valueError; // "missing value after '--zoom'"
}

// The options parsed from args, the specs in the same order as the parser's options.
ParsedOptions Parse(const std::vector<OptionSpec>& specs, const std::vector<std::string>& args,
                    bool positionalEndsOptions) {
    std::vector<ParserOption> options;
    for (const OptionSpec& spec : specs) {
        options.push_back(ToParser(spec));
    }
    return ParseOptions(options, args, positionalEndsOptions);
}

// The index of spec in specs (found by its last name).
std::size_t IndexOf(const std::vector<OptionSpec>& specs, const OptionSpec& spec) {
    // Specs match when their whole lists of names are equal. Without a match the result is one
    // past the last index, so a caller has to look it up with a checked access.
    for (std::size_t i = 0; i < specs.size(); ++i) {
        if (specs[i].names == spec.names) {
            return i;
        }
    }
    return specs.size();
}

// The value of a value option given once, as the parser found it; nullopt when it was not
// given. A repeated or an empty value is a usage error in *error.
std::optional<std::string> SingleValue(const ParsedOptions& parsed, std::size_t index,
                                       const OptionSpec& spec, std::string& error) {
    // nullopt stands for both "not given" and "refused", so a caller must look at error before it
    // takes the option as absent. error is written only on a refusal and has to be empty at the
    // start.
    const std::vector<std::string>& values = parsed.values.at(index);
    if (values.empty()) {
        return std::nullopt;
    }
    const std::string option = QuoteForMessage(Dashed(spec.names.back()));
    if (values.size() > 1) {
        error = "option " + option + " given more than once";
        return std::nullopt;
    }
    if (values.front().empty()) {
        error = "option " + option + " requires a " + spec.valueName + " argument";
        return std::nullopt;
    }
    return values.front();
}

// The whole text must be the number: "2x" stops before the end, "" and "+2" are no number to
// from_chars, one too large for an int sets ec, and "0" or "-1" falls below the range.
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
CommandLine ParseSubcommand(const Subcommand& subcommand, const std::vector<std::string>& all) {
    // Options and positional arguments may be mixed here, unlike in the first pass. For "--data F
    // NAME --help" the first pass stops at NAME, while this one sees both options. A general
    // option such as --zoom before the name is refused here unless the command has one itself.
    const std::vector<OptionSpec> specs = SubcommandOptions(subcommand);
    const ParsedOptions parsed = Parse(specs, all, false);
    if (!parsed.Ok()) {
        return Fail(ParseError(parsed), &subcommand);
    }
    CommandLine line;
    line.subcommand = &subcommand;
    // Help wins over a repeated value or a wrong number of arguments, which are checked further
    // down, but not over an option that the parser could not read.
    if (parsed.set.at(IndexOf(specs, kHelp))) {
        line.mode = CommandLine::Mode::Help;
        return line;
    }
    line.mode = CommandLine::Mode::Subcommand;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const OptionSpec& spec = specs[i];
        const std::string& name = spec.names.back();
        if (spec.valueName.empty()) {
            if (parsed.set[i]) {
                line.arguments.flags.insert(name);
            }
            continue;
        }
        // A fresh message for each option, so the first bad one in the order of the specs is the
        // one reported.
        std::string error;
        const std::optional<std::string> value = SingleValue(parsed, i, spec, error);
        if (!error.empty()) {
            return Fail(error, &subcommand);
        }
        // --data has a field of its own; the other values are stored under their option's name,
        // and one that was not given has no entry.
        if (value && name == "data") {
            line.arguments.dataPath = *value;
        } else if (value) {
            line.arguments.values[name] = *value;
        }
    }
    // The positional arguments after the name.
    if (!parsed.positional.empty()) {
        // The first positional argument is the command's own name and is left out.
        line.arguments.positional.assign(parsed.positional.begin() + 1, parsed.positional.end());
    }
    // The count must match exactly. With a count of 1 and the arguments "a b c", the message names
    // "b", the first one too many.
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

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    // Everything after the first argument that is no option belongs to the subcommand.
    const std::vector<OptionSpec> specs = {kHelp, kVersion, kZoom, kScreenshot, kScript, kData};
    const ParsedOptions parsed = Parse(specs, args, true);
    if (!parsed.Ok()) {
        return Fail(ParseError(parsed));
    }
    CommandLine line;
    // Help and version are answered before a command is looked for: "--help NAME" shows the
    // general help, "NAME --help" that of the command.
    if (parsed.set[0]) {
        line.mode = CommandLine::Mode::Help;
        return line;
    }
    if (parsed.set[1]) {
        line.mode = CommandLine::Mode::Version;
        return line;
    }
    if (!parsed.positional.empty()) {
        const std::string& name = parsed.positional.front();
        // The line keeps a pointer to the subcommand found, so the command table must outlive it.
        if (const Subcommand* subcommand = FindSubcommand(name)) {
            return ParseSubcommand(*subcommand, args);
        }
        return Fail("unknown command " + QuoteForMessage(name) + " (the commands are " +
                    CommandNames() + ")");
    }

    // The four calls share one message and a later refusal overwrites an earlier one: with both
    // --zoom and --data repeated, --data is reported.
    std::string error;
    const std::optional<std::string> zoom = SingleValue(parsed, 2, kZoom, error);
    const std::optional<std::string> screenshot = SingleValue(parsed, 3, kScreenshot, error);
    const std::optional<std::string> script = SingleValue(parsed, 4, kScript, error);
    const std::optional<std::string> data = SingleValue(parsed, 5, kData, error);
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
    // An empty path means that the option was not given, as SingleValue refuses an empty value;
    // the same holds for scriptPath.
    line.dataPath = data.value_or("");
    if (screenshot) {
        line.mode = CommandLine::Mode::Screenshot;
        line.screenshotPath = *screenshot;
        line.scriptPath = script.value_or("");
    }
    return line;
}

// The options stand in reading order here; OptionLines uses no positions, so this order is free of
// the one in ParseCommandLine.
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
        // Pads to the same column of 23 as OptionLines, with at least one space: a head of 5
        // characters grows to 23, one of 30 to 31.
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

// Each of the command's own options is shown in brackets, with its value name if it has one, and
// --data closes the line. --help appears only in the list of options below.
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

// The subcommand is null when the error came before a command was recognised, so the overload
// called here has to accept nullptr.
std::string TryHelpText(const CommandLine& line) {
    return TryHelpText(line.subcommand);
}

} // namespace kr::qt
