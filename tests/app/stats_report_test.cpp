// `kestrana stats` below the host: its usage errors (exit 2, one line, the draw file left as it
// was), its empty ranges (exit 1), the ranges it chooses, and its outputs (the text report, the
// JSON file, the CSV folder) with their provenance and their determinism.
#include "app/stats_report.h"
#include "stats/sentences.h"
#include "tests/support/draw_files.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace kr {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Passed to the command and expected again in the provenance, after the program's name.
constexpr std::string_view kVersion = "1.0.0-test";

using Options = std::vector<std::pair<std::string, std::string>>;

// An option not listed stays an empty optional, which is how the command tells "not given" from a
// value. Values are passed on as text without any check, so a test can hand over a wrong one. When
// a name comes twice, the later value wins.
StatsArguments Args(const Options& options) {
    StatsArguments args;
    for (const auto& [name, value] : options) {
        std::optional<std::string>* slot = name == "--span"          ? &args.span
                                           : name == "--last"        ? &args.last
                                           : name == "--from"        ? &args.from
                                           : name == "--to"          ? &args.to
                                           : name == "--ticket"      ? &args.ticket
                                           : name == "--picks"       ? &args.picks
                                           : name == "--simulations" ? &args.simulations
                                           : name == "--seed"        ? &args.seed
                                           : name == "--threads"     ? &args.threads
                                           : name == "--json"        ? &args.json
                                           : name == "--csv"         ? &args.csv
                                           : name == "--pdf"         ? &args.pdf
                                                                     : nullptr;
        // A misspelt option would otherwise vanish and the test would run with other choices than
        // it states. ADD_FAILURE is used because this function returns a value, which the fatal
        // macros do not allow.
        if (slot == nullptr) {
            ADD_FAILURE() << "no option " << name;
            continue;
        }
        *slot = value;
    }
    return args;
}

// The shipped history without simulated histories, unless the options say otherwise.
CommandReport Stats(Options options, const DrawStore& store = DrawStore(testing::Shipped())) {
    // Put in front, not at the end: Args lets the later of two equal names win, so a test's own
    // "--simulations" still replaces this 0.
    options.insert(options.begin(), {"--simulations", "0"});
    return RunStats(store, Args(options), kVersion);
}

// The names in a folder, sorted.
std::vector<std::string> NamesIn(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives names in no specified order, and the tests compare them as an
    // ordered list.
    std::sort(names.begin(), names.end());
    return names;
}

// A report that succeeded is 0 whatever its `usage` flag says. The flag only parts the failures: 2
// for a wrong command line, 1 for the others.
int ExitStatus(const CommandReport& report) {
    return report.status.Ok() ? 0 : report.usage ? 2 : 1;
}

// --- Usage errors and empty ranges --------------------------------------------------------

struct ErrorCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters and
    // digits.
    const char* name;
    Options options;
    int status;
    const char* message;
};

// The fixture brings `path`, `folder` and File(), the draw file in a folder of its own; the
// parameter interface brings GetParam(), one row of the table below.
class StatsErrors : public testing::DrawFileFixture,
                    public ::testing::WithParamInterface<ErrorCase> {};

// A draw file that exists (the shipped history and one more draw) is byte-identical after the
// failed command, and no output was written.
TEST_P(StatsErrors, OneLineTheExitStatusAndNothingWritten) {
    DrawHistory history = testing::Shipped();
    // The file has to exist beforehand, or an untouched file could not be told from one never
    // made. The added draw, index 374 on 1997-02-28, also moves the end of the history, and the
    // messages about empty ranges name that day.
    ASSERT_TRUE(
        File().Apply(history, testing::Addition(374, testing::Numbers(1, 2, 3, 4, 5))).Ok());
    const std::string before = testing::FileBytes(path);
    // Taken after the draw file is written, so that file is in both lists and anything new shows
    // as a difference.
    const std::vector<std::string> names = folder.Names();
    Options options = GetParam().options;
    // Both outputs are asked for in every case, so a command that began writing before it found
    // the error would leave a file or folder behind.
    options.emplace_back("--json", folder / "out.json");
    options.emplace_back("--csv", folder / "csv");
    const CommandReport report = RunStats(File(), Args(options), kVersion);
    EXPECT_EQ(ExitStatus(report), GetParam().status);
    EXPECT_EQ(report.status.Message(), GetParam().message);
    // The reason goes into the status alone; no part of a report comes with it.
    EXPECT_EQ(report.text, "");
    EXPECT_EQ(testing::FileBytes(path), before);
    EXPECT_EQ(folder.Names(), names);
}

// Status 2 is for a command line wrong in itself; status 1 is for well-formed dates that pick no
// draw, reversed ones included. The day 1997-02-27 lies inside the history, between the draws of
// the 26th and the 28th, and still holds none. Messages about a reversed range show dates as
// year-month-day, however they were typed: 3/2/1997 becomes 1997-03-02. The seed
// 18446744073709551616 is 2 to the 64th, one more than an unsigned 64-bit number holds, while -1
// is refused as not a whole number rather than as out of range.
const ErrorCase kErrorCases[] = {
    {"TicketOfFour",
     {{"--ticket", "1 2 3 4"}},
     2,
     "--ticket '1 2 3 4' has 4 numbers: a ticket is five distinct numbers 1..38"},
    {"TicketOfSix",
     {{"--ticket", "1 2 3 4 5 6"}},
     2,
     "--ticket '1 2 3 4 5 6' has 6 numbers: a ticket is five distinct numbers 1..38"},
    {"TicketWithARepeat",
     {{"--ticket", "7 2 7 4 5"}},
     2,
     "--ticket '7 2 7 4 5' repeats 7: a ticket is five distinct numbers 1..38"},
    {"TicketWith0", {{"--ticket", "0 2 3 4 5"}}, 2, "--ticket: the number '0' is outside 1..38"},
    {"TicketWith39", {{"--ticket", "1 2 3 4 39"}}, 2, "--ticket: the number '39' is outside 1..38"},
    {"TicketNotNumbers",
     {{"--ticket", "1 2 x 4 5"}},
     2,
     "--ticket: the number 'x' is not a whole number"},
    {"Picks11", {{"--picks", "11"}}, 2, "--picks '11' is outside 1..10"},
    {"Picks0", {{"--picks", "0"}}, 2, "--picks '0' is outside 1..10"},
    {"TooManySimulations",
     {{"--simulations", "1000001"}},
     2,
     "--simulations '1000001' is outside 0..1000000"},
    {"Threads0", {{"--threads", "0"}}, 2, "--threads '0' is outside 1..1024"},
    {"Last0", {{"--last", "0"}}, 2, "--last '0' is outside the counts of draws from 1 up"},
    {"Span6",
     {{"--span", "6"}},
     2,
     "--span '6' is outside 1..5 (1 = the past 200 draws, 5 = the past 10)"},
    {"SeedNotANumber", {{"--seed", "-1"}}, 2, "--seed '-1' is not a whole number"},
    {"SeedTooLarge",
     {{"--seed", "18446744073709551616"}},
     2,
     "--seed '18446744073709551616' is outside 0..18446744073709551615"},
    {"DateThatDoesNotParse",
     {{"--from", "1997-02-30"}, {"--to", "1997-03-01"}},
     2,
     "--from: '1997-02-30' is not a date: February 1997 has 28 days"},
    {"FromWithoutTo",
     {{"--from", "1995-01-01"}},
     2,
     "--from without --to: give both dates of the range"},
    {"ToWithoutFrom",
     {{"--to", "1995-01-01"}},
     2,
     "--to without --from: give both dates of the range"},
    {"TwoRanges",
     {{"--span", "1"}, {"--last", "5"}},
     2,
     "more than one range: give one of --span K, --last N, --from DATE --to DATE"},
    {"DatesBeforeTheHistory",
     {{"--from", "1980-01-01"}, {"--to", "1992-10-06"}},
     1,
     "the range holds no draws: the history runs from 1992-10-07 to 1997-02-28"},
    {"DatesAfterTheHistory",
     {{"--from", "3/1/1997"}, {"--to", "12/31/1999"}},
     1,
     "the range holds no draws: the history runs from 1992-10-07 to 1997-02-28"},
    {"FromAfterTo",
     {{"--from", "1996-01-01"}, {"--to", "1995-01-01"}},
     1,
     "the range holds no draws: its first day, 1996-01-01, comes after its last, 1995-01-01"},
    {"FromAfterToWrittenAsMonthDayYear",
     {{"--from", "3/2/1997"}, {"--to", "3/1/1997"}},
     1,
     "the range holds no draws: its first day, 1997-03-02, comes after its last, 1997-03-01"},
    {"OneDayThatIsNoDrawDay",
     {{"--from", "1997-02-27"}, {"--to", "1997-02-27"}},
     1,
     "the range holds no draws: the history runs from 1992-10-07 to 1997-02-28"},
};

INSTANTIATE_TEST_SUITE_P(Stats, StatsErrors, ::testing::ValuesIn(kErrorCases),
                         [](const ::testing::TestParamInfo<ErrorCase>& p) {
                             // Without this, the tests would be numbered and a failure would not
                             // name its case.
                             return std::string(p.param.name);
                         });

// An option given with an empty value differs from one not given: it is refused, not ignored.
TEST(StatsErrorsBesideTheRange, AnEmptyFileOrFolderNameIsAUsageError) {
    const CommandReport json = Stats({{"--json", ""}});
    EXPECT_EQ(ExitStatus(json), 2);
    EXPECT_EQ(json.status.Message(), "option '--json' requires a FILE argument");
    const CommandReport csv = Stats({{"--csv", ""}});
    EXPECT_EQ(ExitStatus(csv), 2);
    EXPECT_EQ(csv.status.Message(), "option '--csv' requires a DIR argument");
    const CommandReport pdf = Stats({{"--pdf", ""}});
    EXPECT_EQ(ExitStatus(pdf), 2);
    EXPECT_EQ(pdf.status.Message(), "option '--pdf' requires a FILE argument");
    // Nothing is wrong with the arguments here, so a history without draws is status 1, not 2.
    const CommandReport empty = Stats({}, DrawStore(DrawHistory{}));
    EXPECT_EQ(ExitStatus(empty), 1);
    EXPECT_EQ(empty.status.Message(), "the history holds no draws");
}

// An output that cannot be written is a failure (exit 1), not a usage error; a file already in
// the way of the CSV folder stays as it was.
TEST(StatsErrorsBesideTheRange, AnOutputThatCannotBeWrittenIsStatus1) {
    testing::TempFolder folder;
    // A folder where the JSON file should go; further down it is the other way round, with a file
    // where the CSV folder should go.
    std::filesystem::create_directory(folder / "sub");
    const CommandReport json = Stats({{"--json", folder / "sub"}});
    EXPECT_EQ(ExitStatus(json), 1);
    EXPECT_EQ(json.status.Message(), "cannot write " + (folder / "sub") + ": it is a folder");
    testing::WriteBytes(folder / "file", "kept");
    const CommandReport csv = Stats({{"--csv", folder / "file"}});
    EXPECT_EQ(ExitStatus(csv), 1);
    // Only the start is compared, up to the path, which leaves the text after it open.
    EXPECT_THAT(csv.status.Message(), StartsWith("cannot create the folder " + (folder / "file")));
    EXPECT_EQ(testing::FileBytes(folder / "file"), "kept");
}

// The PDF's bytes come from the host's maker, on the report, its tables and its provenance,
// and are written whole; without a maker, or to a folder, nothing is written and the exit is 1.
TEST(StatsOutputs, ThePdfIsTheMakersBytesWrittenIntoPlace) {
    testing::TempFolder folder;
    const std::string path = folder / "r.pdf";
    // The "--pdf" pair has to stay last, because its value is replaced further down through
    // options.back(). The "--simulations" pair is written out since RunStats is called directly,
    // without the helper that adds it.
    Options options{{"--simulations", "0"}, {"--span", "3"}, {"--pdf", path}};
    const DrawStore store(testing::Shipped());
    int made = 0;
    // Stands in for the host's maker and checks what it is handed. Span 3 is the past 50 draws, so
    // the range is 324 up to but not including 374. The first table is "numbers", with a row for
    // each of the 38. The returned text has the draw count in it, so the file's bytes show that
    // they came from this call.
    const StatsPdfMaker maker = [&](const stats::StatsReport& report, const FigureSet& tables,
                                    const ExportProvenance& provenance) {
        ++made;
        EXPECT_EQ(report.range.first, 324u);
        EXPECT_EQ(report.range.end, 374u);
        EXPECT_EQ(tables.front().name, "numbers");
        EXPECT_EQ(tables.front().rows.size(), 38u);
        EXPECT_EQ(provenance.view, "stats");
        return std::string("%PDF-made for ") + std::to_string(report.range.Draws()) + " draws";
    };
    const CommandReport written = RunStats(store, Args(options), kVersion, {}, maker);
    EXPECT_EQ(ExitStatus(written), 0) << written.status.Message();
    // The checks inside the maker prove nothing if it is never called, hence the count.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(testing::FileBytes(path), "%PDF-made for 50 draws");
    EXPECT_THAT(written.text, StartsWith("# program: kestrana "));

    // Removed first, so that the later check for the file's absence speaks for the run without a
    // maker.
    std::filesystem::remove(path);
    const CommandReport none = RunStats(store, Args(options), kVersion);
    EXPECT_EQ(ExitStatus(none), 1);
    EXPECT_EQ(none.status.Message(), "cannot write " + path + ": this program writes no PDF");
    EXPECT_FALSE(std::filesystem::exists(path));

    std::filesystem::create_directory(folder / "sub");
    // Changes the path of the last option, "--pdf", to an existing folder.
    options.back().second = folder / "sub";
    const CommandReport folderInTheWay = RunStats(store, Args(options), kVersion, {}, maker);
    EXPECT_EQ(ExitStatus(folderInTheWay), 1);
    EXPECT_EQ(folderInTheWay.status.Message(),
              "cannot write " + (folder / "sub") + ": it is a folder");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "sub"));
}

// --- Ranges -------------------------------------------------------------------------------

TEST(StatsRange, EachWayOfChoosingIt) {
    struct Case {
        Options options;
        // A half-open range of draw indices: `end` is one past the last draw taken.
        std::size_t first, end;
    };
    // No option takes the whole history. Spans and "--last" count back from the newest draw: span
    // 1 is 200 draws, 374 - 200 = 174, and span 5 is 10 draws, from 364. A count larger than the
    // history, such as 5000, starts at 0 instead of going below it. Both dates are inclusive, and
    // the two ways of writing them may be mixed: the day 10/7/1992 to 1992-10-07 holds one draw, 0
    // up to 1.
    const Case cases[] = {
        {{}, 0, 374},
        {{{"--span", "1"}}, 174, 374},
        {{{"--span", "5"}}, 364, 374},
        {{{"--last", "1"}}, 373, 374},
        {{{"--last", "5000"}}, 0, 374},
        // 1997-02-26 is a draw day (index 373); 1997-02-27 is none, so the range ends there.
        {{{"--from", "1997-02-26"}, {"--to", "1997-02-27"}}, 373, 374},
        {{{"--from", "10/7/1992"}, {"--to", "1992-10-07"}}, 0, 1},
        {{{"--from", "1980-01-01"}, {"--to", "2100-01-01"}}, 0, 374},
    };
    for (const Case& c : cases) {
        const Result<StatsRequest> request = CheckStatsArguments(Args(c.options));
        ASSERT_TRUE(request.Ok()) << request.Message();
        // The range is chosen from the request and the number of draws alone. No draws are passed
        // in, so the dates have to be turned into indices without looking at any record.
        const Result<stats::DrawRange> range = ChooseRange(request.Value(), 374);
        ASSERT_TRUE(range.Ok()) << range.Message();
        EXPECT_EQ(range.Value().first, c.first);
        EXPECT_EQ(range.Value().end, c.end);
    }
    // A span longer than the history takes all of it.
    const Result<StatsRequest> span = CheckStatsArguments(Args({{"--span", "1"}}));
    ASSERT_TRUE(span.Ok());
    // 50 - 200 would be below zero, so the range has to start at 0.
    EXPECT_EQ(ChooseRange(span.Value(), 50).Value().first, 0u);
    // A request made in the program (not read from the command line) with a span the views do
    // not have, such as the Skipping Habit Table's 6, is refused, never looked up past the
    // table of span lengths.
    for (const int outside : {0, 6, -1, 1000}) {
        // Fills in the request directly, which goes round CheckStatsArguments; ChooseRange has to
        // check the span for itself. The values are those just below and just above 1..5, a
        // negative one and a large one.
        StatsRequest request;
        request.range = StatsRequest::Range::Span;
        request.span = outside;
        const Result<stats::DrawRange> range = ChooseRange(request, 374);
        EXPECT_FALSE(range.Ok()) << outside;
        EXPECT_EQ(range.Message(), "span " + std::to_string(outside) +
                                       " is outside 1..5 (1 = the past 200 draws, 5 = the past 10)");
    }
}

// --- Outputs ------------------------------------------------------------------------------

TEST(StatsOutputs, TheTextOpensWithTheProvenanceAndEndsWithoutAPrediction) {
    // The ticket is given out of order and is expected sorted in the provenance. Picks and seed
    // are not given, so the line also fixes their defaults, 5 and 1. Span 2 is 100 draws, 274 to
    // 373. The ticket equals the newest draw, which is why its row ends in 5 matches.
    const CommandReport report = Stats({{"--span", "2"}, {"--ticket", "36 6 24 25 26"}});
    ASSERT_TRUE(report.status.Ok()) << report.status.Message();
    EXPECT_THAT(report.text, StartsWith("# program: kestrana 1.0.0-test\n# view: stats\n"
                                        "# choices: span=2 ticket=6,24,25,26,36 picks=5 "
                                        "simulations=0 seed=1\n"));
    EXPECT_THAT(report.text,
                HasSubstr("# range: 274 (1996-03-26) to 373 (1997-02-26), 100 draws\n"));
    EXPECT_THAT(report.text, HasSubstr("of histories"));
    EXPECT_THAT(report.text, HasSubstr("\n  373  1997-02-26  6 24 25 26 36        5\n"));
    // The last line has to be the sentence shared with the statistics code, whatever comes before
    // it.
    EXPECT_THAT(report.text, ::testing::EndsWith(std::string(stats::kNoPrediction) + "\n"));
}

TEST(StatsOutputs, JsonAndCsvWithTheirNamesAndTheSameBytesForAnyThreadCount) {
    testing::TempFolder folder;
    std::string text;
    // Each round writes to names of its own, so the files of both remain for the comparison after
    // the loop.
    for (const char* threads : {"1", "3"}) {
        const std::string json = folder / (std::string("s") + threads + ".json");
        const std::string csv = folder / (std::string("c") + threads);
        // 300 simulated histories, on one thread and on three.
        StatsArguments args = Args({{"--threads", threads},
                                    {"--json", json},
                                    {"--csv", csv},
                                    {"--simulations", "300"},
                                    {"--seed", "11"}});
        const CommandReport report = RunStats(DrawStore(testing::Shipped()), args, kVersion);
        ASSERT_TRUE(report.status.Ok()) << report.status.Message();
        // The first round has nothing to compare with and passes on the empty text. The second
        // must match although its thread count and output names differ, so neither may appear in
        // the report.
        EXPECT_TRUE(text.empty() || text == report.text) << "the text differs with " << threads;
        text = report.text;
    }
    const std::string json = testing::FileBytes(folder / "s1.json");
    EXPECT_EQ(json, testing::FileBytes(folder / "s3.json"));
    for (const char* name : {"backtest.csv", "gaps.csv", "numbers.csv", "pairs.csv", "repeats.csv",
                             "simulation.csv", "tests.csv", "triples.csv"}) {
        EXPECT_EQ(testing::FileBytes(folder / (std::string("c1/") + name)),
                  testing::FileBytes(folder / (std::string("c3/") + name)))
            << name;
    }
    // The exact list, not just the presence of the names: without a ticket, no ticket file may be
    // made.
    EXPECT_THAT(NamesIn(folder / "c1"),
                ElementsAre("backtest.csv", "gaps.csv", "numbers.csv", "pairs.csv", "repeats.csv",
                            "simulation.csv", "tests.csv", "triples.csv"));
    // The simulation's and the back-test's figures, as in the JSON.
    const std::string simulation = testing::FileBytes(folder / "c1/simulation.csv");
    EXPECT_THAT(simulation, HasSubstr("\nname,observed,median,p05,p95,p\nlargestCount,63,"));
    // Six provenance lines, one header and eight statistics. A provenance line added or dropped
    // changes this sum and the other line counts below.
    EXPECT_EQ(std::count(simulation.begin(), simulation.end(), '\n'), 6 + 1 + 8);
    const std::string backtest = testing::FileBytes(folder / "c1/backtest.csv");
    EXPECT_THAT(backtest, HasSubstr("\nside,picks,draws,hits,expected,p\ncold,5,174,"));
    EXPECT_THAT(backtest, HasSubstr("\nhot,5,174,"));
    // Choices that were not given, such as a range or a ticket, are left out of the object instead
    // of being written as null, and the numbers stand without quotes.
    EXPECT_THAT(json,
                StartsWith("{\n  \"provenance\": {\n    \"program\": \"kestrana 1.0.0-test\",\n"
                           "    \"view\": \"stats\",\n    \"choices\": {\"picks\": 5, "
                           "\"simulations\": 300, \"seed\": 11},\n"));
    // Most fragments break off before a computed fraction, so this list fixes the names, their
    // nesting and some whole counts, and leaves the other figures free.
    for (const char* member :
         {"\"range\": {\"draws\": 374, \"first\": {\"index\": 0, \"date\": \"1992-10-07\"}",
          "\"uniformity\": {\"chi2\": ", "\"gaps\": {\"bins\": [",
          "\"pairs\": {\"expected\": ", "\"triples\": {\"expected\": ", "\"repeats\": {\"bins\": [",
          "\"sums\": {\"mean\": ", "\"odd\": {\"bins\": [", "\"consecutive\": {\"observed\": 168, ",
          "\"simulation\": {\"seed\": 11, \"histories\": 300, \"statistics\": [",
          "{\"name\": \"largestCount\", \"observed\": 63, \"median\": ",
          "\"backtest\": {\"picks\": 5, \"draws\": 174, \"cold\": {\"hits\": ", "\"ticket\": null,",
          "\"tests\": [", "{\"skip\": \"28+\", \"observed\": 36, "}) {
        EXPECT_THAT(json, HasSubstr(member));
    }
    const std::string pairs = testing::FileBytes(folder / "c1/pairs.csv");
    EXPECT_THAT(pairs, StartsWith("# program: kestrana 1.0.0-test\n# view: stats\n"));
    EXPECT_THAT(pairs, HasSubstr("\nnumbers,count,expected,p,qBH\n1 2,"));
    // Every pair, one a line, below the six provenance lines and the header.
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), '\n'), 6 + 1 + 703);
}

TEST(StatsOutputs, ATicketGivesTicketCsvWithEveryDraw) {
    testing::TempFolder folder;
    const CommandReport report =
        Stats({{"--last", "10"}, {"--ticket", "6 24 25 26 36"}, {"--csv", folder / "c"}});
    ASSERT_TRUE(report.status.Ok()) << report.status.Message();
    const std::string ticket = testing::FileBytes(folder / "c/ticket.csv");
    EXPECT_THAT(ticket, HasSubstr("\nindex,date,numbers,matches\n364,"));
    EXPECT_THAT(ticket, ::testing::EndsWith("\n373,1997-02-26,6 24 25 26 36,5\n"));
    // Six provenance lines, the header and ten draws: draws without a match are listed as well.
    EXPECT_EQ(std::count(ticket.begin(), ticket.end(), '\n'), 6 + 1 + 10);
    // The draws matching 0..5 of it: the newest draw is the ticket itself.
    const std::string bins = testing::FileBytes(folder / "c/ticketBins.csv");
    EXPECT_THAT(bins, HasSubstr("\nmatches,observed,expected\n0,"));
    // One of the ten draws has all five numbers.
    EXPECT_THAT(bins, HasSubstr("\n5,1,"));
    // Matches can be 0 to 5, which makes six rows; a count that did not occur still has its row.
    EXPECT_EQ(std::count(bins.begin(), bins.end(), '\n'), 6 + 1 + 6);
}

// Progress: nothing off a terminal, nothing in the first second, then one line rewritten.
TEST(StatsProgress, OnATerminalAfterASecond) {
    using Clock = std::chrono::steady_clock;
    // A clock moved by hand: the progress code reads `now` through the reference, so the test
    // steps through seconds without waiting.
    Clock::time_point now{};
    const auto clock = [&now] { return now; };
    std::ostringstream quiet;
    // Off a terminal the result is an empty function, not one that writes nothing, so a caller has
    // to test it before calling.
    EXPECT_FALSE(TerminalProgress(quiet, false, clock));

    std::ostringstream out;
    const StatsProgress progress = TerminalProgress(out, true, clock);
    ASSERT_TRUE(progress);
    now += std::chrono::milliseconds(3000); // the command's start: only the simulation counts
    // The second is counted from this first call, not from the creation three seconds earlier. If
    // it were counted from the creation, the call with 100 would already print.
    progress(0, 1000);
    now += std::chrono::milliseconds(999);
    // At 999 milliseconds nothing may be shown yet; one more makes the full second, and the call
    // with 200 prints.
    progress(100, 1000);
    EXPECT_EQ(out.str(), "");
    now += std::chrono::milliseconds(1);
    progress(200, 1000);
    now += std::chrono::milliseconds(5000); // later calls show whatever the time
    progress(1000, 1000);
    // Each message starts with a carriage return, which puts it over the one before on the
    // terminal. The newline comes only when done equals total, so that whatever is printed next
    // starts on a fresh line.
    EXPECT_EQ(out.str(), "\rkestrana stats: 200 of 1000 histories simulated"
                         "\rkestrana stats: 1000 of 1000 histories simulated\n");
}

// No draw file yet: the shipped history is read and no file is made.
TEST(StatsOutputs, WithoutADrawFileTheShippedHistoryAndNoFileMade) {
    testing::TempFolder folder;
    // The path names a file in an empty folder. Reading must neither fail on its absence nor
    // create it, as the check of the folder's names at the end shows.
    const CommandReport report = RunStats(storage::DrawFile(folder / "draws.sqlite3"),
                                          Args({{"--simulations", "0"}}), kVersion);
    ASSERT_TRUE(report.status.Ok()) << report.status.Message();
    // 374 draws ending on 1997-02-26 are the shipped history, without the draw of the 28th that
    // the error cases add to theirs.
    EXPECT_THAT(report.text,
                HasSubstr("# history: 374 draws, 0 (1992-10-07) to 373 (1997-02-26)\n"));
    EXPECT_TRUE(folder.Names().empty());
}

} // namespace
} // namespace kr
