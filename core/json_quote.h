// A text as a JSON string literal, for every JSON the program writes: the probe's lines, the
// recorded drawing calls and the exports of the views.
#pragma once

#include <string>
#include <string_view>

namespace kr {

// text as a JSON string literal, quotes included. Every character is kept, spaces included;
// '"' and '\' are escaped with a backslash, and the bytes below 0x20 or from 0x7F up as
// \u00XX (the byte read as Latin-1).
std::string JsonQuote(std::string_view text);

// The same for a UTF-8 text (the words the Qt host shows, which are not in our font's
// Latin-1): the bytes from 0x80 up are kept as they are, so the literal is that UTF-8 text.
std::string JsonQuoteUtf8(std::string_view text);

} // namespace kr
