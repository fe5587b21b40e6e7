// A reader of delimited text for the files of draws the program imports: RFC 4180 records
// with a separator of the file's own (comma, semicolon or tab), quoted fields with "" for a
// quote inside quotes, LF, CRLF or lone CR line ends, blank lines skipped, and line numbers
// as an editor counts them. It reads from memory and keeps no state beyond its position;
// what the fields mean is left to the caller (core/results_import.h).
//
// Why a reader of our own. Debian offers two CSV libraries. libcsv (libcsv-dev 3.0.3) is a
// callback parser that reports neither line nor column: its strict mode stops with one
// generic text ("error parsing data while strict checking enabled") and a count of bytes
// taken, and after such a stop csv_fini still hands the half-read row to the callbacks, so
// every error message of an import would be rebuilt around it byte by byte anyway. The
// fast C++ CSV parser (libfccp-dev, a 2016 snapshot) fixes the column count and the
// separator at compile time, reports faults as exceptions with texts of its own and reads
// through a line reader of its own. Neither sniffs the separator nor knows leading comment
// lines. The grammar we need is the few dozen lines below, which tests and a fuzzer can
// cover whole, and the program gains no run-time dependency.
//
// Spaces around a field (and tabs, unless the tab is the separator) are not part of it; the
// text between quotes is kept exactly, separators and line ends included, so a record may
// span lines. A quote inside an unquoted field, text after a closing quote and a quote never
// closed are faults: the reader reports the fault with its line and column and goes on at
// the next line.
//
// Memory: a record keeps views of its fields, not copies. A field is a view into the input,
// except a quoted field holding "", whose text without the doubled quotes is kept in the
// record. A reader keeps at most `keptFields` fields of a record and counts the rest, which
// it hands one at a time to a visitor when asked; so a line of millions of separators costs
// a few counters, not a string per field.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kr {

// One record of the input. Its views stay valid until the next step of the reader that
// filled it, and as long as the input.
struct CsvRecord {
    std::int64_t line = 0;       // 1-based line on which the record starts
    std::size_t fieldCount = 0;  // every field of the record
    // The first min(fieldCount, keptFields) fields in order, quotes removed, "" read as one
    // quote.
    std::vector<std::string_view> fields;
    std::string_view text;       // the record as it stands in the input, without line end

    // The text of the kept fields that held "", which is not in the input as it is read.
    // Elements of a deque stay where they are as it grows, so the views into them hold.
    std::deque<std::string> unquoted;
};

// A record that could not be read.
struct CsvFault {
    std::int64_t line = 0;   // 1-based line of the fault
    std::int64_t column = 0; // 1-based column; a UTF-8 character counts one
    std::string message;     // what is wrong: "a quote inside an unquoted field"
    std::string_view text;   // the input line of the fault, without line end
};

enum class CsvStep { Record, Fault, End };

// Given each field of a record past the kept ones, in order; the view holds only during
// the call.
using CsvFieldVisitor = std::function<void(std::string_view field)>;

inline constexpr std::size_t kAllCsvFields = std::numeric_limits<std::size_t>::max();

class CsvReader {
public:
    // `text` must outlive the reader and every record it gives. `separator` is the byte
    // between fields (',', ';' or '\t'; anything but a quote, CR or LF). A record keeps its
    // first `keptFields` fields.
    CsvReader(std::string_view text, char separator, std::size_t keptFields = kAllCsvFields);

    // Skips lines that are blank or begin with '#', from the current position on: for the
    // comment lines a file may open with.
    void SkipCommentLines();

    // Reads the next record into `record` (Record), or describes the next malformed one in
    // `fault` (Fault), or reports the end of the input (End). Blank lines (nothing, or only
    // spaces and tabs) are skipped but counted. The fields past the kept ones go to
    // `pastKept` when one is given.
    CsvStep Next(CsvRecord& record, CsvFault& fault, const CsvFieldVisitor* pastKept = nullptr);

    // The bytes of the input read so far.
    std::size_t Offset() const { return pos_; }

private:
    bool IsBlank(char c) const { return c == ' ' || (c == '\t' && separator_ != '\t'); }
    void SkipBlanks();
    // At a line end (CR, LF or CRLF): steps over it and counts the line.
    void TakeLineEnd();
    // From a fault to the start of the next line.
    void SkipRestOfLine();
    CsvStep Fail(CsvFault& fault, std::size_t at, std::int64_t line, std::string message);

    std::string_view text_;
    char separator_;
    std::size_t keptFields_;
    std::string unquoted_; // a quoted field with "" while it is read
    std::size_t pos_ = 0;
    std::int64_t line_ = 1;
    std::size_t lineStart_ = 0; // where the current physical line begins
};

// The separator of a file: of ',', ';' and tab, the one found most often outside quotes on
// the first line that is neither blank nor a '#' comment; ',' when none is found there. A
// tie goes to tab, then ';', then ','.
char DetectSeparator(std::string_view text);

// `text` without a leading UTF-8 byte-order mark (EF BB BF).
std::string_view StripByteOrderMark(std::string_view text);

} // namespace kr
