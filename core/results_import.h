// Import of official results: the checks of a file of draws and its comparison with the
// current history, with no file opened and nothing stored. PlanImport takes the file's bytes
// and name and the history and returns an ImportPlan: the changes to make (new draws after
// the newest one, corrections when they are asked for), the conflicts left alone, the
// counts and every error with its line. A plan with any error makes no change at all. The
// caller reads the file and, for a plan without errors, applies `changes` to its store in one
// transaction; ApplyImportPlan does that for the in-memory DrawStore. The plan as terminal
// text is core/import_report.h; the history as a file this reader reads back is
// core/history_csv.h.
//
// The file (a reader of our own, core/csv.h, says why it is ours):
//   - UTF-8 text, with or without a byte-order mark; LF, CRLF or CR line ends; blank lines
//     are skipped, lines are counted from 1 as an editor counts them.
//   - Fields separated by ',', ';' or tab, one of them throughout the file (DetectSeparator);
//     a field may be quoted as in RFC 4180, with "" for a quote inside the quotes.
//   - Lines beginning with '#' at the start of the file are comments. Then an optional header
//     row: the first record is a header when its first field does not begin with a digit and
//     none of its fields is a whole number. A header whose first field is "index" (in any
//     case) announces the layout WriteHistoryCsv writes: index, date, five numbers, where
//     the index must be the date's history index. Otherwise every line is a date and five
//     numbers.
//   - Dates are YYYY-MM-DD or M/D/YYYY (month and day of one or two digits, the year of four),
//     and must be draw days of the schedule (core/draw_calendar.h).
//   - Numbers are whole numbers 1..38, five distinct ones a line, in any order.
//
// Against the history (index 0 = the first draw, `baseLength` draws):
//   - a date of a stored draw with the same five numbers (as a set) is unchanged;
//   - with other numbers it is a conflict, left alone, unless corrections are asked for
//     (ImportOptions::correct): then it is a correction;
//   - a date after the newest draw is an addition. The additions must follow the newest draw
//     without a gap (a draw missing in between is an error naming the missing dates) and
//     keep the history within kMaxHistoryLength draws.
//
// Errors, one per fault, each with its line: a malformed line (a bad quote, not a date and
// five numbers), a number that is empty, not a whole number, outside 1..38 or repeated, a
// date that is not a date, falls on no draw day (the error names the nearest draws) or
// comes twice (the error names the other line), missing draws, a history that would grow too
// long, a file with no draws, a file that is not text. Echoed input is quoted, its control
// characters escaped and long echoes cut; messages name dates as the program shows them
// ("Friday February 28, 1997").
#pragma once

#include "core/draw_calendar.h"
#include "core/draw_store.h"
#include "core/status.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kr {

// A date as the results files write it, YYYY-MM-DD or M/D/YYYY (month and day of one or two
// digits, the year of four), read as a day of the calendar; a text that is no such date has a
// fault, one line that quotes it and says why ("'2/30/1997' is not a date: February 1997 has
// 29 days"). Whether a draw falls on it is LocateDrawDay's question (core/draw_calendar.h).
struct ParsedDate {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::string fault; // empty for a real date
};

ParsedDate ParseDate(std::string_view text);

// A plan lists at most this many errors; ImportCounts::errors counts them all.
inline constexpr std::size_t kMaxListedImportErrors = 1000;

struct ImportOptions {
    bool correct = false; // conflicts become corrections
};

// One fault of the file.
struct ImportError {
    std::int64_t line = 0; // 1-based line of the file; 0 for the file as a whole
    std::string message;   // what is wrong, without file name or line:
                           // "number 3 is 39, outside 1..38"
};

// One draw of the file that differs from the history: an addition, a correction or a
// conflict left alone.
struct DrawChange {
    std::int32_t index = 0;           // history index
    DrawDate date;                    // ComputeDrawDate(index)
    std::optional<DrawRecord> stored; // the stored draw; none for an addition
    DrawRecord imported;              // the file's numbers in the file's order: five
                                      // distinct numbers in 1..38
    std::int64_t line = 0;            // the file's line
};

struct ImportCounts {
    std::int64_t unchanged = 0; // draws of the file equal to the stored ones
    std::int64_t added = 0;     // additions in the plan (0 when there is an error)
    std::int64_t corrected = 0; // corrections in the plan (0 when there is an error)
    std::int64_t conflicts = 0; // differing stored draws left alone
    std::int64_t errors = 0;    // every error, listed or not
};

struct ImportPlan {
    std::string fileName;       // as given, for the messages
    std::size_t baseLength = 0; // the length of the history the plan was made against
    // What to change, index ascending: corrections (stored set) of indices below baseLength,
    // then additions (stored empty) of indices baseLength, baseLength + 1, ... Empty when
    // there is any error.
    std::vector<DrawChange> changes;
    // Stored draws the file gives other numbers for, left alone, index ascending.
    std::vector<DrawChange> conflicts;
    // The errors by line, those of the file as a whole last; at most kMaxListedImportErrors.
    std::vector<ImportError> errors;
    ImportCounts counts;

    bool Ok() const { return counts.errors == 0; }
};

// Checks `bytes`, the content of the file `fileName`, and compares its draws with `history`.
// Any input is accepted: whatever the bytes, the result is a plan, and no number outside
// 1..38 and no repeated number reaches its changes.
ImportPlan PlanImport(std::string_view bytes, std::string_view fileName,
                      std::span<const DrawRecord> history, ImportOptions options = {});

// How far a plan has come, for a caller that shows it: called now and then, from the thread
// making the plan, with the bytes of the file read so far and the file's size (the two equal
// once the reading is done, before the comparison with the history). Returning false stops
// the planning.
using ImportProgress = std::function<bool(std::size_t done, std::size_t total)>;

// PlanImport that tells `progress` how far it has come; none when `progress` stopped it.
std::optional<ImportPlan> PlanImport(std::string_view bytes, std::string_view fileName,
                                     std::span<const DrawRecord> history, ImportOptions options,
                                     const ImportProgress& progress);

// Applies a plan without errors to `store`, all or nothing: a plan with errors, a store
// whose length is not the plan's baseLength, or a change the store refuses leaves the store
// unchanged and gives the failure.
Status ApplyImportPlan(const ImportPlan& plan, DrawStore& store);

// For fuzzing: plans the import of `bytes` against the shipped history and against an empty
// one, with and without corrections, formats each report and applies each plan, and checks
// what must hold whatever the input (changes only in a plan without errors, every change a
// valid record in order, counts that match the lists, a report without raw control
// characters, an applied plan that a second import of the same bytes finds unchanged).
// Returns the first rule broken; a fuzz target aborts on a failure.
Status CheckImportOfBytes(std::string_view bytes);

} // namespace kr
