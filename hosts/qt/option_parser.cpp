#include "hosts/qt/option_parser.h"

#include <optional>

namespace kr::qt {
namespace {

// The option named name; none when there is none.
std::optional<std::size_t> Find(const std::vector<ParserOption>& options, std::string_view name) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        for (const std::string& candidate : options[i].names) {
            if (candidate == name) {
                return i;
            }
        }
    }
    return std::nullopt;
}

// One UTF-16 unit of an argument: its text as a name (the character's UTF-8 bytes, or "?" for
// half of a surrogate pair) and where the text from it on starts.
struct Unit {
    std::string name;
    std::size_t byte;     // the character's first byte
    bool secondHalf;      // the low half of a pair: the text from it on starts with "?"
};

// The length of the UTF-8 sequence that starts with lead (in valid UTF-8).
std::size_t SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

std::vector<Unit> Units(const std::string& text) {
    std::vector<Unit> units;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        if (length == 4) {
            units.push_back({"?", at, false});
            units.push_back({"?", at, true});
        } else {
            units.push_back({text.substr(at, length), at, false});
        }
        at += length;
    }
    return units;
}

// The text of argument from unit i on.
std::string From(const std::string& argument, const std::vector<Unit>& units, std::size_t i) {
    if (i >= units.size()) {
        return {};
    }
    if (units[i].secondHalf) {
        return "?" + argument.substr(units[i].byte + 4);
    }
    return argument.substr(units[i].byte);
}

class Parser {
public:
    Parser(const std::vector<ParserOption>& options, const std::vector<std::string>& args)
        : options_(options), args_(args) {
        parsed_.set.assign(options.size(), false);
        parsed_.values.assign(options.size(), {});
    }

    ParsedOptions Run(bool positionalEndsOptions) {
        bool forcePositional = false;
        for (next_ = 0; next_ < args_.size(); ++next_) {
            const std::string& argument = args_[next_];
            if (forcePositional) {
                parsed_.positional.push_back(argument);
            } else if (argument.starts_with("--")) {
                if (argument.size() == 2) {
                    forcePositional = true;
                    continue;
                }
                const std::string name = argument.substr(2, argument.find('=', 2) - 2);
                if (Register(name)) {
                    TakeValue(name, argument);
                }
            } else if (argument.starts_with('-')) {
                if (argument.size() == 1) {
                    parsed_.positional.push_back(argument);
                    continue;
                }
                ShortOptions(argument);
            } else {
                parsed_.positional.push_back(argument);
                forcePositional = positionalEndsOptions;
            }
        }
        return std::move(parsed_);
    }

private:
    // Marks the option name as given; false, with the name listed, when it is unknown.
    bool Register(const std::string& name) {
        const std::optional<std::size_t> option = Find(options_, name);
        if (!option) {
            parsed_.unknown.push_back(name);
            return false;
        }
        parsed_.set[*option] = true;
        return true;
    }

    // The value of the known option name given in argument: after its '=', else the next
    // argument; a flag given a value is a fault.
    void TakeValue(const std::string& name, const std::string& argument) {
        const std::optional<std::size_t> option = Find(options_, name);
        if (!option) {
            return;
        }
        const std::size_t assign = argument.find('=');
        if (options_[*option].takesValue) {
            if (assign != std::string::npos) {
                parsed_.values[*option].push_back(argument.substr(assign + 1));
            } else if (next_ + 1 < args_.size()) {
                parsed_.values[*option].push_back(args_[++next_]);
            } else {
                parsed_.valueError = "missing value after '" + argument + "'";
            }
        } else if (assign != std::string::npos) {
            parsed_.valueError = "unexpected value after '" + argument.substr(0, assign) + "'";
        }
    }

    // "-abc": each unit an option; one that takes a value takes the rest of the argument.
    void ShortOptions(const std::string& argument) {
        const std::vector<Unit> units = Units(argument);
        std::string name;
        for (std::size_t i = 1; i < units.size(); ++i) {
            name = units[i].name;
            if (!Register(name)) {
                continue;
            }
            const bool assignNext = i + 1 < units.size() && units[i + 1].name == "=";
            if (options_[*Find(options_, name)].takesValue) {
                if (i + 1 < units.size()) {
                    parsed_.values[*Find(options_, name)].push_back(
                        From(argument, units, assignNext ? i + 2 : i + 1));
                    return;
                }
                break;
            }
            if (assignNext) {
                break;
            }
        }
        TakeValue(name, argument);
    }

    const std::vector<ParserOption>& options_;
    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    ParsedOptions parsed_;
};

// The length of the valid UTF-8 sequence at text[at], or 0 when the byte there starts none.
std::size_t ValidSequence(std::string_view text, std::size_t at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80; // the bounds of the second byte: no overlong, no surrogate,
    unsigned char high = 0xBF; // nothing beyond U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

ParsedOptions ParseOptions(const std::vector<ParserOption>& options,
                           const std::vector<std::string>& args, bool positionalEndsOptions) {
    return Parser(options, args).Run(positionalEndsOptions);
}

std::string ArgumentText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = ValidSequence(bytes, at);
        if (length == 0) {
            text += "\xEF\xBF\xBD";
            ++at;
        } else {
            text.append(bytes.substr(at, length));
            at += length;
        }
    }
    return text;
}

} // namespace kr::qt
