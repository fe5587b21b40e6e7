/*
 * Splits delimited text in memory into records, front to back, copying only fields whose doubled
 * quotes must be undone. Next gathers fields up to a line end outside quotes and fills the record;
 * a malformed spot goes through Fail, which describes it and skips the rest of its line. Position,
 * line number and line start advance together in TakeLineEnd, and fault columns depend on that.
 * StripByteOrderMark and DetectSeparator work on the bare text before a reader exists, in that
 * order; SkipCommentLines belongs before the first Next, which gives '#' no special meaning.
 */
#include "core/csv.h"

#include <array>

namespace kr {
namespace {

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// The 1-based column of byte `at` in the line that begins at `lineStart`: UTF-8
// continuation bytes (10xxxxxx) do not start a character.
std::int64_t ColumnOf(std::string_view text, std::size_t lineStart, std::size_t at) {
    // In "é;x" the semicolon is byte 2: 0xC3 counts and 0xA9 does not, so its column is 2.
    std::int64_t column = 1;
    for (std::size_t i = lineStart; i < at && i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) {
            ++column;
        }
    }
    return column;
}

// The end of the line that holds byte `from`: the first CR or LF, or the end of the text.
std::size_t LineEndFrom(std::string_view text, std::size_t from) {
    const std::size_t end = text.find_first_of("\r\n", from);
    return end == std::string_view::npos ? text.size() : end;
}

} // namespace

CsvReader::CsvReader(std::string_view text, char separator, std::size_t keptFields)
    : text_(text), separator_(separator), keptFields_(keptFields) {}

void CsvReader::SkipBlanks() {
    // When the tab is the separator, IsBlank refuses it, so empty fields between tabs are not
    // swallowed here.
    while (pos_ < text_.size() && IsBlank(text_[pos_])) {
        ++pos_;
    }
}

// The caller must already stand on a CR or LF: pos_ is not checked against the end of the text.
void CsvReader::TakeLineEnd() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
        ++pos_; // CRLF is one line end
    }
    ++pos_;
    ++line_;
    lineStart_ = pos_;
}

void CsvReader::SkipRestOfLine() {
    pos_ = LineEndFrom(text_, pos_);
    if (pos_ < text_.size()) {
        TakeLineEnd();
    }
}

void CsvReader::SkipCommentLines() {
    for (;;) {
        // Looks ahead with p, so a line with content keeps its leading blanks unread. A '#' counts
        // only as the first byte: " #x" is data.
        std::size_t p = pos_;
        while (p < text_.size() && IsBlank(text_[p])) {
            ++p;
        }
        if (p < text_.size() && IsLineEnd(text_[p])) {
            pos_ = p;
            TakeLineEnd();
        } else if (p == pos_ && p < text_.size() && text_[p] == '#') {
            SkipRestOfLine();
        } else {
            return;
        }
    }
}

// Column and line text are taken before SkipRestOfLine, which moves lineStart_. The line is a
// parameter because an unclosed quote is reported where it opened, when line_ may be further on.
CsvStep CsvReader::Fail(CsvFault& fault, std::size_t at, std::int64_t line, std::string message) {
    fault.line = line;
    fault.column = ColumnOf(text_, lineStart_, at);
    fault.message = std::move(message);
    fault.text = text_.substr(lineStart_, LineEndFrom(text_, lineStart_) - lineStart_);
    SkipRestOfLine();
    return CsvStep::Fault;
}

// End returns before the record is touched. After Fault the record holds whatever fields came
// before the bad spot, so only Record makes it usable.
CsvStep CsvReader::Next(CsvRecord& record, CsvFault& fault, const CsvFieldVisitor* pastKept) {
    // Blank lines.
    for (;;) {
        SkipBlanks();
        if (pos_ >= text_.size()) {
            return CsvStep::End;
        }
        if (!IsLineEnd(text_[pos_])) {
            break;
        }
        TakeLineEnd();
    }
    // The record starts at its line's first byte, leading blanks included.
    const std::size_t start = lineStart_;
    record.line = line_;
    record.fieldCount = 0;
    record.fields.clear();
    // The deque is not cleared: its strings are overwritten from the front, and those past this
    // count are left over from earlier records.
    std::size_t unquotedUsed = 0; // elements of record.unquoted in use
    for (;;) {
        SkipBlanks();
        std::string_view field;
        bool inScratch = false; // `field` is unquoted_, to be kept elsewhere
        if (pos_ < text_.size() && text_[pos_] == '"') {
            const std::size_t open = pos_;
            const std::int64_t openLine = line_;
            const std::size_t openLineStart = lineStart_;
            bool doubled = false; // a "" inside
            ++pos_;
            for (;;) {
                // Separators inside quotes are passed over; line ends stop the search so that
                // TakeLineEnd can count them.
                const std::size_t stop = text_.find_first_of("\"\r\n", pos_);
                if (stop == std::string_view::npos) {
                    // Report the fault where the quote was opened, not at the end of the text.
                    lineStart_ = openLineStart;
                    const CsvStep step =
                        Fail(fault, open, openLine, "a quote that is never closed");
                    pos_ = text_.size();
                    return step;
                }
                pos_ = stop;
                if (text_[pos_] == '"') {
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                        doubled = true;
                        pos_ += 2;
                        continue;
                    }
                    ++pos_; // the closing quote
                    break;
                }
                // A line end inside quotes is part of the field.
                TakeLineEnd();
            }
            const std::string_view inside = text_.substr(open + 1, pos_ - 1 - (open + 1));
            if (!doubled) {
                field = inside;
            } else {
                unquoted_.clear();
                // Quotes occur in `inside` only in pairs, so keeping the first and stepping over
                // the second turns a""b into a"b.
                for (std::size_t i = 0; i < inside.size(); ++i) {
                    unquoted_ += inside[i];
                    i += inside[i] == '"' ? 1 : 0; // the second quote of ""
                }
                field = unquoted_;
                inScratch = true;
            }
            SkipBlanks();
            if (pos_ < text_.size() && !IsLineEnd(text_[pos_]) && text_[pos_] != separator_) {
                return Fail(fault, pos_, line_, "text after a closing quote");
            }
        } else {
            const std::size_t begin = pos_;
            while (pos_ < text_.size() && !IsLineEnd(text_[pos_]) && text_[pos_] != separator_) {
                if (text_[pos_] == '"') {
                    return Fail(fault, pos_, line_, "a quote inside an unquoted field");
                }
                ++pos_;
            }
            std::size_t end = pos_;
            while (end > begin && IsBlank(text_[end - 1])) {
                --end;
            }
            field = text_.substr(begin, end - begin);
        }
        if (record.fieldCount < keptFields_) {
            if (inScratch) {
                if (unquotedUsed == record.unquoted.size()) {
                    record.unquoted.emplace_back();
                }
                // The next field with doubled quotes overwrites unquoted_, so a kept one is copied
                // and its view pointed at the copy.
                std::string& kept = record.unquoted[unquotedUsed++];
                kept.assign(field);
                field = kept;
            }
            record.fields.push_back(field);
        } else if (pastKept != nullptr) {
            (*pastKept)(field);
        }
        ++record.fieldCount;
        // A separator is followed by another field even at the end of the text: "a," gives two,
        // the second empty.
        if (pos_ < text_.size() && text_[pos_] == separator_) {
            ++pos_;
            continue;
        }
        record.text = text_.substr(start, pos_ - start);
        if (pos_ < text_.size()) {
            TakeLineEnd();
        }
        return CsvStep::Record;
    }
}

char DetectSeparator(std::string_view text) {
    // Past blank lines and leading comments, as SkipCommentLines goes.
    std::size_t p = 0;
    for (;;) {
        std::size_t q = p;
        while (q < text.size() && (text[q] == ' ' || text[q] == '\t')) {
            ++q;
        }
        if (q < text.size() && IsLineEnd(text[q])) {
            p = q + 1;
        } else if (q == p && q < text.size() && text[q] == '#') {
            // Stops on the line end itself, which the next round takes as a blank line.
            p = LineEndFrom(text, q);
        } else {
            p = q;
            break;
        }
    }
    constexpr std::array<char, 3> candidates = {'\t', ';', ','};
    std::array<std::size_t, 3> counts{};
    bool quoted = false;
    for (; p < text.size(); ++p) {
        const char c = text[p];
        // A doubled quote flips the state twice and so leaves it unchanged. Inside quotes a line
        // end does not stop the count.
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && IsLineEnd(c)) {
            break;
        } else if (!quoted) {
            for (std::size_t k = 0; k < candidates.size(); ++k) {
                counts[k] += c == candidates[k] ? 1 : 0;
            }
        }
    }
    std::size_t best = 0; // the first of the most frequent
    for (std::size_t k = 1; k < candidates.size(); ++k) {
        // Only a strictly larger count wins: "a;b,c" counts 0, 1 and 1, so ';' stays ahead of ','.
        if (counts[k] > counts[best]) {
            best = k;
        }
    }
    // With all counts at 0, best still points at the tab, so the comma is chosen here.
    return counts[best] > 0 ? candidates[best] : ',';
}

std::string_view StripByteOrderMark(std::string_view text) {
    // With the mark left in place, a '#' right after it would not be the line's first byte and the
    // comment would be read as data.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    return text;
}

} // namespace kr
