// The rules by which `kestrana` has always split its command line into options, their values
// and positional arguments (those of Qt's QCommandLineParser, which the executable no longer
// links: the windowless runs start without Qt), written without a toolkit:
//   - "--name" is a long option, "--name=VALUE" gives its value; an option with a value
//     and no '=' takes the next argument whatever it is ("Missing value" at the end);
//   - "-abc" is the one-letter options a, b and c (a letter being one UTF-16 unit of the
//     argument, as Qt counts; half of a character beyond U+FFFF is named "?");
//   - "--" ends the options, a lone "-" is positional, and everything after the first
//     positional argument is positional when positionalEndsOptions is set;
//   - the whole line is read even after a fault: every unknown option is listed, and the
//     text of the last fault of a value is kept.
// The arguments are UTF-8 as ArgumentText gives them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kr::qt {

// An option the parser knows: its names ("h", "help") and whether it takes a value.
struct ParserOption {
    std::vector<std::string> names;
    bool takesValue = false;
};

struct ParsedOptions {
    std::vector<std::string> unknown;    // the unknown option names, in order, without dashes
    std::string valueError;              // "missing value after '--zoom'"; empty for none
    std::vector<std::string> positional; // in order
    std::vector<bool> set;               // by option: given at least once
    std::vector<std::vector<std::string>> values; // by option: its values, in order

    bool Ok() const { return unknown.empty() && valueError.empty(); }
};

// Parses args (without the program's name) against options.
ParsedOptions ParseOptions(const std::vector<ParserOption>& options,
                           const std::vector<std::string>& args, bool positionalEndsOptions);

// An argument's bytes as the program reads them: UTF-8, each byte that is not part of a valid
// UTF-8 sequence (an overlong form, a surrogate, beyond U+10FFFF, cut short) replaced by
// U+FFFD, and a byte-order mark at its start dropped, as Qt's QString::fromLocal8Bit gives
// them on Linux.
std::string ArgumentText(std::string_view bytes);

} // namespace kr::qt
