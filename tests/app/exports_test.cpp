// The exports end to end as the subcommand runs them (RunExport), on the shipped
// history and on small histories of our own: files byte-identical on two runs, provenance in
// every format, the history's round trip through the importer, the figures the views state,
// pictures equal to the views' surfaces, and the usage errors.
//
// Sections, one a test suite, in order: EveryPicture, EveryView, ExportProvenance, ExportHistory,
//  ExportFigures, ExportPicture, UsageErrors, ExportErrors, ExportFromADrawFile, ExportFileName.
#include "app/chance_bands.h"
#include "app/exports.h"
#include "app/open_view.h"
#include "app/view_catalog.h"
#include "core/commands.h"
#include "core/import_report.h"
#include "core/results_import.h"
#include "core/sha256.h"
#include "shell/main_window.h"
#include "tests/support/draw_files.h"
#include "tests/support/interrupted_save.h"
#include "tests/support/png_read.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <tuple>

namespace kr {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Lines;
using ::testing::StartsWith;

// Export hands this to RunExport, and it comes back in the provenance as "kestrana 1.0.0-test".
// The expectations spell that text out in full in ExpectedFields, in the JSON prefix and in the
// history's comment lines, so a change here has to be made there too.
constexpr std::string_view kVersion = "1.0.0-test";

// Options as "--name value" pairs.
using Options = std::vector<std::pair<std::string, std::string>>;

// What the subcommand reports: the exit status the host gives it (0, 1 a failure, 2 a usage
// error) and the failure's message.
struct Outcome {
    // -1 is none of the three statuses a run can report, so an Outcome nobody filled in cannot
    // match an expectation.
    int status = -1;
    std::string err;
};

// `kestrana export VIEW OPTIONS...` with options as "--name value" pairs.
ExportArguments Args(std::string view, const Options& options = {}) {
    ExportArguments args;
    args.view = std::move(view);
    for (const auto& [name, value] : options) {
        if (name == "--band") { // a flag: its value is not read
            args.band = true;
            continue;
        }
        // Each arm picks the optional to fill; options that are not in the list stay unset, which
        // is not the same as given but empty (the EmptyFile usage case depends on that
        // difference). The last arm takes every name not matched above it, so a new option needs
        // an arm of its own or its value ends up in json.
        std::optional<std::string>* slot = name == "--span"     ? &args.span
                                           : name == "--number" ? &args.number
                                           : name == "--draw"   ? &args.draw
                                           : name == "--seed"   ? &args.seed
                                           : name == "--png"    ? &args.png
                                           : name == "--csv"    ? &args.csv
                                                                : &args.json;
        *slot = value;
    }
    return args;
}

// Runs the export in this process and folds its report into the status a shell would see. A run
// must leave report.text empty whether it succeeds or fails, and that is checked here for every
// test that goes through this helper.
Outcome Export(const ExportArguments& args, const DrawStore& store = DrawStore()) {
    const CommandReport report = RunExport(store, args, kVersion);
    EXPECT_EQ(report.text, "");
    // Success is tested first, so the usage flag counts only for a failed run: a failure with the
    // flag gives 2, one without it gives 1.
    return {report.status.Ok() ? 0 : report.usage ? 2 : 1, report.status.Message()};
}

// The file written by `kestrana export VIEW OPTIONS --FORMAT <folder>/name`.
std::string Exported(const testing::TempFolder& folder, const std::string& name,
                     const std::string& view, const Options& options,
                     const DrawStore& store = DrawStore()) {
    ExportArguments args = Args(view, options);
    const std::string path = folder / name;
    // The extension decides which output option is set: "o.png" sets png, "o.csv" sets csv, and
    // anything else sets json. A name without a dot is taken whole, because npos + 1 wraps round
    // to 0, and so it also goes to json.
    const std::string ext = name.substr(name.rfind('.') + 1);
    (ext == "png" ? args.png : ext == "csv" ? args.csv : args.json) = path;
    const Outcome run = Export(args, store);
    // An EXPECT and not an ASSERT, since ASSERT can only be used in functions that return void.
    // After a failed run the helper therefore still goes on to read the path.
    EXPECT_EQ(run.status, 0) << run.err;
    return testing::FileBytes(path);
}

// The '#' lines at the top of a CSV file.
std::vector<std::string> CommentLines(const std::string& text) {
    std::vector<std::string> lines;
    // Stops at the first line that does not start with '#', so a '#' further down among the
    // figures is not collected. A test that compares the whole result thus also shows that the
    // provenance comes first and that no comment line is added to it.
    for (const std::string& line : Lines(text)) {
        if (line.empty() || line[0] != '#') {
            break;
        }
        lines.push_back(line);
    }
    return lines;
}

// The CSV table whose header is `header`: its rows up to the next blank line.
std::vector<std::string> CsvTable(const std::string& text, const std::string& header) {
    const std::vector<std::string> lines = Lines(text);
    // The header has to match a whole line, so renaming, adding or reordering a column fails here
    // with "no table" instead of shifting the fields the tests look at. If two tables had the same
    // header, the first would be returned.
    const auto at = std::find(lines.begin(), lines.end(), header);
    if (at == lines.end()) {
        ADD_FAILURE() << "no table " << header;
        return {};
    }
    // Begins after the header. The last table in a file needs no blank line after it, because find
    // then returns the end of the lines. The braces choose the vector's range constructor, and the
    // strings are copied before the local lines go away.
    return {at + 1, std::find(at + 1, lines.end(), std::string())};
}

DrawStore Store(DrawHistory history) {
    return DrawStore(std::move(history));
}

// The shipped history with its last draw corrected.
DrawStore Corrected() {
    DrawHistory history = testing::Shipped();
    // The count stays at 374 and only the numbers of the last draw change, so the hash is the part
    // of the history's provenance that has to tell this history from the shipped one.
    history.back() = testing::Numbers(1, 2, 3, 4, 5);
    return Store(std::move(history));
}

// Computed from the shipped history instead of written as a literal, so new draws in the program
// do not make it stale. The first ExportProvenance test ties it to the bytes of an exported file
// by hashing them separately.
const std::string kShippedSha = HistorySha256(ShippedHistory());

// --- Determinism and provenance -------------------------------------------------------------

struct ExportCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its list, as GoogleTest demands.
    const char* name;
    const char* view;
    Options options;
    const char* choices; // the provenance's choices line
    const char* range;   // its range line
};

// Kept apart from kCases because the main window can be exported only as a picture; in that list
// it would also run through the CSV and JSON tests and fail there as a usage error.
const ExportCase kMainWindow = {"Main", "main", {}, "none", "none"};

// Ranges include both ends: span 2 is 100 draws, so it starts at 373 - 100 + 1 = 274, and a trend
// from draw 10 covers 373 - 10 + 1 = 364. The choices line has its own order, span before number
// before draw, whatever the order of the options: the Trend case gives the draw first and expects
// "number=5 draw=10". A choice left out is stated as well if the view has one, as in TrendDate,
// which opens on draw 0.
const ExportCase kCases[] = {
    {"Frequency",
     "frequency",
     {{"--span", "2"}},
     "span=2",
     "274 (1996-03-26) to 373 (1997-02-26), 100 draws"},
    {"Regression",
     "regression",
     {{"--number", "17"}},
     "number=17",
     "174 (1995-04-11) to 373 (1997-02-26), 200 draws"},
    {"Conjunction",
     "conjunction",
     {{"--span", "5"}, {"--number", "7"}},
     "span=5 number=7",
     "364 (1997-02-04) to 373 (1997-02-26), 10 draws"},
    {"Overdue", "overdue", {}, "none", "174 (1995-04-11) to 373 (1997-02-26), 200 draws"},
    {"FrequencyChartDate",
     "frequency-chart-date",
     {{"--draw", "89"}},
     "draw=89",
     "89 (1994-06-17) to 89 (1994-06-17), 1 draw"},
    {"Patterns",
     "patterns",
     {{"--number", "36"}},
     "number=36",
     "174 (1995-04-11) to 373 (1997-02-26), 200 draws"},
    {"EntryDate",
     "entry-date",
     {{"--draw", "300"}},
     "draw=300",
     "300 (1996-06-25) to 300 (1996-06-25), 1 draw"},
    {"TrendDate", "trend-date", {}, "draw=0", "0 (1992-10-07) to 0 (1992-10-07), 1 draw"},
    {"Skipping",
     "skipping",
     {{"--span", "6"}, {"--number", "17"}},
     "span=6 number=17",
     "0 (1992-10-07) to 373 (1997-02-26), 374 draws"},
    {"Random", "random", {{"--seed", "4523417"}}, "seed=4523417", "none"},
    {"FrequencyChart",
     "frequency-chart",
     {{"--draw", "100"}},
     "draw=100",
     "0 (1992-10-07) to 100 (1994-07-26), 101 draws"},
    {"Trend",
     "trend",
     {{"--draw", "10"}, {"--number", "5"}},
     "number=5 draw=10",
     "10 (1992-12-16) to 373 (1997-02-26), 364 draws"},
    {"Entry",
     "entry",
     {{"--draw", "372"}},
     "draw=372",
     "372 (1997-02-24) to 372 (1997-02-24), 1 draw"},
};

// GoogleTest builds a new fixture for each test, so every case and format has a temporary folder
// to itself and the fixed file names a and b cannot collide.
class EveryView : public ::testing::TestWithParam<ExportCase> {
protected:
    // Exports the case twice in `format` and checks that both files are the same bytes.
    std::string TwiceTheSame(const std::string& format) {
        const ExportCase& c = GetParam();
        ExportArguments first = Args(c.view, c.options);
        ExportArguments second = Args(c.view, c.options);
        const std::string a = folder / ("a." + format);
        const std::string b = folder / ("b." + format);
        // The pairs hold pointers, so the assignment in the loop reaches first and second
        // themselves and not copies. The two runs write to different names; that keeps the first
        // file for the comparison and also shows that the output's path does not get into its
        // bytes.
        for (const auto& [args, path] : {std::pair{&first, a}, std::pair{&second, b}}) {
            (format == "png" ? args->png : format == "csv" ? args->csv : args->json) = path;
            const Outcome run = Export(*args);
            EXPECT_EQ(run.status, 0) << run.err;
        }
        const std::string bytes = testing::FileBytes(a);
        // Two empty files would be equal, so the comparison below proves something only together
        // with this check.
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, testing::FileBytes(b)) << "two runs differ";
        return bytes;
    }

    // The fields in the order the files carry them; the PNG and CSV tests compare complete lists,
    // so order and number count. "history" describes all the draws held and is the same for each
    // case, while "range" covers only the draws the view uses.
    std::vector<std::pair<std::string, std::string>> ExpectedFields() const {
        const ExportCase& c = GetParam();
        return {{"program", "kestrana 1.0.0-test"},
                {"view", c.view},
                {"choices", c.choices},
                {"history-sha256", kShippedSha},
                {"history", "374 draws, 0 (1992-10-07) to 373 (1997-02-26)"},
                {"range", c.range}};
    }

    testing::TempFolder folder;
};

// The views and the main window, which has a picture and no figures.
class EveryPicture : public EveryView {};

TEST_P(EveryPicture, PngIsTheSameOnTwoRunsAndCarriesItsProvenance) {
    const std::string png = TwiceTheSame("png");
    const auto texts = testing::PngTexts(png);
    ASSERT_TRUE(texts.has_value()) << "libpng refused the file";
    // Compares the complete list, so a missing, extra or reordered text in the PNG fails as well
    // as a wrong value.
    EXPECT_EQ(*texts, ExpectedFields());
    const std::optional<gfx::Surface> pixels = testing::DecodePng(png);
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(pixels->Width(), 638);
    EXPECT_EQ(pixels->Height(), 440);
}

TEST_P(EveryView, CsvIsTheSameOnTwoRunsAndOpensWithItsProvenance) {
    const std::string csv = TwiceTheSame("csv");
    std::vector<std::string> expected;
    for (const auto& [key, value] : ExpectedFields()) {
        expected.push_back("# " + key + ": " + value);
    }
    // Since CommentLines ends at the first other line, this fixes the six provenance lines as the
    // very top of the file, with no seventh after them.
    EXPECT_EQ(CommentLines(csv), expected);
    EXPECT_EQ(csv.back(), '\n');
}

TEST_P(EveryView, JsonIsTheSameOnTwoRunsAndHoldsItsProvenance) {
    const std::string json = TwiceTheSame("json");
    // Compares the opening of the file character by character, indentation included, so provenance
    // has to be the first member and program and view its first two fields.
    EXPECT_THAT(json, StartsWith("{\n  \"provenance\": {\n    \"program\": \"kestrana "
                                 "1.0.0-test\",\n    \"view\": \"" +
                                 std::string(GetParam().view) + "\",\n"));
    EXPECT_THAT(json, HasSubstr("\"history\": {\"sha256\": \"" + kShippedSha +
                                "\", \"draws\": 374, \"first\": {\"index\": 0, \"date\": "
                                "\"1992-10-07\"}, \"last\": {\"index\": 373, \"date\": "
                                "\"1997-02-26\"}}"));
    // The line break and the two spaces place the key at the top level of the document, so a
    // nested member of the same name would not satisfy this.
    EXPECT_THAT(json, HasSubstr("\n  \"figures\": {\n"));
}

std::string CaseName(const ::testing::TestParamInfo<ExportCase>& p) {
    return p.param.name;
}

// EveryView runs only over the views that have figures. Its tests belong to this suite name and
// are not inherited by EveryPicture, although that class derives from it, so the main window never
// reaches the CSV and JSON tests.
INSTANTIATE_TEST_SUITE_P(Exports, EveryView, ::testing::ValuesIn(kCases), CaseName);
std::vector<ExportCase> WithTheMainWindow() {
    std::vector<ExportCase> cases = {kMainWindow};
    cases.insert(cases.end(), std::begin(kCases), std::end(kCases));
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Exports, EveryPicture, ::testing::ValuesIn(WithTheMainWindow()), CaseName);

TEST(ExportProvenance, TheHashIsThatOfTheHistoryFileWithoutItsComments) {
    testing::TempFolder folder;
    const std::string history = Exported(folder, "history.csv", "history", {});
    std::string withoutComments;
    for (const std::string& line : Lines(history)) {
        // What remains is the column header and the draws. Lines has taken off the line ends, so
        // each is put back; without them the hash would be of other bytes. Leaving out the
        // comments is also what lets the file carry its own hash.
        if (line[0] != '#') {
            withoutComments += line + "\n";
        }
    }
    EXPECT_EQ(Sha256Hex(ComputeSha256(withoutComments)), kShippedSha);
    EXPECT_THAT(CommentLines(history),
                ElementsAre("# program: kestrana 1.0.0-test", "# view: history", "# choices: none",
                            "# history-sha256: " + kShippedSha,
                            "# history: 374 draws, 0 (1992-10-07) to 373 (1997-02-26)",
                            "# range: 0 (1992-10-07) to 373 (1997-02-26), 374 draws"));
}

TEST(ExportProvenance, TheHashFollowsTheHistoryInEveryFormat) {
    testing::TempFolder folder;
    const DrawStore corrected = Corrected();
    const std::string otherSha = HistorySha256(corrected.History());
    // If both histories had the same hash, the checks below would pass even for an export that
    // always states the shipped one.
    ASSERT_NE(otherSha, kShippedSha);
    // One draw more is another history too.
    DrawHistory longer = testing::Shipped();
    longer.push_back(testing::Numbers(1, 2, 3, 4, 5));
    ASSERT_NE(HistorySha256(longer), kShippedSha);

    const auto png = testing::PngTexts(Exported(folder, "o.png", "overdue", {}, corrected));
    ASSERT_TRUE(png.has_value());
    EXPECT_THAT(
        *png, ::testing::Contains(std::pair<std::string, std::string>("history-sha256", otherSha)));
    EXPECT_THAT(Exported(folder, "o.csv", "overdue", {}, corrected),
                HasSubstr("# history-sha256: " + otherSha + "\n"));
    EXPECT_THAT(Exported(folder, "o.json", "overdue", {}, corrected),
                HasSubstr("\"sha256\": \"" + otherSha + "\""));
    EXPECT_THAT(Exported(folder, "h.csv", "history", {}, corrected),
                HasSubstr("# history-sha256: " + otherSha + "\n"));
}

TEST(ExportProvenance, TheRandomSeedWithoutSeedIsTheOneUsed) {
    testing::TempFolder folder;
    // Without --seed the export picks one itself, so the test cannot expect a fixed value. It
    // reads the seed from the third comment line, after program and view, and passes it back; the
    // second file must then equal the first in every byte, provenance included.
    const std::string csv = Exported(folder, "r.csv", "random", {});
    const std::vector<std::string> comments = CommentLines(csv);
    ASSERT_GE(comments.size(), 3u);
    ASSERT_THAT(comments[2], StartsWith("# choices: seed="));
    const std::string seed = comments[2].substr(std::string("# choices: seed=").size());
    // The same seed given again draws the same set.
    EXPECT_EQ(Exported(folder, "again.csv", "random", {{"--seed", seed}}), csv);
}

// --- The history round trip -----------------------------------------------------------------

TEST(ExportHistory, RoundTripThroughTheImport) {
    testing::TempFolder folder;
    // Three histories: the shipped one, one that differs only in its last draw, and a synthetic
    // one, so that the round trip does not depend on the shipped numbers.
    for (const DrawStore& store : {DrawStore(), Corrected(), Store(testing::SyntheticHistory(3))}) {
        const std::string file = Exported(folder, "history.csv", "history", {}, store);
        const auto count = static_cast<std::int64_t>(store.History().size());

        // Planned against an empty history, so every draw in the file has to count as added. The
        // text goes in as exported, with its '#' lines, which the importer must therefore skip.
        const ImportPlan fresh = PlanImport(file, "history.csv", {});
        ASSERT_TRUE(fresh.Ok()) << FormatImportReport(fresh);
        EXPECT_EQ(fresh.counts.added, count);
        // The empty history is given explicitly, because a default DrawStore already holds the
        // shipped draws and the equality below would then prove little.
        DrawStore imported{DrawHistory{}};
        ASSERT_TRUE(ApplyImportPlan(fresh, imported).Ok());
        EXPECT_EQ(imported.History(), store.History());

        // The same file against the history it came from: every draw is unchanged, and nothing is
        // left to change or to ask about.
        const ImportPlan same = PlanImport(file, "history.csv", store.History());
        ASSERT_TRUE(same.Ok()) << FormatImportReport(same);
        EXPECT_EQ(same.counts.unchanged, count);
        EXPECT_TRUE(same.changes.empty());
        EXPECT_TRUE(same.conflicts.empty());
    }
}

TEST(ExportHistory, EveryDrawWithItsIndexAndDate) {
    testing::TempFolder folder;
    const std::string file = Exported(folder, "history.csv", "history", {});
    const std::vector<std::string> lines = Lines(file);
    // Six comment lines, the column header and 374 draws make 381 lines, so draw i stands at
    // lines[7 + i]. The final newline adds no empty line to the count.
    ASSERT_EQ(lines.size(), 6u + 1u + 374u);
    EXPECT_EQ(lines[6], "index,date,n1,n2,n3,n4,n5");
    EXPECT_EQ(lines[7], "0,1992-10-07,1,10,18,29,33");
    EXPECT_EQ(lines[7 + 144], "144,1994-12-27,5,13,11,27,34"); // the stored order
    EXPECT_EQ(lines.back(), "373,1997-02-26,6,24,25,26,36");
}

// --- The figures the views state ------------------------------------------------------------

TEST(ExportFigures, FrequencyAnalyzerOver200Draws) {
    testing::TempFolder folder;
    const std::string csv = Exported(folder, "f.csv", "frequency", {{"--span", "1"}});
    // The columns to check by hand are min 18, max 35 and scale 19: number 6 with 35 draws rises
    // (35 - 18) * 19 = 323, and its barTop is 355 - 323 = 32. The guide lines use the same scale,
    // from 19 for a count of 19 up to 323 for 35.
    EXPECT_THAT(CsvTable(csv, "span,spanCaption,min,max,scale,labelStep"),
                ElementsAre("1,Past 200 Draws,18,35,19,1"));
    const std::vector<std::string> bars = CsvTable(csv, "number,count,barX,barTop,guideLine");
    // One row for each of the 38 numbers in ascending order, so bars[n - 1] is number n. In the
    // rows checked the bars stand 15 apart: number 5 at 119, number 6 at 134 and number 12 at 119
    // + 7 * 15 = 224.
    ASSERT_EQ(bars.size(), 38u);
    EXPECT_EQ(bars[4], "5,18,119,356,false"); // the lowest count: the stub, no guide
    EXPECT_EQ(bars[5], "6,35,134,32,true");
    EXPECT_EQ(bars[11], "12,35,224,32,true");
    const std::vector<std::string> ticks = CsvTable(csv, "height,value,labelled");
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), "19,19,true");
    EXPECT_EQ(ticks.back(), "323,35,true");

    // No --span here, and the figures are those of --span 1 above, so this also fixes the span the
    // view opens on.
    const std::string json = Exported(folder, "f.json", "frequency", {});
    EXPECT_THAT(json, HasSubstr("\"summary\": {\"span\": 1, \"spanCaption\": \"Past 200 Draws\", "
                                "\"min\": 18, \"max\": 35, \"scale\": 19, \"labelStep\": 1}"));
    EXPECT_THAT(json, HasSubstr("{\"number\": 6, \"count\": 35, \"barX\": 134, \"barTop\": 32, "
                                "\"guideLine\": true}"));
}

TEST(ExportFigures, FrequencyAnalyzerOver10Draws) {
    testing::TempFolder folder;
    const std::string csv = Exported(folder, "f.csv", "frequency", {{"--span", "5"}});
    EXPECT_THAT(CsvTable(csv, "span,spanCaption,min,max,scale,labelStep"),
                ElementsAre("5,Past 10 Draws,0,4,82,1"));
    // The lowest count is 0 and the highest 4, so there is one guide for each count above the
    // lowest, at 82 times the count: 82, 164, 246 and 328.
    EXPECT_THAT(CsvTable(csv, "height,value,labelled"),
                ElementsAre("82,1,true", "164,2,true", "246,3,true", "328,4,true"));
}

TEST(ExportFigures, OverdueChartScaleAndTheBarOf4) {
    testing::TempFolder folder;
    const std::string csv = Exported(folder, "o.csv", "overdue", {});
    const std::vector<std::string> summary = CsvTable(csv, "lo,hi,scale");
    ASSERT_EQ(summary.size(), 1u);
    // Only the start of the highest rating and the scale at the end of the row are fixed; the
    // further digits of the fraction are left open.
    EXPECT_THAT(summary[0], StartsWith("0,3.4066"));
    EXPECT_THAT(summary[0], ::testing::EndsWith(",97"));
    const std::vector<std::string> bars =
        CsvTable(csv, "number,rating,barHeight,barX,barTop,guideLine");
    ASSERT_EQ(bars.size(), 38u);
    // In these rows barTop is 355 less barHeight: 355 - 328 = 27 for number 4, 355 - 48 = 307 for
    // 15 and 355 - 136 = 219 for 1. MatchesRegex has to match the whole row, so only the rating's
    // later digits are free.
    EXPECT_THAT(bars[3], ::testing::MatchesRegex("4,3\\.4066[0-9]*,328,104,27,true"));
    EXPECT_THAT(bars[14], ::testing::MatchesRegex("15,0\\.5033[0-9]*,48,269,307,true"));
    EXPECT_THAT(bars[0], ::testing::MatchesRegex("1,1\\.4166[0-9]*,136,59,219,true"));
    EXPECT_EQ(bars[35], "36,0,0,584,356,false"); // the least rating: the stub
}

TEST(ExportFigures, RegressionRowsOfNumber1) {
    testing::TempFolder folder;
    const std::string csv = Exported(folder, "r.csv", "regression", {{"--number", "1"}});
    const std::vector<std::string> lines = Lines(csv);
    // Only the first three columns of the header are spelled out; the line found is then passed to
    // CsvTable whole. Columns added or renamed further right do not break the search, but the row
    // texts below still fix the order of the values.
    const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("span,draws,label,");
    });
    // Must come before the header is dereferenced, as the search returns the end when no line
    // matches.
    ASSERT_NE(header, lines.end());
    const std::vector<std::string> rows = CsvTable(csv, *header);
    // One row for each span from 1 to 5, so rows[4] is that of the past 10 draws.
    ASSERT_EQ(rows.size(), 5u);
    // The drawn texts, padded as drawn, and the line's ends.
    EXPECT_THAT(rows[0], HasSubstr(",\"   0.08\",\"  0.0132\",{ 0.017%},14.00%,21,301,617,297"));
    // Fields that begin with a space are quoted, which keeps their padding; the one in braces
    // begins with a brace and is not. In the rows checked the line ends at x = 617, and its start
    // moves right as the span gets shorter: 21 for 200 draws, 321 for 100 and 591 for 10.
    EXPECT_THAT(rows[1], HasSubstr(",\"  -0.91\",\" -0.0696\",{ 0.485%},17.00%,321,238,617,263"));
    EXPECT_THAT(rows[4], StartsWith("5,10,Past 10 Draws,"));
    EXPECT_THAT(rows[4], HasSubstr(",\" -30.30\",\" -0.2901\",{ 8.418%},10.00%,591,80,617,161"));
}

TEST(ExportFigures, ConjunctionOf7Over200Draws) {
    testing::TempFolder folder;
    const std::string csv =
        Exported(folder, "c.csv", "conjunction", {{"--number", "7"}, {"--span", "1"}});
    // The smallest count is 1 although number 7 itself has 0, so the tested number is left out of
    // the scale. The highest guide below is (6 - 1) * 63 = 315.
    EXPECT_THAT(CsvTable(csv, "span,spanCaption,testedNumber,drawn,drawnWord,largest,smallest,"
                              "scale,labelStep"),
                ElementsAre("1,Past 200 Draws,7,26,Times,6,1,63,1"));
    const std::vector<std::string> bars = CsvTable(csv, "number,count,barX,barTop,guideLine");
    ASSERT_EQ(bars.size(), 38u);
    // The row stays, with a count of 0 and its last three fields empty, so bars[n - 1] is still
    // number n for the numbers after it.
    EXPECT_EQ(bars[6], "7,0,,,"); // the tested number has no bar
    EXPECT_THAT(bars[23], StartsWith("24,6,"));
    EXPECT_THAT(CsvTable(csv, "height,value"),
                ElementsAre("63,2", "126,3", "189,4", "252,5", "315,6"));
}

TEST(ExportFigures, PatternsNewestColumnAndSkipTableAndTrendChoices) {
    testing::TempFolder folder;
    const std::vector<std::string> marks = CsvTable(
        Exported(folder, "p.csv", "patterns", {{"--number", "24"}}), "slot,number,x,top,indicated");
    // 200 draws of five numbers each, oldest first, so the last five rows are the newest draw in
    // slot 200. Of these only 24, the number asked for, is indicated. The marks lie 8 apart per
    // number: 24 at 220, 25 at 228, and 6 at 220 - 18 * 8 = 76.
    ASSERT_EQ(marks.size(), 1000u);
    EXPECT_THAT(std::vector<std::string>(marks.end() - 5, marks.end()),
                ElementsAre("200,6,617,76,false", "200,24,617,220,true", "200,25,617,228,false",
                            "200,26,617,236,false", "200,36,617,316,false"));

    // No --number is given, so the summary also fixes that the view opens on number 1. Span 6
    // takes in all 374 draws.
    const std::string skip = Exported(folder, "s.csv", "skipping", {{"--span", "6"}});
    EXPECT_THAT(CsvTable(skip, "testedNumber,span,spanLength,spanText,drawsHeld"),
                ElementsAre("1,6,374,\"  Draws since October 7, 1992\",374"));
    EXPECT_EQ(CsvTable(skip, "gap,orMore,count").size(), 100u);

    // Starting at the newest draw leaves a line of one step, from the start at 7,220 to a single
    // point at 8,213, which makes the arithmetic easy to check by hand.
    const std::string trend =
        Exported(folder, "t.csv", "trend", {{"--draw", "373"}, {"--number", "6"}});
    EXPECT_THAT(CsvTable(trend, "draw,x,y"), ElementsAre("373,8,213")); // 220 - 6.6
    const std::vector<std::string> summary =
        CsvTable(trend, "testedNumber,selectedDraw,drawLimit,span,endIndex,spanText,fromText,"
                        "toText,startX,startY");
    ASSERT_EQ(summary.size(), 1u);
    // The two date texts differ on purpose in this expectation: fromText has one space after the
    // weekday and toText two. Both are quoted because they contain a comma.
    EXPECT_THAT(summary[0], ::testing::Eq("6,373,374,1,373,1 Draw,\"Wednesday February 26, "
                                          "1997\",\"Wednesday  February 26, 1997\",7,220"));
}

TEST(ExportFigures, FrequencyChartOfTheLastAndOfTheFirstDraw) {
    testing::TempFolder folder;
    const std::string last = Exported(folder, "last.json", "frequency-chart", {});
    // Without --draw the chart covers the history up to the newest draw. The scale equals 331 /
    // (63 - 33) and is not rounded here, unlike the whole-number scales of the frequency analyzer
    // above.
    EXPECT_THAT(last, HasSubstr("\"summary\": {\"selectedDraw\": 373, \"highest\": 63, \"lowest\": "
                                "33, \"scale\": 11.033333333333333, \"labelStep\": 2}"));
    EXPECT_THAT(last, HasSubstr("{\"number\": 5, \"count\": 33, \"barX\": 119, \"barTop\": 356, "
                                "\"guideLine\": false}"));
    EXPECT_THAT(last, HasSubstr("{\"number\": 10, \"count\": 34, \"barX\": 194, \"barTop\": 344, "
                                "\"guideLine\": true}"));
    // The height is cut, not rounded: (60 - 33) * 11.0333 = 297.9 becomes 297, and 355 - 297 = 58.
    EXPECT_THAT(last, HasSubstr("{\"number\": 13, \"count\": 60, \"barX\": 239, \"barTop\": 58, "
                                "\"guideLine\": true}"));

    // After the first draw alone every count is 0 or 1, the smallest scale there can be: 331 / (1
    // - 0) = 331, with a single guide line at that height.
    const std::string first = Exported(folder, "first.csv", "frequency-chart", {{"--draw", "0"}});
    EXPECT_THAT(CsvTable(first, "selectedDraw,highest,lowest,scale,labelStep"),
                ElementsAre("0,1,0,331,1"));
    EXPECT_THAT(CsvTable(first, "height,value,labelled"), ElementsAre("331,1,true"));
}

TEST(ExportFigures, TheDatePanelOfTheSelectedDraw) {
    testing::TempFolder folder;
    const std::string csv = Exported(folder, "d.csv", "trend-date", {{"--draw", "89"}});
    EXPECT_THAT(CsvTable(csv, "position,number"), // history index 89: 2 7 17 19 29
                ElementsAre("1,2", "2,7", "3,17", "4,19", "5,29"));
    // June 1994 starts on a Wednesday; the 17th, a Friday, is marked.
    const std::vector<std::string> cells = CsvTable(csv, "row,column,day,marked");
    // Six weeks of seven days, row by row, so the cell at row r and column c has index (r - 1) * 7
    // + c - 1. Row 3, column 6 gives 2 * 7 + 5 = 19, the cell of the 17th.
    ASSERT_EQ(cells.size(), 42u);
    EXPECT_EQ(cells[3], "1,4,1,false");
    EXPECT_EQ(cells[19], "3,6,17,true");
    // The two cells above show that the 17th is marked; the count shows that no other day is.
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(),
                            [](const std::string& c) { return c.ends_with(",true"); }),
              1);
    const std::vector<std::string> summary =
        CsvTable(csv, "selectedDraw,weekday,day,month,year,isoDate,dateText,countText,monthTitle");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_THAT(summary[0], StartsWith("89,Friday,17,6,1994,1994-06-17,\"Friday June 17, 1994\","));
}

TEST(ExportFigures, TheDataEntryViewHoldsTheDrawToCorrect) {
    testing::TempFolder folder;
    const std::string csv = Exported(folder, "e.csv", "entry", {{"--draw", "373"}});
    // The view shows draws 174 to 373, so the newest is in slot 373 - 174 + 1 = 200. The validity
    // text keeps the spaces at both its ends, which is why it is quoted.
    EXPECT_THAT(CsvTable(csv, "selectedDraw,entrySlot,dateText,entryInvalid,validityText"),
                ElementsAre("373,200,\"Wednesday February 26, 1997\",false,\"    Data is VALID "
                            "and CAN be Saved   \""));
    EXPECT_THAT(CsvTable(csv, "place,number"), ElementsAre("1,6", "2,24", "3,25", "4,26", "5,36"));
}

// --- Pictures -------------------------------------------------------------------------------

// The picture of each export equals the surface of the same view opened by a user's
// commands: the buttons of the views, the "Number to Test" menu, the span buttons, the date
// views' navigation.
TEST(ExportPicture, EqualsTheViewOpenedThroughItsCommands) {
    struct PictureCase {
        const char* view;
        std::vector<std::pair<std::string, std::string>> options;
        int mode;
        // The commands must bring the view to the same choices as the options do. Menu entries and
        // span buttons are counted from their first id, so number 17 is cmNumberToTestFirst + 16
        // and span 4 is idSpan200 + 3.
        std::vector<int> commands; // sent to the view after it opened
    };
    const PictureCase cases[] = {
        {"regression", {{"--number", "17"}}, 2, {cmNumberToTestFirst + 16}},
        {"frequency", {{"--span", "4"}}, 1, {idSpan200 + 3}},
        {"skipping", {{"--span", "3"}, {"--number", "9"}}, 9, {103, cmNumberToTestFirst + 8}},
        {"trend", {{"--number", "2"}}, 12, {cmNumberToTestFirst + 1}},
    };
    testing::TempFolder folder;
    for (const PictureCase& c : cases) {
        ExportArguments args = Args(c.view, c.options);
        args.png = folder / "view.png";
        ASSERT_EQ(Export(args).status, 0) << c.view;
        const std::optional<gfx::Surface> picture =
            testing::DecodePng(testing::FileBytes(*args.png));
        ASSERT_TRUE(picture.has_value()) << c.view;

        AnalyzerApplication app(DefaultViewCatalog());
        app.InitMainWindow();
        app.Desktop().PaintPending();
        ui::Window* view = OpenViewOfMode(app, ModeFromNumber(c.mode));
        ASSERT_NE(view, nullptr) << c.view;
        for (int command : c.commands) {
            // Ids from idSpan200 to idSpan10 are clicked as buttons and all others are sent as
            // menu commands. This relies on the span ids being consecutive, as does the addition
            // in the cases.
            EXPECT_TRUE(command >= idSpan200 && command <= idSpan10
                            ? app.Desktop().ClickButton(*view, command)
                            : app.Desktop().ChooseMenu(*view, command))
                << c.view << " " << command;
        }
        app.Desktop().PaintPending();
        const gfx::Surface& surface = view->Surface();
        // The sizes are asserted before the pixels are compared: std::equal reads 3 * width *
        // height bytes, three to a pixel, from both surfaces and has no end given for the picture.
        ASSERT_EQ(picture->Width(), surface.Width()) << c.view;
        ASSERT_EQ(picture->Height(), surface.Height()) << c.view;
        EXPECT_TRUE(std::equal(surface.Data(),
                               surface.Data() + 3 * surface.Width() * surface.Height(),
                               picture->Data()))
            << c.view << ": the picture differs from the view";
    }
}

// The date views' second-level views open on the draw chosen in the date view, as when the
// user navigates there first.
TEST(ExportPicture, TheFrequencyChartOfADrawEqualsTheChartReachedByNavigation) {
    testing::TempFolder folder;
    const std::optional<gfx::Surface> picture =
        testing::DecodePng(Exported(folder, "chart.png", "frequency-chart", {{"--draw", "372"}}));
    ASSERT_TRUE(picture.has_value());

    AnalyzerApplication app(DefaultViewCatalog());
    app.InitMainWindow();
    app.Desktop().PaintPending();
    ui::Window* view =
        OpenViewOfMode(app, ViewMode::FrequencyChartDate, [&](ViewMode, ui::Window& dateView) {
            // The callback receives the date view and moves it back by one draw, so that the chart
            // opened from it is the one --draw 372 names. A failed ASSERT in here leaves only the
            // lambda, not the test.
            ASSERT_TRUE(app.Desktop().ClickButton(dateView, idDrawBack1)); // 373 -> 372
            app.Desktop().PaintPending();
        });
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(app.Desktop().ClickButton(*view, idOpenSecondLevel));
    app.Desktop().PaintPending();
    // Taken from the top window, because view still points to the date view whose button opened
    // the chart.
    const gfx::Surface& surface = app.Desktop().Top()->Surface();
    EXPECT_EQ(app.State().viewMode, 11);
    EXPECT_TRUE(std::equal(surface.Data(), surface.Data() + 3 * 638 * 440, picture->Data()));
}

// --- The command line's errors --------------------------------------------------------------

// With --band the picture is that of the chart with "Show the Range Chance Gives" on, in a
// program of its own opened as a user does, and its choices say so; without it the picture
// is the chart as it always was.
TEST(ExportPicture, TheBandIsThatOfTheChartWithTheBandOn) {
    testing::TempFolder folder;
    for (const auto& [name, mode, options] :
         {std::tuple{"frequency", ViewMode::FrequencyAnalyzer, Options{{"--span", "2"}}},
          std::tuple{"frequency-chart", ViewMode::FrequencyChart, Options{}}}) {
        SCOPED_TRACE(name);
        // A copy, because the same options are exported twice, once with the flag and once
        // without, and the flag must be the only difference between the two.
        Options banded = options;
        banded.emplace_back("--band", "");
        const std::string bandBytes = Exported(folder, "band.png", name, banded);
        const std::string offBytes = Exported(folder, "off.png", name, options);
        const std::optional<gfx::Surface> band = testing::DecodePng(bandBytes);
        const std::optional<gfx::Surface> off = testing::DecodePng(offBytes);
        ASSERT_TRUE(band.has_value());
        ASSERT_TRUE(off.has_value());

        // A separate program for each of the two pictures, so that neither can show anything left
        // over from the other.
        for (const bool on : {true, false}) {
            AnalyzerApplication app(DefaultViewCatalog());
            if (on) {
                // Set before the main window and the view are opened, so the view has the source
                // of the bands from its first painting on.
                app.SetChanceBands(StatisticsChanceBandSource());
            }
            app.InitMainWindow();
            app.Desktop().PaintPending();
            ui::Window* view = OpenViewOfMode(app, mode);
            ASSERT_NE(view, nullptr);
            // Brings the analyzer to span 2, as the options do. The chart has no options in this
            // test and already opens on the draw the export uses.
            if (mode == ViewMode::FrequencyAnalyzer) {
                ASSERT_TRUE(app.Desktop().ClickButton(*view, idSpan200 + 1));
            }
            app.Desktop().PaintPending();
            const gfx::Surface& surface = view->Surface();
            const gfx::Surface& picture = on ? *band : *off;
            ASSERT_EQ(picture.Width(), surface.Width());
            ASSERT_EQ(picture.Height(), surface.Height());
            EXPECT_TRUE(std::equal(surface.Data(),
                                   surface.Data() + 3 * surface.Width() * surface.Height(),
                                   picture.Data()))
                << (on ? "band on" : "band off") << ": the picture differs from the view";
        }
        // If the band were never drawn, on screen or in the export, both comparisons above would
        // still pass; this one would not.
        EXPECT_FALSE(std::equal(band->Data(), band->Data() + 3 * band->Width() * band->Height(),
                                off->Data()));

        // Reads the "choices" text out of a PNG. If the file cannot be read, the EXPECT records it
        // and the empty list given to value_or keeps the loop valid, so the caller gets "(no
        // text)".
        const auto choicesOf = [](const std::string& bytes) {
            std::string choices = "(no text)";
            const auto texts = testing::PngTexts(bytes);
            EXPECT_TRUE(texts.has_value()); // libpng is installed with the build's packages
            for (const auto& [key, text] : texts.value_or(decltype(texts)::value_type{})) {
                choices = key == "choices" ? text : choices;
            }
            return choices;
        };
        const std::string bandChoices = choicesOf(bandBytes);
        const std::string offChoices = choicesOf(offBytes);
        EXPECT_THAT(bandChoices, ::testing::EndsWith("band=on"));
        EXPECT_THAT(offChoices, ::testing::Not(::testing::HasSubstr("band")));
    }
}

struct UsageCase {
    const char* name;
    ExportArguments args;
    const char* message;
};

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrors, ExitTwoWithOneLineAndNoFile) {
    testing::TempFolder folder;
    // A copy, since the parameter is constant and its file names have to be moved into this test's
    // folder.
    ExportArguments args = GetParam().args;
    for (std::optional<std::string>* output : {&args.png, &args.csv, &args.json}) {
        // Only a name that is set and not empty gets the folder put before it. An unset output
        // must stay unset for NoOutput, and an empty one must stay empty for EmptyFile, since
        // joining it to the folder would turn it into a path.
        if (*output && !(*output)->empty()) {
            *output = folder / **output;
        }
    }
    const Outcome run = Export(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, GetParam().message);
    // Even where a usable output was named, nothing is created: the arguments are checked before
    // any file is opened for writing.
    EXPECT_TRUE(folder.Names().empty());
}

// Compared with the list built from ExportViews(), names and order alike. The UnknownView and
// NoView cases below repeat the list in their own messages, so a new view has to be added in all
// three places.
const char* const kViewList = "the views are main, frequency, regression, conjunction, overdue, "
                              "frequency-chart-date, patterns, entry-date, trend-date, skipping, "
                              "random, frequency-chart, trend, entry, history";

// Many cases sit just past a limit: span 6 where 5 is the last, draw 374 after 373, draw 173
// before 174, seed 8640100 after 8640099. Digits too many for any integer type still count as a
// number and are reported as outside the range, while a minus sign or a trailing letter makes the
// value not a whole number. Messages are compared in full, so their wording is part of the test.
const UsageCase kUsageCases[] = {
    {"UnknownView", Args("frobnicate", {{"--png", "x.png"}}),
     "unknown view 'frobnicate': the views are main, frequency, regression, conjunction, "
     "overdue, frequency-chart-date, patterns, entry-date, trend-date, skipping, random, "
     "frequency-chart, trend, entry, history"},
    {"NoView", Args("", {{"--png", "x.png"}}),
     "no view named: the views are main, frequency, regression, conjunction, overdue, "
     "frequency-chart-date, patterns, entry-date, trend-date, skipping, random, "
     "frequency-chart, trend, entry, history"},
    {"SpanOfAViewWithout", Args("overdue", {{"--span", "1"}, {"--png", "x.png"}}),
     "the view 'overdue' has no use for --span"},
    {"SpanTooLarge", Args("frequency", {{"--span", "6"}, {"--csv", "x.csv"}}),
     "--span '6' is outside 1..5, the spans of 'frequency' (1 = the past 200 draws, 5 = the "
     "past 10)"},
    {"SpanZero", Args("skipping", {{"--span", "0"}, {"--csv", "x.csv"}}),
     "--span '0' is outside 1..6, the spans of 'skipping' (1 = the past 200 draws, 6 = every "
     "draw)"},
    {"SpanNotANumber", Args("frequency", {{"--span", "1x"}, {"--csv", "x.csv"}}),
     "--span '1x' is not a whole number"},
    {"NumberOfAViewWithout", Args("frequency", {{"--number", "7"}, {"--csv", "x.csv"}}),
     "the view 'frequency' has no use for --number"},
    {"Number39", Args("regression", {{"--number", "39"}, {"--csv", "x.csv"}}),
     "--number '39' is outside 1..38"},
    {"Number0", Args("trend", {{"--number", "0"}, {"--csv", "x.csv"}}),
     "--number '0' is outside 1..38"},
    {"NegativeNumber", Args("trend", {{"--number", "-5"}, {"--csv", "x.csv"}}),
     "--number '-5' is not a whole number"},
    {"HugeNumber", Args("trend", {{"--number", "99999999999999999999999"}, {"--csv", "x.csv"}}),
     "--number '99999999999999999999999' is outside 1..38"},
    {"DrawOfAViewWithout", Args("patterns", {{"--draw", "3"}, {"--png", "x.png"}}),
     "the view 'patterns' has no use for --draw"},
    {"DrawPastTheHistory", Args("frequency-chart", {{"--draw", "374"}, {"--png", "x.png"}}),
     "--draw '374' is outside the history, 0..373"},
    {"DrawBeforeTheEntryView", Args("entry-date", {{"--draw", "173"}, {"--png", "x.png"}}),
     "--draw '173' is outside the draws the view 'entry-date' shows, 174..373"},
    {"DrawBeforeTheDataEntryView", Args("entry", {{"--draw", "0"}, {"--csv", "x.csv"}}),
     "--draw '0' is outside the draws the view 'entry' shows, 174..373"},
    {"SeedOfAViewWithout", Args("trend", {{"--seed", "1"}, {"--png", "x.png"}}),
     "the view 'trend' has no use for --seed"},
    {"SeedTooLarge", Args("random", {{"--seed", "8640100"}, {"--png", "x.png"}}),
     "--seed '8640100' is outside 0..8640099"},
    {"NoOutput", Args("overdue"), "no output: give one of --png FILE, --csv FILE, --json FILE"},
    {"TwoOutputs", Args("overdue", {{"--png", "x.png"}, {"--csv", "x.csv"}}),
     "more than one output: give one of --png FILE, --csv FILE, --json FILE"},
    {"EmptyFile", Args("overdue", {{"--json", ""}}), "option '--json' requires a FILE argument"},
    {"HistoryAsJson", Args("history", {{"--json", "x.json"}}),
     "the history is exported as CSV only: --csv FILE"},
    {"HistoryAsPng", Args("history", {{"--png", "x.png"}}),
     "the history is exported as CSV only: --csv FILE"},
    {"FiguresOfTheMainWindow", Args("main", {{"--csv", "x.csv"}}),
     "the view 'main' has no figures: export its picture with --png FILE"},
    {"BandOnAViewWithout", Args("overdue", {{"--band", ""}, {"--png", "x.png"}}),
     "the view 'overdue' has no use for --band: only frequency and frequency-chart draw the "
     "band chance gives"},
    {"BandOnTheDateView", Args("frequency-chart-date", {{"--band", ""}, {"--png", "x.png"}}),
     "the view 'frequency-chart-date' has no use for --band: only frequency and "
     "frequency-chart draw the band chance gives"},
    {"BandOfTheHistory", Args("history", {{"--band", ""}, {"--csv", "x.csv"}}),
     "the view 'history' has no use for --band: only frequency and frequency-chart draw the "
     "band chance gives"},
    {"BandWithFigures", Args("frequency", {{"--band", ""}, {"--csv", "x.csv"}}),
     "--band draws over the picture: give --png FILE"},
    {"BandWithJson", Args("frequency-chart", {{"--band", ""}, {"--json", "x.json"}}),
     "--band draws over the picture: give --png FILE"},
};

INSTANTIATE_TEST_SUITE_P(Exports, UsageErrors, ::testing::ValuesIn(kUsageCases),
                         [](const ::testing::TestParamInfo<UsageCase>& p) {
                             return std::string(p.param.name);
                         });

TEST(ExportErrors, AViewListInTheMessageNamesEveryView) {
    std::string names;
    for (const ExportView& view : ExportViews()) {
        // The separator goes before every name but the first, which gives the same "a, b, c" form
        // as the message.
        names += (names.empty() ? "" : ", ") + std::string(view.name);
    }
    EXPECT_EQ("the views are " + names, kViewList);
}

TEST(ExportErrors, AnEmptyHistoryHasNoDrawToChoose) {
    // The output path cannot be written, so status 2 also shows that the draw is checked before a
    // write is tried; a failed write would give 1. With no draws there is no range to state, hence
    // a message of its own even for draw 0.
    const Outcome run = Export(Args("trend", {{"--draw", "0"}, {"--png", "/nonexistent/x.png"}}),
                               Store(DrawHistory{}));
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, ::testing::Eq("--draw '0': the history holds no draws"));
}

// The file is written by WriteFileAtomically, whose own tests show that a failed write
// leaves an existing file as it was; here the failure reaches the user as status 1.
TEST(ExportErrors, AFileThatCannotBeWrittenIsStatus1) {
    testing::TempFolder folder;
    // A folder standing where the file should go makes the write fail without relying on
    // permissions, which would not stop a test run as root.
    ASSERT_EQ(::mkdir((folder / "sub").c_str(), 0700), 0);
    const Outcome onFolder = Export(Args("overdue", {{"--csv", folder / "sub"}}));
    EXPECT_EQ(onFolder.status, 1);
    EXPECT_EQ(onFolder.err, "cannot write " + (folder / "sub") + ": it is a folder");

    // Here the parent folder is missing. Only the start of the message is checked, the path
    // included; the reason after it is left open. The picture below goes through the same failure,
    // so both kinds of output are covered.
    const Outcome missing = Export(Args("history", {{"--csv", folder / "none/h.csv"}}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, StartsWith("cannot write " + (folder / "none/h.csv")));
    const Outcome picture = Export(Args("trend", {{"--png", folder / "none/t.png"}}));
    EXPECT_EQ(picture.status, 1);
    EXPECT_THAT(picture.err, StartsWith("cannot write " + (folder / "none/t.png")));
}

// The subcommand reads the draw file: its history, or the shipped one while there is none
// (and it makes none); a file that cannot be loaded is a failure, not a usage error.
TEST(ExportFromADrawFile, TheFilesHistoryOrTheShippedOne) {
    testing::TempFolder folder;
    const std::string path = folder / "draws.sqlite3";
    ExportArguments args = Args("history", {{"--csv", folder / "h.csv"}});
    ASSERT_TRUE(RunExport(storage::DrawFile(path), args, kVersion).status.Ok());
    EXPECT_THAT(testing::FileBytes(folder / "h.csv"),
                HasSubstr("# history-sha256: " + kShippedSha));
    // Only the export is there: asking for a draw file that does not exist did not create one.
    EXPECT_THAT(folder.Names(), ElementsAre("h.csv"));

    DrawHistory grown = testing::Shipped();
    // Index 374 is one past the last shipped draw, with no earlier numbers and the new ones, which
    // adds a draw. Apply gets the history as it was before the change, so the local copy is
    // extended only afterwards; from then on it equals what the file holds.
    const storage::HistoryChange added{374, std::nullopt, testing::Numbers(1, 2, 3, 4, 5)};
    ASSERT_TRUE(storage::DrawFile(path).Apply(grown, added).Ok());
    grown.push_back(testing::Numbers(1, 2, 3, 4, 5));
    // Draw 374 is a usage error on the shipped history, so accepting it here shows that the limits
    // come from the file's own draws.
    args = Args("frequency-chart", {{"--draw", "374"}, {"--csv", folder / "c.csv"}});
    const CommandReport chart = RunExport(storage::DrawFile(path), args, kVersion);
    ASSERT_TRUE(chart.status.Ok()) << chart.status.Message();
    const std::string csv = testing::FileBytes(folder / "c.csv");
    EXPECT_THAT(csv, HasSubstr("# history-sha256: " + HistorySha256(grown) + "\n"));
    EXPECT_THAT(csv, HasSubstr("# history: 375 draws, 0 (1992-10-07) to 374 (1997-02-28)\n"));

    testing::WriteBytes(folder / "junk.sqlite3", "not a draw file");
    const CommandReport junk = RunExport(storage::DrawFile(folder / "junk.sqlite3"),
                                         Args("overdue", {{"--csv", folder / "o.csv"}}), kVersion);
    // The arguments were right and the file was not, so the run fails without the usage flag, and
    // the message names the file.
    EXPECT_FALSE(junk.status.Ok());
    EXPECT_FALSE(junk.usage);
    EXPECT_THAT(junk.status.Message(), HasSubstr(folder / "junk.sqlite3"));
}

// An export only reads: beside the journal of an interrupted save (which may be another
// file's) it refuses in one line, writes no output, and leaves the file and the journal as
// they were; likewise a file in WAL mode, with no -wal or -shm left beside it.
TEST(ExportFromADrawFile, AJournalOrWalModeIsRefusedAndNothingWritten) {
    testing::TempFolder folder;
    const std::string path = folder / "draws.sqlite3";
    testing::MakeInterruptedSave(path, testing::SyntheticHistory(1500));
    // Both files are read before the export so that they can be compared byte for byte afterwards;
    // a rollback during the export would change the one and remove the other.
    const std::string file = testing::FileBytes(path);
    const std::string journal = testing::FileBytes(path + "-journal");
    const ExportArguments args = Args("history", {{"--csv", folder / "h.csv"}});
    const CommandReport refused = RunExport(storage::DrawFile(path), args, kVersion);
    EXPECT_FALSE(refused.status.Ok());
    EXPECT_FALSE(refused.usage);
    EXPECT_THAT(refused.status.Message(),
                StartsWith(path + ": the journal " + path + "-journal of an interrupted save"));
    EXPECT_EQ(refused.status.Message().find('\n'), std::string::npos);
    EXPECT_EQ(testing::FileBytes(path), file);
    EXPECT_EQ(testing::FileBytes(path + "-journal"), journal);
    // The list is complete, so it also shows that h.csv was not written.
    EXPECT_THAT(folder.Names(), ElementsAre("draws.sqlite3", "draws.sqlite3-journal"));

    const std::string wal = folder / "wal.sqlite3";
    ASSERT_TRUE(storage::DrawFile(wal).Apply(testing::Shipped(), std::span<const storage::HistoryChange>()).Ok());
    // SQLite records WAL mode in the database file itself, so it lasts after this temporary
    // connection closes at the end of the statement. Closing the last connection also removes the
    // -wal and -shm files, so any found below would come from the export.
    testing::RawDatabase(wal).Must("PRAGMA journal_mode = WAL");
    const CommandReport walRefused = RunExport(storage::DrawFile(wal), args, kVersion);
    EXPECT_THAT(walRefused.status.Message(), StartsWith(wal + ": the file is in WAL mode"));
    EXPECT_THAT(folder.Names(),
                ElementsAre("draws.sqlite3", "draws.sqlite3-journal", "wal.sqlite3"));
}

// An export changes nothing of the draws it reads: no draw file is made.
TEST(ExportErrors, NothingButTheFileIsWritten) {
    testing::TempFolder folder;
    // The returned bytes are not needed: Exported checks by itself that the run succeeded, and
    // what matters here is the folder's contents afterwards.
    Exported(folder, "e.png", "entry-date", {{"--draw", "373"}});
    Exported(folder, "e.csv", "history", {});
    EXPECT_THAT(folder.Names(), ElementsAre("e.csv", "e.png"));
}

// The name a save dialog suggests: the view's export name, then its choices in words, the
// spans by their draws, a draw by its date.
// Choices as ExportChoices holds them; {} for one not chosen.
ExportChoices Choices(std::optional<int> span, std::optional<int> number,
                      std::optional<std::int32_t> draw, std::optional<std::uint32_t> seed) {
    ExportChoices choices;
    choices.span = span;
    choices.number = number;
    choices.draw = draw;
    choices.seed = seed;
    return choices;
}

TEST(ExportFileName, TheViewThenItsChoicesInWords) {
    struct Case {
        std::string_view view;
        ExportChoices choices;
        ExportFormat format;
        std::string_view name;
    };
    // Spans 1 to 5 are named by their draws, 200, 100, 50, 25 and 10, and span 6 as all draws; a
    // span outside these, such as 0 or 9, falls back to its bare number. Draws turn into dates,
    // 373 into 1997-02-26. Several choices follow each other as span, number, draw, whichever of
    // them are present.
    const Case cases[] = {
        {"overdue", Choices({}, {}, {}, {}), ExportFormat::Png, "overdue.png"},
        {"frequency", Choices(1, {}, {}, {}), ExportFormat::Png, "frequency-past-200-draws.png"},
        {"frequency", Choices(2, {}, {}, {}), ExportFormat::Csv, "frequency-past-100-draws.csv"},
        {"frequency", Choices(3, {}, {}, {}), ExportFormat::Json, "frequency-past-50-draws.json"},
        {"frequency", Choices(4, {}, {}, {}), ExportFormat::Png, "frequency-past-25-draws.png"},
        {"frequency", Choices(5, {}, {}, {}), ExportFormat::Png, "frequency-past-10-draws.png"},
        {"skipping", Choices(6, 3, {}, {}), ExportFormat::Csv, "skipping-all-draws-number-3.csv"},
        {"frequency", Choices(9, {}, {}, {}), ExportFormat::Png, "frequency-span-9.png"},
        {"frequency", Choices(0, {}, {}, {}), ExportFormat::Png, "frequency-span-0.png"},
        {"regression", Choices({}, 17, {}, {}), ExportFormat::Png, "regression-number-17.png"},
        {"conjunction", Choices(1, 7, {}, {}), ExportFormat::Csv,
         "conjunction-past-200-draws-number-7.csv"},
        {"entry-date", Choices({}, {}, 373, {}), ExportFormat::Png, "entry-date-draw-1997-02-26.png"},
        {"frequency-chart", Choices({}, {}, 0, {}), ExportFormat::Png, "frequency-chart-draw-1992-10-07.png"},
        {"trend", Choices({}, 5, 373, {}), ExportFormat::Json,
         "trend-number-5-draw-1997-02-26.json"},
        {"random", Choices({}, {}, {}, 4711), ExportFormat::Csv, "random-seed-4711.csv"},
        {"random", Choices({}, {}, {}, kLastSeed), ExportFormat::Png, "random-seed-8640099.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExportFileName(c.view, c.choices, c.format), c.name) << c.name;
    }
}

// Every view's suggested name starts with its export name, and the views' names with the
// choices they open on are all different, so that two saves one after the other do not
// suggest the same file for different views.
TEST(ExportFileName, EveryViewSuggestsItsOwnName) {
    std::set<std::string> names;
    for (const CatalogView& line : ProgramViews()) {
        // Left out here, which is why the count at the end is one less than the number of views.
        if (line.mode == ViewMode::Main) {
            continue;
        }
        // A new program for each view, so that each name reflects the choices the view opens on
        // and not those left by the view before it.
        AnalyzerApplication app(DefaultViewCatalog());
        app.InitMainWindow();
        app.Desktop().PaintPending();
        ui::Window* view = OpenViewOfMode(app, line.mode);
        ASSERT_NE(view, nullptr) << line.exported.name;
        const ViewExporter exporter(app, std::string(kVersion));
        const std::string name = exporter.SuggestedFileName(*view, ExportFormat::Png);
        const std::string stem(line.exported.name);
        // The stem must be followed by the extension or by a dash. That alone would let
        // "frequency" pass with a name belonging to "frequency-chart", which is one reason for the
        // uniqueness check below.
        EXPECT_TRUE(name == stem + ".png" || name.rfind(stem + "-", 0) == 0) << name;
        // "span-" is the form used for a span without a description, so no view may open on one.
        EXPECT_EQ(name.find("span-"), std::string::npos) << name;
        // insert reports false for a name already in the set, so the message names the suggestion
        // that two views share.
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
    }
    EXPECT_EQ(names.size(), ProgramViews().size() - 1);
}

} // namespace
} // namespace kr
