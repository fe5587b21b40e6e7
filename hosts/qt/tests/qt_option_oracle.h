// What Qt's QCommandLineParser makes of a command line, in the terms of option_parser.h: the
// reference the program's own parser is compared with (tst_option_parser, fuzz/command_line).
#pragma once

#include "hosts/qt/option_parser.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace kr::qt::testing {

// args are argv's bytes, read as the program read them with Qt (QString::fromLocal8Bit).
inline ParsedOptions QtParse(const std::vector<ParserOption>& options,
                             const std::vector<std::string>& args, bool positionalEndsOptions) {
    QCommandLineParser parser;
    if (positionalEndsOptions) {
        parser.setOptionsAfterPositionalArgumentsMode(
            QCommandLineParser::ParseAsPositionalArguments);
    }
    std::vector<QCommandLineOption> declared;
    for (const ParserOption& option : options) {
        QStringList names;
        for (const std::string& name : option.names) {
            names << QString::fromStdString(name);
        }
        declared.push_back(option.takesValue ? QCommandLineOption(names, QString(), "V")
                                             : QCommandLineOption(names));
        parser.addOption(declared.back());
    }
    QStringList all{QStringLiteral("kestrana")};
    for (const std::string& arg : args) {
        all << QString::fromLocal8Bit(QByteArray(arg.data(), static_cast<qsizetype>(arg.size())));
    }
    const bool ok = parser.parse(all);
    ParsedOptions parsed;
    for (const QString& name : parser.unknownOptionNames()) {
        parsed.unknown.push_back(name.toStdString());
    }
    // errorText() is the fault of a value when there is one, else it lists the unknown names.
    std::string text = parser.errorText().toStdString();
    if (!ok && !text.starts_with("Unknown option")) {
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
        if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z') {
            text.front() = static_cast<char>(text.front() - 'A' + 'a');
        }
        parsed.valueError = text;
    }
    for (const QString& arg : parser.positionalArguments()) {
        parsed.positional.push_back(arg.toStdString());
    }
    for (const QCommandLineOption& option : declared) {
        parsed.set.push_back(parser.isSet(option));
        std::vector<std::string> values;
        for (const QString& value : parser.values(option)) {
            values.push_back(value.toStdString());
        }
        parsed.values.push_back(values);
    }
    return parsed;
}

// An argument's bytes as Qt reads them from main's argv.
inline std::string QtArgumentText(std::string_view bytes) {
    return QString::fromLocal8Bit(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))
        .toStdString();
}

} // namespace kr::qt::testing
