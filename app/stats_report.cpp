// `kestrana stats` (see stats_report.h): its arguments checked, the range chosen, the
// provenance, the command and its progress. The outputs are in stats_outputs.cpp. Sections:
// checking the arguments (a ticket, a date, a seed); the request (checks, range, provenance);
// the command.
#include "app/stats_report.h"

#include "core/atomic_file.h"
#include "core/draw_calendar.h"
#include "core/message_text.h"
#include "shell/draw_data.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <tuple>

namespace kr {
namespace {

// --- Checking the arguments ---------------------------------------------------------------

// "3 7 12 20 38": five distinct whole numbers 1..38, separated by spaces (or commas).
Result<stats::Ticket> ParseTicket(const std::string& text) {
    std::vector<int> numbers;
    std::size_t pos = 0;
    // Separators are skipped one at a time, so runs of them and those at either end do no harm:
    // "3, 7 12" reads as 3, 7 and 12.
    while (pos < text.size()) {
        if (text[pos] == ' ' || text[pos] == ',') {
            ++pos;
            continue;
        }
        const std::size_t end = text.find_first_of(" ,", pos);
        const std::string field = text.substr(pos, end == std::string::npos ? end : end - pos);
        // Each field is checked on its own before the count is, so "3 7 39" is refused for the 39
        // and not for having three numbers.
        const Result<std::int64_t> number =
            WholeNumber("--ticket: the number", field, kLowestNumber, kHighestNumber, "1..38");
        if (!number) {
            return number.GetStatus();
        }
        numbers.push_back(static_cast<int>(number.Value()));
        // The position is left on the separator, which the next pass skips; after the last field
        // it becomes the text's size, which ends the loop.
        pos = end == std::string::npos ? text.size() : end;
    }
    // This must come before the copy below: the ticket has a fixed size, and a longer list would
    // be written past its end. An empty text gives no numbers and fails here as well.
    if (numbers.size() != stats::Ticket().size()) {
        return Status::Failure("--ticket " + QuoteForMessage(text) + " has " +
                               std::to_string(numbers.size()) +
                               " numbers: a ticket is five distinct numbers 1..38");
    }
    stats::Ticket ticket{};
    std::copy(numbers.begin(), numbers.end(), ticket.begin());
    // Sorting puts equal numbers side by side, so comparing neighbours finds every repeat: "7 3 7
    // 12 20" becomes 3 7 7 12 20 and the two 7s meet at i = 2. The ticket is also returned in
    // ascending order, however it was typed.
    std::sort(ticket.begin(), ticket.end());
    for (std::size_t i = 1; i < ticket.size(); ++i) {
        if (ticket[i] == ticket[i - 1]) {
            return Status::Failure("--ticket " + QuoteForMessage(text) + " repeats " +
                                   std::to_string(ticket[i]) +
                                   ": a ticket is five distinct numbers 1..38");
        }
    }
    return ticket;
}

// ParseDate tells of a bad date through its fault text, not a Result; this turns a fault into a
// failure that names the option it came from.
Result<ParsedDate> CheckedDate(std::string_view option, const std::string& text) {
    ParsedDate date = ParseDate(text);
    if (!date.fault.empty()) {
        return Status::Failure(std::string(option) + ": " + date.fault);
    }
    return date;
}

// A seed 0..2^64 - 1.
Result<std::uint64_t> Seed(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The digits test mainly picks the message. 18446744073709551616 is all digits but overflows,
    // so it "is outside" the range; "12x" parses as 12 and stops before the end, so it "is not a
    // whole number".
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || ec != std::errc() || ptr != end) {
        return Status::Failure("--seed " + QuoteForMessage(text) +
                               (digits ? " is outside 0.." + std::to_string(UINT64_MAX)
                                       : std::string(" is not a whole number")));
    }
    return value;
}

} // namespace

// --- The request --------------------------------------------------------------------------

Result<StatsRequest> CheckStatsArguments(const StatsArguments& args) {
    // An option that is not given leaves its field as StatsRequest sets it up; the blocks below
    // write only what was passed.
    StatsRequest request;
    // The two dates count as one choice, so --from with --to gives 1, while --last with --from
    // gives 2 and is refused. With at most one choice left, none of the blocks below can overwrite
    // another's range.
    const int ranges = (args.span ? 1 : 0) + (args.last ? 1 : 0) + (args.from || args.to ? 1 : 0);
    if (ranges > 1) {
        return Status::Failure(
            "more than one range: give one of --span K, --last N, --from DATE --to DATE");
    }
    if (args.span) {
        const Result<std::int64_t> span = WholeNumber(
            "--span", *args.span, 1, kLastSpan, "1..5 (1 = the past 200 draws, 5 = the past 10)");
        if (!span) {
            return span.GetStatus();
        }
        request.range = StatsRequest::Range::Span;
        request.span = static_cast<int>(span.Value());
    }
    if (args.last) {
        const Result<std::int64_t> last =
            WholeNumber("--last", *args.last, 1, INT64_MAX, "the counts of draws from 1 up");
        if (!last) {
            return last.GetStatus();
        }
        request.range = StatsRequest::Range::Last;
        // A count larger than the history is accepted here, where the history's size is not known;
        // ChooseRange cuts it down.
        request.last = last.Value();
    }
    if (args.from || args.to) {
        if (!args.from || !args.to) {
            return Status::Failure(
                std::string(args.from ? "--from without --to" : "--to without --from") +
                ": give both dates of the range");
        }
        const Result<ParsedDate> from = CheckedDate("--from", *args.from);
        if (!from) {
            return from.GetStatus();
        }
        const Result<ParsedDate> to = CheckedDate("--to", *args.to);
        if (!to) {
            return to.GetStatus();
        }
        // The order of the two dates is not compared here; ChooseRange does that before it looks
        // for draws.
        request.range = StatsRequest::Range::Dates;
        request.from = from.Value();
        request.to = to.Value();
    }
    if (args.ticket) {
        Result<stats::Ticket> ticket = ParseTicket(*args.ticket);
        if (!ticket) {
            return ticket.GetStatus();
        }
        request.ticket = ticket.Value();
    }
    // Shared by the three options that end up in an int. The bounds are checked before the cast,
    // so the value fits, and an option not given counts as success and leaves its target
    // untouched.
    const auto whole = [](const char* option, const std::optional<std::string>& given,
                          std::int64_t first, std::int64_t last, const char* range, int& into) {
        if (!given) {
            return Status();
        }
        const Result<std::int64_t> value = WholeNumber(option, *given, first, last, range);
        if (!value) {
            return value.GetStatus();
        }
        into = static_cast<int>(value.Value());
        return Status();
    };
    // All three calls run, left to right, before the loop looks at any result. The first failure
    // in that order is the one reported, and the half-filled request is dropped with it.
    for (const Status& taken :
         {whole("--picks", args.picks, 1, kMaxPicks, "1..10", request.picks),
          whole("--simulations", args.simulations, 0, kMaxSimulations, "0..1000000",
                request.simulations),
          whole("--threads", args.threads, 1, kMaxThreads, "1..1024", request.threads)}) {
        if (!taken) {
            return taken;
        }
    }
    if (args.seed) {
        const Result<std::uint64_t> seed = Seed(*args.seed);
        if (!seed) {
            return seed.GetStatus();
        }
        request.seed = seed.Value();
    }
    // Each pair holds the address of the argument, so comparing it with &args.csv tells the folder
    // option from the two that take a file. An option that is absent passes; one given as an empty
    // string fails.
    for (const auto& [option, path] :
         {std::pair{"--json", &args.json}, std::pair{"--csv", &args.csv},
          std::pair{"--pdf", &args.pdf}}) {
        if (*path && (*path)->empty()) {
            return Status::Failure(std::string("option '") + option + "' requires a " +
                                   (path == &args.csv ? "DIR" : "FILE") + " argument");
        }
    }
    request.json = args.json;
    request.csv = args.csv;
    request.pdf = args.pdf;
    return request;
}

namespace {

// A day as YYYY-MM-DD, as the program writes dates in its files.
std::string IsoDay(const ParsedDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(date.year),
                  static_cast<int>(date.month), static_cast<int>(date.day));
    return text;
}

} // namespace

Result<stats::DrawRange> ChooseRange(const StatsRequest& request, std::int32_t historyDraws) {
    // A negative count is raised to 0 first, since casting it to an unsigned size would give a
    // huge number of draws.
    const auto n = static_cast<std::size_t>(std::max(historyDraws, 0));
    stats::DrawRange range{0, n};
    switch (request.range) {
    case StatsRequest::Range::Whole:
        break;
    case StatsRequest::Range::Span:
        // The spans of the views, 1..5; anything else has no length to take.
        if (request.span < 1 || request.span >= static_cast<int>(spanLength.size())) {
            return Status::Failure("span " + std::to_string(request.span) +
                                   " is outside 1..5 (1 = the past 200 draws, 5 = the past 10)");
        }
        // Taking the smaller of the two keeps the unsigned subtraction from wrapping. Span 1 asks
        // for 200 draws: with 1000 in the history the range starts at 800, with 120 it starts at 0
        // and takes them all.
        range.first = n - std::min(n, static_cast<std::size_t>(
                                          spanLength[static_cast<std::size_t>(request.span)]));
        break;
    case StatsRequest::Range::Last:
        // The same cut as for a span: --last 50 of 1000 draws starts at 950, and --last 5000
        // starts at 0.
        range.first = n - std::min(n, static_cast<std::size_t>(request.last));
        break;
    case StatsRequest::Range::Dates: {
        // Dates the wrong way round are named as such: "the history runs from …" would send
        // the reader looking for draws that are there.
        const auto day = [](const ParsedDate& d) { return std::tuple(d.year, d.month, d.day); };
        if (day(request.from) > day(request.to)) {
            return Status::Failure("the range holds no draws: its first day, " +
                                   IsoDay(request.from) + ", comes after its last, " +
                                   IsoDay(request.to));
        }
        // The first draw on or after `from`, and the last on or before `to`.
        const DrawDayPosition from =
            LocateDrawDay(request.from.year, request.from.month, request.from.day);
        const DrawDayPosition to = LocateDrawDay(request.to.year, request.to.month, request.to.day);
        // A date that is itself a draw day has an index; otherwise the start moves forward to the
        // next draw and the end moves back to the previous one.
        const std::optional<std::int32_t> first = from.index ? from.index : from.after;
        const std::optional<std::int32_t> last = to.index ? to.index : to.before;
        // When both dates fall between two neighbouring draws, the start lands after the end, say
        // 11 and 10. That case, a missing neighbour and a start beyond the recorded draws all
        // become an empty range, which the shared check below reports.
        if (!first || !last || *first > *last || *first >= historyDraws) {
            range = {0, 0};
            break;
        }
        range.first = static_cast<std::size_t>(*first);
        // The last draw belongs to the range while end is one past it, hence the + 1. Dates can
        // reach beyond the history: a last index of 1200 with 1000 draws gives an end of 1000.
        range.end = std::min(n, static_cast<std::size_t>(*last) + 1);
        break;
    }
    }
    // An empty history gets its own message because it has no first and last draw whose dates
    // could be shown.
    if (range.Draws() == 0) {
        return Status::Failure(historyDraws <= 0
                                   ? std::string("the history holds no draws")
                                   : "the range holds no draws: the history runs from " +
                                         FormatIsoDate(ComputeDrawDate(0)) + " to " +
                                         FormatIsoDate(ComputeDrawDate(historyDraws - 1)));
    }
    return range;
}

// Records what the figures were made from: the history's hash and size, the range, and the
// choices. The number of threads is not among them.
ExportProvenance StatsProvenance(const StatsRequest& request, std::span<const DrawRecord> history,
                                 stats::DrawRange range, std::string_view version) {
    ExportProvenance p;
    p.program = "kestrana " + std::string(version);
    p.view = "stats";
    p.historySha256 = HistorySha256(history);
    p.historyDraws = static_cast<std::int32_t>(history.size());
    // The range's end is exclusive but the recorded span names its last draw, so 950 to 1000 is
    // written as 950 to 999. An empty range is left unset, as 0 to 0 would give a last draw of -1.
    if (range.Draws() > 0) {
        p.range = DrawSpan{static_cast<std::int32_t>(range.first),
                           static_cast<std::int32_t>(range.end) - 1};
    }
    auto& more = p.moreChoices;
    switch (request.range) {
    case StatsRequest::Range::Whole:
        break;
    case StatsRequest::Range::Span:
        p.choices.span = request.span;
        break;
    case StatsRequest::Range::Last:
        more.emplace_back("last", Int(request.last));
        break;
    case StatsRequest::Range::Dates: {
        const auto iso = [](const ParsedDate& d) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
            return std::string(buffer);
        };
        more.emplace_back("from", Text(iso(request.from)));
        more.emplace_back("to", Text(iso(request.to)));
        break;
    }
    }
    // The numbers are joined in the ticket's own order. ParseTicket has sorted them, so "38 3 20 7
    // 12" is recorded as 3,7,12,20,38.
    if (request.ticket) {
        std::string ticket;
        for (const int x : *request.ticket) {
            ticket += (ticket.empty() ? "" : ",") + std::to_string(x);
        }
        more.emplace_back("ticket", Text(ticket));
    }
    more.emplace_back("picks", Int(request.picks));
    more.emplace_back("simulations", Int(request.simulations));
    // A seed above 2^63 - 1 is no int64: written as its digits.
    more.emplace_back("seed", request.seed <= INT64_MAX
                                  ? Int(static_cast<std::int64_t>(request.seed))
                                  : Text(std::to_string(request.seed)));
    return p;
}

// --- The command --------------------------------------------------------------------------

CommandReport RunStats(const DrawStore& store, const StatsArguments& args, std::string_view version,
                       const StatsProgress& progress, const StatsPdfMaker& makePdf) {
    const Result<StatsRequest> checked = CheckStatsArguments(args);
    if (!checked) {
        // Only a failure of the arguments sets the third field, which lets the caller tell it from
        // failures that come later.
        return {checked.GetStatus(), "", true};
    }
    const StatsRequest& request = checked.Value();
    const std::span<const DrawRecord> history = store.History();
    // The range is settled before anything is computed or written, so a request without draws
    // costs no simulation and leaves no files.
    const Result<stats::DrawRange> range = ChooseRange(request, store.DrawCount());
    if (!range) {
        return {range.GetStatus(), ""};
    }
    stats::ReportOptions options;
    options.ticket = request.ticket;
    options.picks = request.picks;
    options.simulations = request.simulations;
    options.seed = request.seed;
    options.threads = request.threads;
    options.progress = progress;
    // The report is computed once, and the files and the returned text all draw on it and on the
    // same provenance, so they agree with each other.
    const stats::StatsReport report = stats::ComputeStatsReport(history, range.Value(), options);
    const ExportProvenance provenance = StatsProvenance(request, history, range.Value(), version);
    if (request.json) {
        // The outputs are written in turn: JSON, CSV, then PDF. The first failure ends the
        // command, and files written before it stay.
        const Status written = WriteFileAtomically(*request.json, StatsJson(report, provenance));
        if (!written) {
            return {written, ""};
        }
    }
    if (request.csv) {
        std::error_code error;
        std::filesystem::create_directories(*request.csv, error);
        // An error from creating the folder counts only if no folder is there afterwards.
        if (error && !std::filesystem::is_directory(*request.csv)) {
            return {Status::Failure("cannot create the folder " + EscapeForMessage(*request.csv) +
                                    ": " + error.message()),
                    ""};
        }
        // Each file is replaced atomically, but the set is not: if the third write fails, the
        // first two are already new.
        for (const auto& [name, bytes] : StatsCsvFiles(report, history, provenance)) {
            const Status written =
                WriteFileAtomically((std::filesystem::path(*request.csv) / name).string(), bytes);
            if (!written) {
                return {written, ""};
            }
        }
    }
    if (request.pdf) {
        // A caller without a PDF writer passes an empty makePdf. This is found out only when the
        // PDF's turn comes, after any JSON and CSV have been written.
        if (!makePdf) {
            return {Status::Failure("cannot write " + EscapeForMessage(*request.pdf) +
                                    ": this program writes no PDF"),
                    ""};
        }
        const Status written = WriteFileAtomically(
            *request.pdf, makePdf(report, StatsFigureTables(report, history), provenance));
        if (!written) {
            return {written, ""};
        }
    }
    // The text is handed back for the caller to show; the failures above return an empty one.
    return {Status(), FormatStatsText(report, provenance)};
}

// The returned function holds the stream by reference, so the stream must outlive it. The start
// time and the shown flag live inside the function itself, so a copy keeps its own.
StatsProgress TerminalProgress(std::ostream& out, bool terminal,
                               std::function<std::chrono::steady_clock::time_point()> now) {
    if (!terminal) {
        return {};
    }
    // The simulation calls first as it starts (done 0 or a few), so its own time is measured.
    return
        [&out, now = std::move(now), start = std::optional<std::chrono::steady_clock::time_point>(),
         shown = false](int done, int total) mutable {
            if (!start) {
                start = now();
            }
            // Nothing is shown in the first second, so a run that ends at 0.8 s leaves no line at
            // all, not even the closing newline. Once one line is out, every later call prints,
            // which makes sure the last one ends the line.
            if (!shown && now() - *start < std::chrono::seconds(1)) {
                return;
            }
            shown = true;
            // The carriage return draws each count over the one before. Without a newline the text
            // could sit in the stream's buffer, hence the flush.
            out << "\rkestrana stats: " << done << " of " << total << " histories simulated"
                << (done == total ? "\n" : "") << std::flush;
        };
}

CommandReport RunStats(const storage::DrawFile& file, const StatsArguments& args,
                       std::string_view version, const StatsProgress& progress,
                       const StatsPdfMaker& makePdf) {
    // The store is kept in this local until the command is done, because the other RunStats works
    // on a view of its draws. A file that cannot be loaded is reported before the arguments are
    // looked at.
    const Result<DrawStore> store = LoadDrawStore(file);
    if (!store) {
        return {store.GetStatus(), ""};
    }
    return RunStats(store.Value(), args, version, progress, makePdf);
}

} // namespace kr
