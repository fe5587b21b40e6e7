// The program's command line from any bytes: the bytes split at NUL bytes into arguments
// (each read as the program reads argv, ArgumentText) and parsed as `kestrana` parses them.
// Nothing runs: whatever the arguments, the parse ends in one of its modes, a usage error says
// what is wrong, and the help texts it would print can be made. The arguments read and the
// options parsed are the same as Qt's (QString::fromLocal8Bit, QCommandLineParser), which the
// program used before.
#include "hosts/qt/command_line.h"
#include "hosts/qt/option_parser.h"
#include "hosts/qt/tests/qt_option_oracle.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The program's main options, as command_line.cpp declares them.
const std::vector<kr::qt::ParserOption> kMainOptions = {
    {{"h", "help"}, false}, {{"V", "version"}, false}, {{"zoom"}, true},
    {{"screenshot"}, true}, {{"script"}, true},        {{"data"}, true}};

bool SameParse(const kr::qt::ParsedOptions& a, const kr::qt::ParsedOptions& b) {
    return a.unknown == b.unknown && a.valueError == b.valueError &&
           a.positional == b.positional && a.set == b.set && a.values == b.values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> raw; // argv's bytes
    std::vector<std::string> args; // as the program reads them
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            const std::string_view bytes(reinterpret_cast<const char*>(data) + start, i - start);
            raw.emplace_back(bytes);
            args.push_back(kr::qt::ArgumentText(bytes));
            if (args.back() != kr::qt::testing::QtArgumentText(bytes)) {
                std::abort(); // an argument read otherwise than Qt reads it
            }
            start = i + 1;
        }
        if (args.size() > 64) {
            break;
        }
    }
    for (const bool positionalEndsOptions : {true, false}) {
        if (!SameParse(kr::qt::ParseOptions(kMainOptions, args, positionalEndsOptions),
                       kr::qt::testing::QtParse(kMainOptions, raw, positionalEndsOptions))) {
            std::abort(); // options parsed otherwise than Qt parses them
        }
    }
    using Mode = kr::qt::CommandLine::Mode;
    const kr::qt::CommandLine line = kr::qt::ParseCommandLine(args);
    switch (line.mode) {
    case Mode::Error:
        if (line.error.empty() || kr::qt::TryHelpText(line).empty()) {
            std::abort(); // a usage error always says what is wrong
        }
        break;
    case Mode::Help:
        if ((line.subcommand != nullptr ? kr::qt::UsageText(*line.subcommand)
                                        : kr::qt::UsageText())
                .empty()) {
            std::abort();
        }
        break;
    case Mode::Subcommand:
        if (line.subcommand == nullptr) {
            std::abort();
        }
        break;
    case Mode::Screenshot:
        if (line.screenshotPath.empty()) {
            std::abort();
        }
        break;
    case Mode::Run:
    case Mode::Version:
        break;
    }
    if (line.zoom < 0 || line.zoom > kr::qt::kMaxZoom) {
        std::abort();
    }
    return 0;
}
