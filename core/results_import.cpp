// The checks of a results file (see results_import.h). Sections: the texts of the messages;
// fields; the check of each line; planning; applying a plan; the fuzzing check.
#include "core/results_import.h"

#include "core/csv.h"
#include "core/draw_validation.h"
#include "core/import_report.h"
#include "core/message_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace kr {
namespace {

// --- Texts of the messages -----------------------------------------------------------------

// The date of history index `index` as the program shows it.
std::string DateText(std::int32_t index) {
    return FormatDrawDate(ComputeDrawDate(index), " ");
}

// Any real date as the program shows it, weekday included.
std::string CivilDateText(std::int32_t year, std::int32_t month, std::int32_t day) {
    return FormatDrawDate(DateOnCalendar(year, month, day), " ");
}

std::string SeparatorName(char separator) {
    // A tab is spelled out because a raw one would put a control character into the message, which
    // CheckPlan rejects in a report.
    return separator == '\t' ? "tabs" : std::string("'") + separator + "'";
}

// --- Fields --------------------------------------------------------------------------------

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
    // Empty text is not a number. WithoutLeadingZeros relies on this, since its size() - 1 would
    // wrap around for an empty text.
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// A text of AllDigits without its leading zeros; "0" for zeros only.
std::string_view WithoutLeadingZeros(std::string_view digits) {
    // For "007" the first other digit is at 2, leaving "7". For "000" the search gives npos, so
    // min picks the last position and one zero stays.
    return digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
}

// Reads `min`..`max` digits at `pos` into `value`.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t min, std::size_t max,
                std::int32_t& value) {
    // Digits beyond `max` are left unread, so the caller's test for a separator or the end of the
    // text rejects them. The callers ask for at most four digits, which keeps `value` far from
    // overflow. `pos` moves even when the result is false.
    std::size_t count = 0;
    value = 0;
    while (pos < text.size() && count < max && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    return count >= min;
}

} // namespace

// YYYY-MM-DD or M/D/YYYY.
ParsedDate ParseDate(std::string_view text) {
    ParsedDate date;
    if (text.empty()) {
        date.fault = "the date is empty";
        return date;
    }
    std::size_t pos = 0;
    bool shaped = false;
    // A dash as the fifth character selects the year-first form; everything else is tried as
    // M/D/YYYY. A text such as "24-1-5" therefore fails in the second form and gets the message
    // naming both.
    if (text.size() >= 5 && text[4] == '-') {
        // The && chain has to run left to right: each step starts where the last one left `pos`,
        // and the size test guards the character read after it. The final comparison refuses
        // trailing text, as in "2024-01-05x".
        shaped = ReadDigits(text, pos, 4, 4, date.year) && pos < text.size() &&
                 text[pos++] == '-' && ReadDigits(text, pos, 1, 2, date.month) &&
                 pos < text.size() && text[pos++] == '-' && ReadDigits(text, pos, 1, 2, date.day) &&
                 pos == text.size();
    } else {
        shaped = ReadDigits(text, pos, 1, 2, date.month) && pos < text.size() &&
                 text[pos++] == '/' && ReadDigits(text, pos, 1, 2, date.day) && pos < text.size() &&
                 text[pos++] == '/' && ReadDigits(text, pos, 4, 4, date.year) && pos == text.size();
    }
    // The tests go from shape to month to day because each needs the one before: the month length
    // and the month name are looked up only for a month in 1..12.
    if (!shaped) {
        date.fault = QuoteForMessage(text) + " is not a date: dates are YYYY-MM-DD or M/D/YYYY";
    } else if (date.month < 1 || date.month > 12) {
        date.fault = QuoteForMessage(text) + " is not a date: there is no month " +
                     std::to_string(date.month);
    } else if (date.day < 1) {
        date.fault = QuoteForMessage(text) + " is not a date: there is no day 0";
    } else if (const int length = GridMonthLength(date.year, date.month); date.day > length) {
        date.fault = QuoteForMessage(text) + " is not a date: " +
                     std::string(MonthNames[static_cast<std::size_t>(date.month)]) + " " +
                     std::to_string(date.year) + " has " + std::to_string(length) + " days";
    }
    return date;
}

namespace {

// Number j (1..5) of a line: its value, or the fault in `fault`.
int ParseNumber(std::string_view text, int j, std::string& fault) {
    // This path builds no strings, which matters as it runs for five fields on each line. "08"
    // gives 0 * 10 + 8 = 8. A value such as 39 falls through to the code below, which builds the
    // message.
    if (!text.empty() && text.size() <= 2 && AllDigits(text)) { // the common case, at once
        const int value = text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + text[1] - '0';
        if (value >= kLowestNumber && value <= kHighestNumber) {
            return value;
        }
    }
    // From here on a returned 0 goes with a text in `fault`; the caller tests the text, not the
    // value.
    const std::string name = "number " + std::to_string(j);
    if (text.empty()) {
        fault = name + " is empty";
        return 0;
    }
    if (!AllDigits(text)) {
        fault = name + ", " + QuoteForMessage(text) + ", is not a whole number";
        return 0;
    }
    // Zeros go before the length is judged, so "0038" is accepted as 38 and "000" is reported as
    // 0.
    const std::string_view digits = WithoutLeadingZeros(text);
    // More than two digits without leading zeros is at least 100, so it is out of range without
    // converting it; std::stoi would throw on a value too large for an int. Beyond nine digits the
    // field is quoted instead, which shortens a very long one.
    if (digits.size() > 2) {
        fault = name + " is " + (digits.size() > 9 ? QuoteForMessage(text) : std::string(digits)) +
                ", outside 1..38";
        return 0;
    }
    const int value = std::stoi(std::string(digits));
    if (value < kLowestNumber || value > kHighestNumber) {
        fault = name + " is " + std::to_string(value) + ", outside 1..38";
        return 0;
    }
    return value;
}

// --- The check of each line ----------------------------------------------------------------

// A line whose date is a draw day.
struct DatedLine {
    std::int32_t index = 0;
    // Names the line in messages and orders lines that share a date, so that the earliest counts
    // as the original.
    std::int64_t line = 0;
    bool valid = false; // the whole line is sound and `record` holds its numbers
    DrawRecord record;
};

// The errors of a plan: counts every one and keeps the first kMaxListedImportErrors by line,
// those of the file as a whole last and, on one line, in the order they were found. The kept
// ones are a heap whose top is the last of them, so an error later than every kept one costs
// a comparison and is never put into words; memory stays bounded whatever the file holds.
class ErrorList {
public:
    // `message` is the text, or a function making it (called only when the error is kept).
    template <class Message>
    void Add(std::int64_t line, Message&& message) {
        ++total_;
        const Key key{line == 0 ? INT64_MAX : line, sequence_++};
        if (kept_.size() == kMaxListedImportErrors) {
            if (!(key < kept_.front().key)) {
                return;
            }
            std::pop_heap(kept_.begin(), kept_.end(), Later);
            kept_.pop_back();
        }
        if constexpr (std::is_invocable_v<Message>) {
            kept_.push_back(Kept{key, ImportError{line, message()}});
        } else {
            kept_.push_back(Kept{key, ImportError{line, std::string(std::forward<Message>(message))}});
        }
        std::push_heap(kept_.begin(), kept_.end(), Later);
    }
    std::int64_t Total() const { return total_; }
    // The kept errors in order; the list is empty afterwards.
    std::vector<ImportError> Take() {
        std::sort_heap(kept_.begin(), kept_.end(), Later);
        std::vector<ImportError> listed;
        listed.reserve(kept_.size());
        for (Kept& k : kept_) {
            listed.push_back(std::move(k.error));
        }
        kept_.clear();
        return listed;
    }

private:
    struct Key {
        std::int64_t line;     // the line, INT64_MAX for the file as a whole
        std::int64_t sequence; // the order of finding
        bool operator<(const Key& other) const {
            return line != other.line ? line < other.line : sequence < other.sequence;
        }
    };
    struct Kept {
        Key key;
        ImportError error;
    };
    static bool Later(const Kept& a, const Kept& b) { return a.key < b.key; }

    std::vector<Kept> kept_; // a max-heap by key
    std::int64_t total_ = 0;
    std::int64_t sequence_ = 0;
};

// One layout holds for the whole file. Without a header `indexed` stays false, so the first field
// is then read as the date.
struct Layout {
    bool indexed = false; // index, date, five numbers (the layout WriteHistoryCsv writes)
    char separator = ',';
};

// The fields of a record that CheckLine looks at: index, date and five numbers.
constexpr std::size_t kFieldsLookedAt = 2 + kNumbersPerDraw;

// Whether `record` is a header row; `wholeNumberPastKept` tells whether a field past the
// kept ones is a whole number.
bool IsHeader(const CsvRecord& record, bool wholeNumberPastKept) {
    if (record.fields.empty() || (!record.fields[0].empty() && IsDigit(record.fields[0][0]))) {
        return false;
    }
    return !wholeNumberPastKept && std::none_of(record.fields.begin(), record.fields.end(),
                                                [](std::string_view f) { return AllDigits(f); });
}

bool NamesIndex(std::string_view field) {
    static constexpr std::string_view kIndex = "index";
    // Equal sizes are needed before std::equal, which reads as many characters from kIndex as the
    // field has. Only the field is folded to lower case, so "INDEX" and "Index" match too.
    return field.size() == kIndex.size() &&
           std::equal(field.begin(), field.end(), kIndex.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

// Checks one record; appends its errors and, when its date is a draw day, its DatedLine.
void CheckLine(const CsvRecord& record, const Layout& layout, ErrorList& errors,
               std::vector<DatedLine>& dated) {
    const std::size_t first = layout.indexed ? 2 : 1; // the field of number 1
    const std::size_t expected = first + kNumbersPerDraw;
    const std::size_t n = record.fieldCount;
    if (n != expected) {
        if (n == 1) {
            errors.Add(record.line, [&] {
                return "malformed line: one field where " +
                       std::string(layout.indexed ? "an index, a date" : "a date") +
                       " and five numbers separated by " + SeparatorName(layout.separator) +
                       " were expected: " + QuoteForMessage(record.text);
            });
        } else {
            const std::size_t numbers = n > first ? n - first : 0;
            errors.Add(record.line, [&] {
                return Plural(static_cast<std::int64_t>(numbers), "number", "numbers") +
                       (layout.indexed ? " after the index and the date" : " after the date") +
                       ", expected five: " + QuoteForMessage(record.text);
            });
        }
        return;
    }
    std::optional<std::int32_t> index;
    const std::string_view dateField = record.fields[first - 1];
    const ParsedDate date = ParseDate(dateField);
    if (!date.fault.empty()) {
        errors.Add(record.line, date.fault);
    } else {
        const DrawDayPosition position = LocateDrawDay(date.year, date.month, date.day);
        const auto dayText = [&] {
            return QuoteForMessage(dateField) + " is " +
                   CivilDateText(date.year, date.month, date.day);
        };
        if (position.index) {
            index = position.index;
        } else if (!position.before) {
            errors.Add(record.line,
                       [&] { return dayText() + ", before the first draw on " + DateText(0); });
        } else if (!position.after) {
            errors.Add(record.line,
                       [&] { return dayText() + ", after the last draw the calendar can date"; });
        } else {
            errors.Add(record.line, [&] {
                return dayText() + ", not a draw day: the nearest draws are on " +
                       DateText(*position.before) + " and " + DateText(*position.after);
            });
        }
    }
    if (layout.indexed) {
        const std::string_view indexField = record.fields[0];
        if (!AllDigits(indexField)) {
            errors.Add(record.line, [&] {
                return "index " + QuoteForMessage(indexField) + " is not a whole number";
            });
        } else if (index && WithoutLeadingZeros(indexField) != std::to_string(*index)) {
            errors.Add(record.line, [&] {
                return "index " + QuoteForMessage(indexField) + " does not match the date " +
                       DateText(*index) + ", which is index " + std::to_string(*index);
            });
        }
    }
    std::array<int, kNumbersPerDraw> numbers{};
    bool numbersOk = true;
    for (int j = 1; j <= kNumbersPerDraw; ++j) {
        std::string fault;
        numbers[static_cast<std::size_t>(j - 1)] =
            ParseNumber(record.fields[first + static_cast<std::size_t>(j - 1)], j, fault);
        if (!fault.empty()) {
            errors.Add(record.line, fault);
            numbersOk = false;
        }
    }
    if (numbersOk) {
        // Each repeated value once, at its first place.
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            const int value = numbers[k];
            const auto firstPlace = std::find(numbers.begin(), numbers.end(), value);
            const auto times = std::count(numbers.begin(), numbers.end(), value);
            if (times == 1) {
                continue;
            }
            numbersOk = false;
            if (firstPlace != numbers.begin() + static_cast<std::ptrdiff_t>(k)) {
                continue;
            }
            const auto second = std::find(firstPlace + 1, numbers.end(), value);
            errors.Add(record.line, [&] {
                return "number " + std::to_string(value) +
                       (times == 2 ? " appears twice, as number " + std::to_string(k + 1) +
                                         " and number " +
                                         std::to_string(second - numbers.begin() + 1)
                                   : " appears " + std::to_string(times) + " times");
            });
        }
    }
    if (index) {
        DatedLine entry{*index, record.line, numbersOk, {}};
        for (std::size_t j = 0; j < numbers.size(); ++j) {
            entry.record.numbers[j] = static_cast<std::uint8_t>(numbers[j]);
        }
        dated.push_back(entry);
    }
}

bool SameNumbers(DrawRecord a, DrawRecord b) {
    // The parameters are copies, so sorting leaves the stored order alone. Draws that differ only
    // in order, such as 5 13 11 27 34 and 5 11 13 27 34, count as the same.
    std::sort(a.numbers.begin(), a.numbers.end());
    std::sort(b.numbers.begin(), b.numbers.end());
    return a == b;
}

// The dates of indices first..last for a message: all of them up to six, else the first
// three and the last two around "...".
std::string DateList(std::int64_t first, std::int64_t last) {
    std::string text;
    const auto add = [&](std::int64_t i) {
        text += text.empty() ? "" : "; ";
        text += DateText(static_cast<std::int32_t>(i));
    };
    // A difference below 6 is at most six dates: 10..15 is listed in full, while 10..16 becomes
    // 10, 11, 12, "...", 15, 16. A gap of thousands of draws thus stays a short message.
    if (last - first < 6) {
        for (std::int64_t i = first; i <= last; ++i) {
            add(i);
        }
    } else {
        for (std::int64_t i = first; i < first + 3; ++i) {
            add(i);
        }
        text += "; ...";
        add(last - 1);
        add(last);
    }
    return text;
}

// The first line holding a NUL byte, as an error; none for a text without one.
std::optional<ImportError> NulByte(std::string_view text) {
    const void* nul = std::memchr(text.data(), 0, text.size());
    if (nul == nullptr) {
        return std::nullopt;
    }
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
    std::int64_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i) {
        // A line ends at a line feed or at a carriage return without one behind it, so CR LF
        // counts once, at the line feed. In "a\r\nb" followed by a NUL, the line becomes 2 and
        // lineStart 3, and the NUL is in column 2.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the column is
    // in characters, not bytes.
    const std::int64_t column =
        1 + std::count_if(text.begin() + static_cast<std::ptrdiff_t>(lineStart),
                          text.begin() + static_cast<std::ptrdiff_t>(at),
                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; });
    return ImportError{line, "a NUL byte in column " + std::to_string(column) +
                                 ": this is not a text file"};
}

} // namespace

// --- Planning ------------------------------------------------------------------------------
// Three phases: reading the file into dated lines (each line checked on its own), comparing
// those with the history (dates twice, unchanged and differing draws, additions and what is
// missing between them), and making the plan from the comparison.

namespace {

// What reading the file leaves for the comparison.
struct ReadLines {
    std::vector<DatedLine> dated; // the lines whose date is a draw day, in file order
    bool anyDraws = false;        // a record or a malformed line after the header
    bool header = false;          // the file has a header row
    bool stopped = false;         // the progress callback stopped the reading
};

// Records read between two calls of the progress callback: a few milliseconds of reading.
constexpr std::int64_t kRecordsPerProgress = 4096;

// Reads the file's lines and checks each on its own; the file-level faults (UTF-16, a NUL
// byte, no draws) end the reading with nothing dated. `progress` (when given) hears of the
// reading every kRecordsPerProgress records and at its end, and may stop it.
ReadLines ReadImportLines(std::string_view bytes, ErrorList& errors,
                          const ImportProgress* progress) {
    ReadLines read;
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        errors.Add(0, "the file is UTF-16 text (it begins with a UTF-16 byte-order mark): "
                      "save it as UTF-8");
        return read;
    }
    if (std::optional<ImportError> nul = NulByte(bytes)) {
        errors.Add(nul->line, std::move(nul->message));
        return read;
    }

    const std::string_view text = StripByteOrderMark(bytes);
    Layout layout;
    layout.separator = DetectSeparator(text);
    CsvReader reader(text, layout.separator, kFieldsLookedAt);
    reader.SkipCommentLines();

    CsvRecord record;
    CsvFault fault;
    bool first = true;
    // Only the first record may be a header, which no field of may be a whole number.
    bool wholeNumberPastKept = false;
    const CsvFieldVisitor findWholeNumber = [&](std::string_view field) {
        wholeNumberPastKept = wholeNumberPastKept || AllDigits(field);
    };
    std::int64_t steps = 0;
    for (CsvStep step; (step = reader.Next(record, fault, first ? &findWholeNumber : nullptr)) !=
                       CsvStep::End;) {
        if (progress != nullptr && ++steps % kRecordsPerProgress == 0 &&
            !(*progress)(reader.Offset(), text.size())) {
            read.stopped = true;
            return read;
        }
        if (step == CsvStep::Fault) {
            errors.Add(fault.line, [&] {
                return "malformed line: " + fault.message + " in column " +
                       std::to_string(fault.column) + ": " + QuoteForMessage(fault.text);
            });
            read.anyDraws = true;
            first = false;
            continue;
        }
        if (first && IsHeader(record, wholeNumberPastKept)) {
            read.header = true;
            layout.indexed = NamesIndex(record.fields[0]);
            first = false;
            continue;
        }
        first = false;
        read.anyDraws = true;
        CheckLine(record, layout, errors, read.dated);
    }
    if (!read.anyDraws) {
        errors.Add(0, read.header ? "the file holds no draws, only a header"
                                  : "the file holds no draws");
    }
    read.stopped = progress != nullptr && !(*progress)(text.size(), text.size());
    return read;
}

// The file's draws against the history.
struct Comparison {
    std::int64_t unchanged = 0;
    std::vector<DrawChange> differing; // stored draws the file gives other numbers for
    std::vector<DrawChange> additions; // sound draws after the newest, within the cap
};

// Compares the dated lines with `history`: sorts them by index, and adds to `errors` each
// date given twice, each run of missing draws and the draws past kMaxHistoryLength. One walk
// over the sorted lines: a date's first line is remembered where its run begins.
Comparison CompareWithHistory(std::vector<DatedLine>& dated, std::span<const DrawRecord> history,
                              ErrorList& errors) {
    std::sort(dated.begin(), dated.end(), [](const DatedLine& a, const DatedLine& b) {
        return a.index != b.index ? a.index < b.index : a.line < b.line;
    });
    Comparison comparison;
    const auto base = static_cast<std::int64_t>(history.size());
    const auto limit = static_cast<std::int64_t>(kMaxHistoryLength);
    comparison.additions.reserve(static_cast<std::size_t>(
        std::count_if(dated.begin(), dated.end(), [&](const DatedLine& entry) {
            return entry.valid && entry.index >= base && entry.index < limit;
        })));
    std::int64_t expected = base; // the next index an addition must have
    std::int64_t overLimit = 0;
    std::optional<DatedLine> firstOverLimit;
    std::int64_t firstLineOfDate = 0; // the first line of the current run of one date
    for (std::size_t k = 0; k < dated.size(); ++k) {
        const DatedLine& entry = dated[k];
        if (k > 0 && dated[k - 1].index == entry.index) {
            errors.Add(entry.line, [&] {
                return "the date " + DateText(entry.index) + " is also on line " +
                       std::to_string(firstLineOfDate);
            });
            continue;
        }
        firstLineOfDate = entry.line;
        const std::int64_t i = entry.index;
        if (i < base) {
            const DrawRecord& stored = history[static_cast<std::size_t>(i)];
            if (!entry.valid) {
                continue;
            }
            if (SameNumbers(stored, entry.record)) {
                ++comparison.unchanged;
            } else {
                comparison.differing.push_back(DrawChange{entry.index, ComputeDrawDate(entry.index),
                                                          stored, entry.record, entry.line});
            }
            continue;
        }
        if (i > expected) {
            errors.Add(entry.line, [&] {
                const std::string where =
                    expected == 0
                        ? "before " + DateText(entry.index)
                        : "between " +
                              std::string(expected == base ? "the newest stored draw, " : "") +
                              DateText(static_cast<std::int32_t>(expected - 1)) +
                              (expected == base ? ", and " : " and ") + DateText(entry.index);
                return Plural(i - expected, "draw", "draws") + " missing " + where + ": " +
                       DateList(expected, i - 1);
            });
        }
        expected = i + 1;
        if (i >= limit) {
            ++overLimit;
            if (!firstOverLimit) {
                firstOverLimit = entry;
            }
        } else if (entry.valid) {
            comparison.additions.push_back(DrawChange{entry.index, ComputeDrawDate(entry.index),
                                                      std::nullopt, entry.record, entry.line});
        }
    }
    if (firstOverLimit) {
        errors.Add(firstOverLimit->line, [&] {
            return DateText(firstOverLimit->index) + " would be draw " +
                   std::to_string(static_cast<std::int64_t>(firstOverLimit->index) + 1) +
                   ", past the " + std::to_string(kMaxHistoryLength) +
                   " draws the history can hold (" + Plural(overLimit, "draw", "draws") +
                   " of the file " + (overLimit == 1 ? "does" : "do") + " not fit)";
        });
    }
    return comparison;
}

// Fills `plan` from the comparison: with no error, the additions and (when corrections are
// asked for) the corrections become its changes; the differing draws left alone are its
// conflicts; the errors are listed and counted.
void MakePlan(Comparison comparison, ErrorList& errors, ImportOptions options, ImportPlan& plan) {
    plan.counts.unchanged = comparison.unchanged;
    plan.counts.conflicts = static_cast<std::int64_t>(comparison.differing.size());
    if (errors.Total() == 0) {
        plan.counts.added = static_cast<std::int64_t>(comparison.additions.size());
        if (options.correct && !comparison.differing.empty()) {
            plan.counts.corrected = plan.counts.conflicts;
            plan.counts.conflicts = 0;
            plan.changes = std::move(comparison.differing);
            plan.changes.insert(plan.changes.end(),
                                std::make_move_iterator(comparison.additions.begin()),
                                std::make_move_iterator(comparison.additions.end()));
        } else {
            plan.conflicts = std::move(comparison.differing);
            plan.changes = std::move(comparison.additions);
        }
    } else {
        plan.conflicts = std::move(comparison.differing);
    }
    plan.counts.errors = errors.Total();
    plan.errors = errors.Take();
}

} // namespace

namespace {

std::optional<ImportPlan> MakeImportPlan(std::string_view bytes, std::string_view fileName,
                                         std::span<const DrawRecord> history,
                                         ImportOptions options, const ImportProgress* progress) {
    ImportPlan plan;
    plan.fileName = std::string(fileName);
    plan.baseLength = history.size();
    ErrorList errors;
    ReadLines read = ReadImportLines(bytes, errors, progress);
    if (read.stopped) {
        return std::nullopt;
    }
    MakePlan(read.anyDraws ? CompareWithHistory(read.dated, history, errors) : Comparison{}, errors,
             options, plan);
    return plan;
}

} // namespace

ImportPlan PlanImport(std::string_view bytes, std::string_view fileName,
                      std::span<const DrawRecord> history, ImportOptions options) {
    return *MakeImportPlan(bytes, fileName, history, options, nullptr);
}

std::optional<ImportPlan> PlanImport(std::string_view bytes, std::string_view fileName,
                                     std::span<const DrawRecord> history, ImportOptions options,
                                     const ImportProgress& progress) {
    return MakeImportPlan(bytes, fileName, history, options, progress ? &progress : nullptr);
}

// --- Applying a plan -----------------------------------------------------------------------

Status ApplyImportPlan(const ImportPlan& plan, DrawStore& store) {
    const std::string name = EscapeForMessage(plan.fileName) + ": ";
    if (!plan.Ok()) {
        return Status::Failure(name + Plural(plan.counts.errors, "error", "errors") +
                               "; nothing is imported");
    }
    // Additions are meant to follow the newest draw of the history planned against. With another
    // length their indices would no longer fit, so the file must be planned again.
    if (static_cast<std::size_t>(store.DrawCount()) != plan.baseLength) {
        return Status::Failure(name + "the history holds " + std::to_string(store.DrawCount()) +
                               " draws, the file was checked against " +
                               std::to_string(plan.baseLength) + "; nothing is imported");
    }
    // Changes go into a copy that replaces the store only after all have succeeded. A failure
    // halfway returns early and leaves the caller's store as it was.
    DrawStore result = store;
    for (const DrawChange& change : plan.changes) {
        Status applied;
        if (change.stored) {
            // The range is tested before the history is indexed. The comparison catches a history
            // of the same length in which this draw has been changed since.
            const bool current =
                change.index >= 0 && change.index < result.DrawCount() &&
                result.History()[static_cast<std::size_t>(change.index)] == *change.stored;
            applied = current ? result.Correct(change.index, change.imported)
                              : Status::Failure("history index " + std::to_string(change.index) +
                                                ": not the draw the file was checked against");
        } else {
            // Append takes no index, so the position is checked here: the draw goes in only if its
            // index is the current count.
            applied = change.index == result.DrawCount()
                          ? result.Append(change.imported)
                          : Status::Failure("history index " + std::to_string(change.index) +
                                            ": not the next draw");
        }
        if (!applied) {
            return applied.WithContext(name + "line " + std::to_string(change.line) + ": ");
        }
    }
    store = std::move(result);
    return {};
}

// --- The fuzzing check ---------------------------------------------------------------------

namespace {

Status CheckPlan(std::string_view bytes, std::span<const DrawRecord> history,
                 ImportOptions options) {
    const std::string where = std::string(history.empty() ? "empty history" : "shipped history") +
                              (options.correct ? ", correcting: " : ": ");
    // Each failure names the history and option in use, as the same bytes are checked under
    // several.
    const auto broken = [&](const std::string& rule) { return Status::Failure(where + rule); };
    const ImportPlan plan = PlanImport(bytes, "fuzz.csv", history, options);
    const ImportCounts& c = plan.counts;
    if (plan.baseLength != history.size()) {
        return broken("baseLength is not the history's length");
    }
    // No errors and an empty list must go together, and the count may exceed the list only
    // upwards, through the cap.
    if ((c.errors == 0) != plan.errors.empty() ||
        c.errors < static_cast<std::int64_t>(plan.errors.size()) ||
        plan.errors.size() > kMaxListedImportErrors) {
        return broken("the error count does not match the listed errors");
    }
    if (c.errors > 0 && (!plan.changes.empty() || c.added != 0 || c.corrected != 0)) {
        return broken("a plan with errors has changes");
    }
    if (c.added + c.corrected != static_cast<std::int64_t>(plan.changes.size()) ||
        c.conflicts != static_cast<std::int64_t>(plan.conflicts.size())) {
        return broken("the counts do not match the changes and conflicts");
    }
    // The index the next addition must have; it advances with each one seen. `previous` starts at
    // -1 so that index 0 is allowed.
    std::int64_t nextAddition = static_cast<std::int64_t>(history.size());
    std::int64_t previous = -1;
    for (const DrawChange& change : plan.changes) {
        if (Status record = ValidateRecord(change.imported); !record) {
            return broken("change of index " + std::to_string(change.index) + ": " +
                          record.Message());
        }
        if (change.index <= previous) {
            return broken("the changes are not in index order");
        }
        previous = change.index;
        if (change.stored) {
            // The index is at least 0 here because of the order check above, so only the upper end
            // is tested before reading the history.
            if (change.index >= static_cast<std::int64_t>(history.size()) ||
                history[static_cast<std::size_t>(change.index)] != *change.stored) {
                return broken("a correction names a stored draw that is not stored");
            }
        } else if (change.index != nextAddition++) {
            return broken("the additions do not follow the newest draw");
        }
    }
    if (nextAddition > static_cast<std::int64_t>(kMaxHistoryLength)) {
        return broken("the additions grow the history past kMaxHistoryLength");
    }
    const std::string report = FormatImportReport(plan);
    if (report.empty() || report.back() != '\n') {
        return broken("the report does not end a line");
    }
    for (char ch : report) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b < 0x20 && ch != '\n') || b == 0x7F) {
            return broken("the report holds a raw control character");
        }
    }
    DrawStore store{DrawHistory(history.begin(), history.end())};
    const Status applied = ApplyImportPlan(plan, store);
    // The two must agree both ways: a plan with errors has to be refused, and a plan without them
    // has to go in completely.
    if (applied.Ok() != plan.Ok()) {
        return broken("applying the plan: " + (applied.Ok()
                                                   ? std::string("a plan with errors applied")
                                                   : applied.Message()));
    }
    if (!applied.Ok()) {
        return {};
    }
    if (Status valid = ValidateHistory(store.History()); !valid) {
        return broken("the applied plan leaves a faulty history: " + valid.Message());
    }
    // Importing the same file into the result must leave nothing to do. Conflicts that were left
    // alone turn up again, but they are not changes.
    const ImportPlan again = PlanImport(bytes, "fuzz.csv", store.History(), options);
    if (!again.Ok() || !again.changes.empty()) {
        return broken("the same file imported again is not unchanged");
    }
    return {};
}

} // namespace

Status CheckImportOfBytes(std::string_view bytes) {
    const std::span<const DrawRecord> shipped = ShippedHistory();
    // The shipped history exercises unchanged draws, conflicts and corrections; the empty one
    // makes each dated draw an addition. With both values of the option that is four runs, and the
    // first failure is returned.
    for (const std::span<const DrawRecord> history : {shipped, shipped.first(0)}) {
        for (const bool correct : {false, true}) {
            if (Status checked = CheckPlan(bytes, history, ImportOptions{correct}); !checked) {
                return checked;
            }
        }
    }
    return {};
}

} // namespace kr
