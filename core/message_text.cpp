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

constexpr char kHex[] = "0123456789ABCDEF";

void AppendHexByte(std::string& out, std::uint8_t b) {
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
}

// Characters that print nothing a reader can see, or that move or break the text around them:
// zero-width spaces and joiners, the direction marks, embeddings, overrides and isolates, the
// line and paragraph separators, the word joiner and invisible operators, and the zero-width
// no-break space, which is also the byte-order mark.
bool IsInvisible(std::uint32_t cp) {
    return (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x2064) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

// "\uXXXX" of a code point below U+10000.
void AppendCodePoint(std::string& out, std::uint32_t cp) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += kHex[(cp >> shift) & 0x0Fu];
    }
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
    } else if (IsInvisible(cp)) {
        AppendCodePoint(out, cp);
    } else {
        out.append(text.substr(0, length));
    }
    return length;
}

// open, then the first limit characters of start escaped, then close; when that is not the
// whole text of wholeBytes, "..." before close and a note of how many bytes were shown.
std::string EscapedCut(std::string out, std::string_view start, std::size_t wholeBytes,
                       std::size_t limit, std::string_view close) {
    std::size_t i = 0;
    std::size_t shown = 0;
    while (i < start.size() && shown < limit) {
        i += AppendCharacter(out, start.substr(i));
        ++shown;
    }
    if (i < wholeBytes) {
        out += "...";
        out += close;
        out += " (" + std::to_string(i) + " of " + std::to_string(wholeBytes) + " bytes shown)";
    } else {
        out += close;
    }
    return out;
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

std::string EscapeForMessage(std::string_view text, std::size_t limit) {
    return EscapedCut("", text, text.size(), limit, "");
}

std::string QuoteForMessage(std::string_view text, std::size_t limit) {
    return QuoteStartForMessage(text, text.size(), limit);
}

std::string QuoteStartForMessage(std::string_view start, std::size_t wholeBytes,
                                 std::size_t limit) {
    return EscapedCut("'", start, wholeBytes, limit, "'");
}

std::string Plural(std::int64_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

} // namespace kr
