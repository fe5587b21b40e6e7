// `kestrana stats`, without a toolkit: the arguments checked, the range of draws chosen, the
// figures of the statistics library (stats/report.h) computed, and written for a person (the
// text report), for other programs (JSON) and for spreadsheets (a folder of CSV files). Every
// output carries the provenance of the exports (app/exports.h) with the view "stats", and the
// same history and choices give the same bytes.
//
// The range: the whole history; --span K, the views' past 200, 100, 50, 25 or 10 draws (all
// draws when the history is shorter); --last N, the N newest draws (all when N exceeds the
// history); or --from DATE --to DATE, the draws on or between the two days.
#pragma once

#include "app/draw_commands.h"
#include "app/exports.h"
#include "core/draw_store.h"
#include "core/results_import.h"
#include "core/status.h"
#include "stats/report.h"
#include "storage/draw_file.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kr {

// The options of `kestrana stats` as given on the command line (values unchecked).
struct StatsArguments {
    std::optional<std::string> span;
    std::optional<std::string> last;
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::optional<std::string> ticket; // "a b c d e"
    std::optional<std::string> picks;
    std::optional<std::string> simulations;
    std::optional<std::string> seed;
    std::optional<std::string> threads;
    std::optional<std::string> json; // FILE
    std::optional<std::string> csv;  // DIR
    std::optional<std::string> pdf;  // FILE
};

// The limits of the choices.
inline constexpr int kLastSpan = 5;
inline constexpr int kMaxPicks = 10;
inline constexpr int kMaxSimulations = 1000000;
inline constexpr int kMaxThreads = 1024;

// The checked choices.
struct StatsRequest {
    enum class Range { Whole, Span, Last, Dates };
    Range range = Range::Whole;
    int span = 0;          // Span: 1..5
    std::int64_t last = 0; // Last: >= 1
    ParsedDate from, to;   // Dates: two real days
    std::optional<stats::Ticket> ticket;
    int picks = 5;           // 1..10
    int simulations = 10000; // 0..10^6; 0: no simulated histories
    std::uint64_t seed = 1;
    int threads = 0; // 0: every core; else 1..kMaxThreads
    std::optional<std::string> json;
    std::optional<std::string> csv;
    std::optional<std::string> pdf;
};

// Checks the arguments. A failure is a usage error, one line naming what is wrong: two ways of
// choosing the range, a span outside 1..5, --last below 1, a date that is no date, --from
// without --to (or the other way round), a ticket that is not five distinct numbers 1..38,
// --picks outside 1..10, --simulations above 10^6, --threads below 1, a seed that is not a
// whole number below 2^64, an empty FILE or DIR (of --json, --csv, --pdf).
Result<StatsRequest> CheckStatsArguments(const StatsArguments& args);

// The draws of the history of `historyDraws` draws that the request's range holds. A range
// with no draws (dates outside the history, --from after --to, an empty history) is a
// failure, not a usage error; --from after --to is said as such, naming both days.
Result<stats::DrawRange> ChooseRange(const StatsRequest& request, std::int32_t historyDraws);

// The provenance of the figures: view "stats", the choices that change them (the range, the
// ticket, the picks, the simulations and the seed; not the threads, which change nothing), the
// history and the range.
ExportProvenance StatsProvenance(const StatsRequest& request, std::span<const DrawRecord> history,
                                 stats::DrawRange range, std::string_view version);

// The report for a person: the provenance as the "# key: value" lines of a CSV file, then each
// figure as an aligned table with the sentence that says what it means, the table of tests
// and the closing sentence.
std::string FormatStatsText(const stats::StatsReport& report, const ExportProvenance& provenance);

// The figures as one JSON object, the names of the library's fields at its top level beside
// "provenance".
std::string StatsJson(const stats::StatsReport& report, const ExportProvenance& provenance);

// The tables of the CSV files, each named as its file without ".csv" (numbers, pairs, triples,
// gaps, repeats, tests, simulation, backtest, and with a ticket ticket and ticketBins): what
// the statistics window shows and exports, so that its tables are those of the files.
FigureSet StatsFigureTables(const stats::StatsReport& report, std::span<const DrawRecord> history);

// The ticket's two tables: "ticket", every draw of the range with its matches, and
// "ticketBins", the draws matching 0..5 against what chance gives. `history` is the one the
// figures were computed from, `range` their draws.
FigureSet TicketFigureTables(const stats::TicketFigures& ticket, stats::DrawRange range,
                             std::span<const DrawRecord> history);

// The CSV files by name (numbers.csv, pairs.csv, triples.csv, gaps.csv, repeats.csv,
// tests.csv, simulation.csv, backtest.csv, and ticket.csv and ticketBins.csv with a ticket),
// each opening with the provenance lines; the columns carry the JSON names, pairs.csv and
// triples.csv list every one and ticket.csv every draw of the range. `history` is the one the report was computed from.
std::vector<std::pair<std::string, std::string>> StatsCsvFiles(const stats::StatsReport& report,
                                                               std::span<const DrawRecord> history,
                                                               const ExportProvenance& provenance);

// `kestrana stats ...` on the draws of `store`: checks, computes, writes the JSON file, the
// CSV folder (created if missing) and the PDF report (every file written whole or not at all)
// and returns the text report. A usage error has CommandReport::usage set; a range with no
// draws and a file that cannot be written are failures (exit status 1). `progress` hears the
// simulation's progress (done of total histories) on the calling thread; it may be empty.
// `makePdf` gives the bytes of the PDF report (a host's: the pages need a toolkit); without
// it --pdf is a failure.
using StatsProgress = std::function<void(int done, int total)>;
using StatsPdfMaker = std::function<std::string(
    const stats::StatsReport& report, const FigureSet& tables, const ExportProvenance& provenance)>;
CommandReport RunStats(const DrawStore& store, const StatsArguments& args, std::string_view version,
                       const StatsProgress& progress = {}, const StatsPdfMaker& makePdf = {});

// The simulation's progress for a person at a terminal: nothing when `terminal` is false;
// else, once `now()` is a second or more past its value at the first call, each call rewrites
// one line of `out` ("\rkestrana stats: 4000 of 10000 histories simulated"), the last
// (done == total) ending it. A simulation shorter than a second shows nothing.
StatsProgress TerminalProgress(std::ostream& out, bool terminal,
                               std::function<std::chrono::steady_clock::time_point()> now);

// The same on the draws of `file`, which is only read (the shipped history while there is no
// file); a file that cannot be loaded is a failure naming it.
CommandReport RunStats(const storage::DrawFile& file, const StatsArguments& args,
                       std::string_view version, const StatsProgress& progress = {},
                       const StatsPdfMaker& makePdf = {});

} // namespace kr
