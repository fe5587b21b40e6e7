// Text from outside the program (a script's line, a file name) made safe to show in a
// one-line message on a terminal. Control characters would otherwise break the line or
// reach the terminal as escape sequences, and a huge input would give a huge message.
//
// Escaping: printable ASCII and valid UTF-8 characters stay as they are; '\' becomes "\\",
// tab, line feed and carriage return become "\t", "\n", "\r"; every other control byte
// (0x00..0x1F, 0x7F), the C1 controls U+0080..U+009F and any byte that is not part of a
// valid UTF-8 sequence become "\xNN" (two upper-case hex digits), one per byte; a character
// that shows nothing or moves the text around it (zero-width spaces and joiners, direction
// marks and overrides, the line and paragraph separators, the byte-order mark U+FEFF)
// becomes "\uXXXX", so that a reader sees it is there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kr {

// How many characters of an echoed input a message shows.
inline constexpr std::size_t kEchoLimit = 80;

// text escaped as described above, whole (for paths, which a message must name in full).
std::string EscapeForMessage(std::string_view text);

// text escaped, and cut as QuoteForMessage cuts it but without the quotes: for another
// program's message that quotes input, such as SQLite's error text, which names what a file's
// schema holds: 'aaaa... (80 of 1048576 bytes shown)'.
std::string EscapeForMessage(std::string_view text, std::size_t limit);

// text escaped and in single quotes, for echoing an input: 'button 1 2'. A text of more than
// limit characters (a UTF-8 character or an invalid byte counts one) shows its first limit
// characters, then "..." and how many of its bytes were shown: 'aaaa...' (80 of 1048576
// bytes shown).
std::string QuoteForMessage(std::string_view text, std::size_t limit = kEchoLimit);

// The same for a text of which only the start is at hand (a line too long to keep whole):
// wholeBytes is the length of the whole text, at least start.size().
std::string QuoteStartForMessage(std::string_view start, std::size_t wholeBytes,
                                 std::size_t limit = kEchoLimit);

// A count and its noun: "1 error", "3 errors", "0 errors".
std::string Plural(std::int64_t n, std::string_view one, std::string_view many);

} // namespace kr
