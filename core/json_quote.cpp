#include "core/json_quote.h"

#include <cstdio>

namespace kr {

namespace {

// Bytes from 0x80 up escaped as Latin-1 characters, or kept as they are (UTF-8 text).
std::string Quote(std::string_view text, bool latin1) {
    std::string out = "\"";
    for (char ch : text) {
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (u < 0x20 || u == 0x7F || (latin1 && u >= 0x80)) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(u));
            out += buffer;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

} // namespace

std::string JsonQuote(std::string_view text) {
    return Quote(text, true);
}

std::string JsonQuoteUtf8(std::string_view text) {
    return Quote(text, false);
}

} // namespace kr
