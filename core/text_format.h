// Text preparation shared by every view: numbers right-aligned in a minimum field, the
// 255-character limit of composed texts, the 79 characters that survive the 80-character
// zero-terminated drawing buffer, the two-character vertical labels of the bar charts and
// left padding. Pure functions on std::string; drawing is left to the callers.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kr {

// Longest composed text (the length-prefixed scratch string holds at most 255 characters).
inline constexpr std::size_t kMaxTextLength = 255;

// Longest text that reaches the screen: the drawing buffer holds 80 characters including the
// terminating zero.
inline constexpr std::size_t kTextBufferLimit = 79;

// `value` in decimal, right-aligned with leading spaces in a field of at least `width`
// characters, '-' before negative values. A number wider than the field is written in full,
// never cut: FormatNumber(5, 3) == "  5", FormatNumber(1234, 3) == "1234". A width of 0 or
// less means no fill. Every long long value is accepted, the most negative included.
std::string FormatNumber(long long value, int width);

// `text` cut to its first kMaxTextLength characters; shorter texts are returned unchanged.
std::string LimitText(std::string text);

// What of `text` survives the copy into the drawing buffer: its first kTextBufferLimit
// characters.
std::string ToTextBuffer(std::string_view text);

// The two characters of the vertical number label under a bar chart: n formatted with width 2;
// [0] is drawn at (x, y) and [1] at (x, y + 13). VerticalLabel(7) == {' ', '7'},
// VerticalLabel(38) == {'3', '8'}. For numbers outside -9..99 (never drawn by the charts) the
// label holds the first two characters of the full text.
std::array<char, 2> VerticalLabel(int n);

// `text` with spaces put in front until it is at least `minLength` characters long.
std::string PadLeft(std::string text, std::size_t minLength);

} // namespace kr
