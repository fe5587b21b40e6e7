// The program's command line from any bytes: the bytes split at NUL bytes into arguments
// (each taken as UTF-8, as the program takes its arguments) and parsed as `kestrana` parses
// them. Nothing runs: whatever the arguments, the parse ends in one of its modes, a usage
// error says what is wrong, and the help texts it would print can be made.
#include "hosts/qt/command_line.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList args;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            args.append(QString::fromUtf8(reinterpret_cast<const char*>(data) + start,
                                          static_cast<qsizetype>(i - start)));
            start = i + 1;
        }
        if (args.size() > 64) {
            break;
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
