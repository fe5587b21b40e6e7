/*
 * Prepares numbers and texts for the views. VerticalLabel builds on FormatNumber, which leaves its
 * fill to PadLeft.
 */
#include "core/text_format.h"

#include <charconv>

namespace kr {

std::string FormatNumber(long long value, int width) {
    // 20 characters hold every long long, sign included.
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    std::string text(digits.data(), result.ptr);
    if (width > 0) {
        // The cast is sound only after the width > 0 test; a negative width would turn into a huge
        // minimum length.
        return PadLeft(std::move(text), static_cast<std::size_t>(width));
    }
    return text;
}

std::string LimitText(std::string text) {
    if (text.size() > kMaxTextLength) {
        text.resize(kMaxTextLength);
    }
    return text;
}

std::string ToTextBuffer(std::string_view text) {
    return std::string(text.substr(0, kTextBufferLimit));
}

std::array<char, 2> VerticalLabel(int n) {
    const std::string text = FormatNumber(n, 2);
    // Width 2 keeps both indexes valid: 0 gives a space and '0'.
    return {text[0], text[1]};
}

std::string PadLeft(std::string text, std::size_t minLength) {
    if (text.size() < minLength) {
        text.insert(0, minLength - text.size(), ' ');
    }
    return text;
}

} // namespace kr
