// The tests' arguments as Qt string lists, parsed as the program parses its own: each as UTF-8.
#pragma once

#include "hosts/qt/command_line.h"

#include <QStringList>
#include <string>
#include <vector>

namespace kr::qt::testing {

inline std::vector<std::string> Args(const QStringList& args) {
    std::vector<std::string> bytes;
    for (const QString& arg : args) {
        bytes.push_back(arg.toStdString());
    }
    return bytes;
}

inline CommandLine ParseArgs(const QStringList& args) {
    return ParseCommandLine(Args(args));
}

} // namespace kr::qt::testing
