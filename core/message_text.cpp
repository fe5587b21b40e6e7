#include "core/message_text.h"

#include <cstdint>

namespace kr {

namespace {

// The length of the valid UTF-8 sequence at the start of text (2..4), or 0 when the first
// byte does not begin one. Overlong forms, surrogates and code points above U+10FFFF are
// not valid. cp receives the code point.
std::size_t Utf8Sequence(std::string_view text, std::uint32_t& cp) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
        cp = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) {
            return 0;
        }
        cp = (cp << 6) | (byte(i) & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return length;
}

void AppendHexByte(std::string& out, std::uint8_t b) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
}

// Appends the escaped form of the character at the start of text; returns how many bytes of
// text it took (at least 1).
std::size_t AppendCharacter(std::string& out, std::string_view text) {
    const auto b = static_cast<std::uint8_t>(text[0]);
    if (b >= 0x20 && b < 0x7F) {
        if (b == '\\') {
            out += "\\\\";
        } else {
            out += static_cast<char>(b);
        }
        return 1;
    }
    switch (b) {
    case '\t':
        out += "\\t";
        return 1;
    case '\n':
        out += "\\n";
        return 1;
    case '\r':
        out += "\\r";
        return 1;
    default:
        break;
    }
    std::uint32_t cp = 0;
    const std::size_t length = b >= 0x80 ? Utf8Sequence(text, cp) : 0;
    if (length == 0) {
        AppendHexByte(out, b);
        return 1;
    }
    if (cp <= 0x9F) { // a C1 control, written as its two bytes
        for (std::size_t i = 0; i < length; ++i) {
            AppendHexByte(out, static_cast<std::uint8_t>(text[i]));
        }
    } else {
        out.append(text.substr(0, length));
    }
    return length;
}

} // namespace

std::string EscapeForMessage(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        i += AppendCharacter(out, text.substr(i));
    }
    return out;
}

std::string QuoteForMessage(std::string_view text, std::size_t limit) {
    return QuoteStartForMessage(text, text.size(), limit);
}

std::string QuoteStartForMessage(std::string_view start, std::size_t wholeBytes,
                                 std::size_t limit) {
    std::string out = "'";
    std::size_t i = 0;
    std::size_t shown = 0;
    while (i < start.size() && shown < limit) {
        i += AppendCharacter(out, start.substr(i));
        ++shown;
    }
    if (i < wholeBytes) {
        out += "...' (" + std::to_string(i) + " of " + std::to_string(wholeBytes) + " bytes shown)";
    } else {
        out += "'";
    }
    return out;
}

std::string Plural(std::int64_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

} // namespace kr
