// Sections, one a test suite, in order: PlanImport, ApplyImportPlan, WriteHistoryCsv,
//  FormatImportReport, CheckImportOfBytes.
#include "core/draw_validation.h"
#include "core/history_csv.h"
#include "core/import_report.h"
#include "core/results_import.h"
#include "tests/support/draw_records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr {
namespace {

using kr::testing::Numbers;
using kr::testing::Shipped;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks the text against the shipped history under the fixed name "draws.csv", which is why the
// expected messages begin with that name. With the default options a draw that differs from the
// stored one becomes a conflict, not a correction.
ImportPlan Plan(std::string_view text, ImportOptions options = {}) {
    return PlanImport(text, "draws.csv", ShippedHistory(), options);
}

// The report's lines without the final counts line.
std::vector<std::string> MessageLines(const ImportPlan& plan) {
    // Only text that ends in a newline becomes a line, so this relies on the report closing its
    // last line with one. The line popped at the end is then the counts line, and an empty report
    // gives an empty vector.
    std::vector<std::string> lines;
    const std::string report = FormatImportReport(plan);
    std::size_t start = 0;
    for (std::size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(report.substr(start, end - start));
    }
    if (!lines.empty()) {
        lines.pop_back();
    }
    return lines;
}

std::string CountsLine(const ImportPlan& plan) {
    const std::string report = FormatImportReport(plan);
    // The report ends in a newline, so the search starts at size - 2 to step over it and finds the
    // newline before the last line. For "a\nb\n" (size 4) it starts at 2, finds 1, and the result
    // is "b". No hit means the report is a single line. The report must hold at least two
    // characters, or the subtraction wraps.
    const std::size_t start = report.rfind('\n', report.size() - 2);
    return report.substr(start == std::string::npos ? 0 : start + 1,
                         report.size() - (start == std::string::npos ? 0 : start + 1) - 1);
}

// The shipped history ends with index 373, Wednesday February 26, 1997 (6 24 25 26 36);
// the next draws are Friday February 28 (374), Monday March 3 (375), Wednesday March 5 (376).

TEST(PlanImport, CleanImportOfNewDraws) {
    // The first record repeats the newest stored draw, so it counts as unchanged and leaves no
    // entry in the changes. The two draws after it follow the schedule without a gap and get the
    // indices 374 and 375.
    const ImportPlan plan = Plan("date,n1,n2,n3,n4,n5\n"
                                 "1997-02-26,6,24,25,26,36\n"
                                 "1997-02-28,1,2,3,4,5\n"
                                 "3/3/1997,38,9,10,8,7\n");
    ASSERT_TRUE(plan.Ok()) << FormatImportReport(plan);
    // The base length is the number of draws the plan was checked against: indices 0 to 373 make
    // 374. ApplyImportPlan compares it with the store before it writes.
    EXPECT_EQ(plan.baseLength, 374u);
    ASSERT_EQ(plan.changes.size(), 2u);
    EXPECT_EQ(plan.changes[0].index, 374);
    EXPECT_EQ(plan.changes[0].line, 3);
    // An empty stored value marks an added draw; a correction carries the draw it replaces here.
    EXPECT_EQ(plan.changes[0].stored, std::nullopt);
    EXPECT_EQ(plan.changes[0].imported, Numbers(1, 2, 3, 4, 5));
    EXPECT_EQ(FormatDrawDate(plan.changes[0].date, " "), "Friday February 28, 1997");
    EXPECT_EQ(plan.changes[1].index, 375);
    EXPECT_EQ(plan.changes[1].imported, Numbers(38, 9, 10, 8, 7)); // the file's order is kept
    EXPECT_EQ(FormatImportReport(plan),
              "draws.csv: 1 unchanged, 2 added, 0 corrected, 0 conflicts, 0 errors\n");

    // A default store starts with the 374 shipped draws, so its length agrees with the plan's base
    // and two additions make 376.
    DrawStore store;
    ASSERT_TRUE(ApplyImportPlan(plan, store).Ok());
    ASSERT_EQ(store.DrawCount(), 376);
    EXPECT_EQ(store.History()[374], Numbers(1, 2, 3, 4, 5));
    EXPECT_EQ(store.History()[375], Numbers(38, 9, 10, 8, 7));
}

TEST(PlanImport, OrderWithinARecordIsNotRelied) {
    // Index 144 is stored as 5 13 11 27 34; index 373 as 6 24 25 26 36.
    const ImportPlan plan = Plan("1994-12-27,5,11,13,27,34\n1997-02-26,36,26,25,24,6\n");
    // Draws are compared without regard to order, so both records count as unchanged and the
    // stored order stays. The file also jumps from 1994 to 1997 without an error: draws missing
    // from the file are reported only where the history lacks them too.
    ASSERT_TRUE(plan.Ok()) << FormatImportReport(plan);
    EXPECT_EQ(plan.counts.unchanged, 2);
    EXPECT_TRUE(plan.changes.empty());
    EXPECT_TRUE(plan.conflicts.empty());
}

// Each case: lines 1..3 are a header, a blank line and the unchanged newest draw, so the
// case's own lines start at line 4.
struct ErrorCase {
    // The name only labels a failed expectation. The messages are whole report lines, file name
    // and line number included, in the order the report prints them.
    const char* name;
    std::string lines;
    std::vector<std::string> messages;
};

TEST(PlanImport, EachErrorNamesFileLineAndFault) {
    const std::string head = "date,n1,n2,n3,n4,n5\n\n1997-02-26,6,24,25,26,36\n";
    // Some cases pin more than their name says. "0003" passes as 3, so only the 100 is reported.
    // Columns count from 1: in 1997-02-28,1,2"x the quote is character 15. A long gap shows its
    // first three and last two dates: February 28, 43 full weeks of three draws from March 3, then
    // December 29 and 31 make 1 + 129 + 2 = 132. The NUL case passes its length, 21 bytes for the
    // first line and 5 for the second, because a plain literal would end at the NUL.
    const ErrorCase cases[] = {
        {"a number 0", "1997-02-28,0,2,3,4,5", {"draws.csv:4: number 1 is 0, outside 1..38"}},
        {"a number 39", "1997-02-28,1,2,3,4,39", {"draws.csv:4: number 5 is 39, outside 1..38"}},
        {"a long number",
         "1997-02-28,1,2,0003,4,100",
         {"draws.csv:4: number 5 is 100, outside 1..38"}},
        {"not a number",
         "1997-02-28,1,2,x3,4,5",
         {"draws.csv:4: number 3, 'x3', is not a whole number"}},
        {"a negative number",
         "1997-02-28,1,-2,3,4,5",
         {"draws.csv:4: number 2, '-2', is not a whole number"}},
        {"an empty number", "1997-02-28,1,2,,4,5", {"draws.csv:4: number 3 is empty"}},
        {"a repeat",
         "1997-02-28,1,2,3,2,5",
         {"draws.csv:4: number 2 appears twice, as number 2 and number 4"}},
        {"three times", "1997-02-28,7,7,3,7,5", {"draws.csv:4: number 7 appears 3 times"}},
        {"four numbers",
         "1997-02-28,1,2,3,4",
         {"draws.csv:4: 4 numbers after the date, expected five: '1997-02-28,1,2,3,4'"}},
        {"six numbers",
         "1997-02-28,1,2,3,4,5,6",
         {"draws.csv:4: 6 numbers after the date, expected five: '1997-02-28,1,2,3,4,5,6'"}},
        {"one field",
         "1997-02-28 1 2 3 4 5",
         {"draws.csv:4: malformed line: one field where a date and five numbers separated by "
          "',' were expected: '1997-02-28 1 2 3 4 5'"}},
        {"a bad quote",
         "1997-02-28,1,2\"x,3,4,5",
         {"draws.csv:4: malformed line: a quote inside an unquoted field in column 15: "
          "'1997-02-28,1,2\"x,3,4,5'"}},
        {"a quote never closed",
         "1997-02-28,\"1,2,3,4,5\n1997-03-03,1,2,3,4,5",
         {"draws.csv:4: malformed line: a quote that is never closed in column 12: "
          "'1997-02-28,\"1,2,3,4,5'"}},
        {"a date off the schedule",
         "1997-02-27,1,2,3,4,5",
         {"draws.csv:4: '1997-02-27' is Thursday February 27, 1997, not a draw day: the nearest "
          "draws are on Wednesday February 26, 1997 and Friday February 28, 1997"}},
        {"day and month swapped",
         "28/02/1997,1,2,3,4,5",
         {"draws.csv:4: '28/02/1997' is not a date: there is no month 28"}},
        {"a day the month lacks",
         "2/29/1997,1,2,3,4,5",
         {"draws.csv:4: '2/29/1997' is not a date: February 1997 has 28 days"}},
        {"day 0",
         "1997-03-00,1,2,3,4,5",
         {"draws.csv:4: '1997-03-00' is not a date: there is no day 0"}},
        {"not a date",
         "yesterday,1,2,3,4,5",
         {"draws.csv:4: 'yesterday' is not a date: dates are YYYY-MM-DD or M/D/YYYY"}},
        {"a two-digit year",
         "2/28/97,1,2,3,4,5",
         {"draws.csv:4: '2/28/97' is not a date: dates are YYYY-MM-DD or M/D/YYYY"}},
        {"an empty date", ",1,2,3,4,5", {"draws.csv:4: the date is empty"}},
        {"before the first draw",
         "1992-10-06,1,2,3,4,5",
         {"draws.csv:4: '1992-10-06' is Tuesday October  6, 1992, before the first draw on "
          "Wednesday October  7, 1992"}},
        {"a date twice",
         "1997-02-28,1,2,3,4,5\n02/28/1997,1,2,3,4,5",
         {"draws.csv:5: the date Friday February 28, 1997 is also on line 4"}},
        {"a stored date twice",
         "1997-02-26,6,24,25,26,36",
         {"draws.csv:4: the date Wednesday February 26, 1997 is also on line 3"}},
        {"missing draws",
         "1997-03-05,1,2,3,4,5",
         {"draws.csv:4: 2 draws missing between the newest stored draw, Wednesday February 26, "
          "1997, and Wednesday March  5, 1997: Friday February 28, 1997; Monday March  3, 1997"}},
        {"missing draws between two of the file",
         "1997-02-28,1,2,3,4,5\n1997-03-07,1,2,3,4,5",
         {"draws.csv:5: 2 draws missing between Friday February 28, 1997 and Friday March  7, "
          "1997: Monday March  3, 1997; Wednesday March  5, 1997"}},
        {"a long gap is cut",
         "1998-01-02,1,2,3,4,5",
         {"draws.csv:4: 132 draws missing between the newest stored draw, Wednesday February "
          "26, 1997, and Friday January  2, 1998: Friday February 28, 1997; Monday March  3, "
          "1997; Wednesday March  5, 1997; ...; Monday December 29, 1997; Wednesday December "
          "31, 1997"}},
        {"control characters are escaped",
         "1997-02-28,1,2,3,4,\x1b[31m\t",
         {"draws.csv:4: number 5, '\\x1B[31m', is not a whole number"}},
        {"a long echo is cut",
         "1997-02-28,1,2,3,4," + std::string(200, '7') + "x",
         {"draws.csv:4: number 5, '" + std::string(80, '7') +
          "...' (80 of 201 bytes shown), is not a whole number"}},
        {"a NUL byte",
         std::string("1997-02-28,1,2,3,4,5\nab\0cd", 26),
         {"draws.csv:5: a NUL byte in column 3: this is not a text file"}},
    };
    for (const ErrorCase& c : cases) {
        const ImportPlan plan = Plan(head + c.lines + "\n");
        // The whole list is compared, so a fault that set off a second message would fail as well.
        // The unclosed quote, for example, must give one message and none for the line after it.
        EXPECT_EQ(MessageLines(plan), c.messages) << c.name;
        EXPECT_FALSE(plan.Ok()) << c.name;
        // One error empties the changes even where other lines are sound: in "a date twice" the
        // first 1997-02-28 line could be added by itself, yet nothing is.
        EXPECT_TRUE(plan.changes.empty()) << c.name;
        // The count can equal the number of message lines because no case here has a conflict,
        // which would print a line without being an error.
        EXPECT_EQ(plan.counts.errors, static_cast<std::int64_t>(c.messages.size())) << c.name;
        EXPECT_THAT(CountsLine(plan), HasSubstr("; nothing is imported")) << c.name;
    }
}

TEST(PlanImport, TheFileAsAWhole) {
    // Here the lines field is the whole file, with no head put before it. The UTF-16 literal is
    // split after \xFE because a hex escape takes in every hex digit that follows, and the "1"
    // would become part of it.
    const ErrorCase cases[] = {
        {"an empty file", "", {"draws.csv: the file holds no draws"}},
        {"blank lines and comments",
         "# nothing yet\n\n  \r\n",
         {"draws.csv: the file holds no draws"}},
        {"only a header",
         "date,n1,n2,n3,n4,n5\r\n",
         {"draws.csv: the file holds no draws, only a header"}},
        {"UTF-16",
         "\xFF\xFE"
         "1\0009\0",
         {"draws.csv: the file is UTF-16 text (it begins with a UTF-16 byte-order mark): save it "
          "as UTF-8"}},
    };
    for (const ErrorCase& c : cases) {
        const ImportPlan plan = Plan(c.lines);
        EXPECT_EQ(MessageLines(plan), c.messages) << c.name;
        EXPECT_EQ(plan.errors.at(0).line, 0) << c.name;
    }
}

TEST(PlanImport, EveryErrorIsReportedInLineOrderWithTheCounts) {
    const ImportPlan plan = Plan("1997-02-26,6,24,25,26,35\n" // a conflict
                                 "1997-02-28,1,2,3,4,5\n"
                                 "1997-03-03,0,2,3,4,39\n"
                                 "1997-03-05,1,2,3,4\n"
                                 "1997-03-07,1,2,3,4,5\n"
                                 "1997-03-07,5,4,3,2,1\n");
    EXPECT_THAT(MessageLines(plan),
                ElementsAre("draws.csv:3: number 1 is 0, outside 1..38",
                            "draws.csv:3: number 5 is 39, outside 1..38",
                            "draws.csv:4: 4 numbers after the date, expected five: "
                            "'1997-03-05,1,2,3,4'",
                            "draws.csv:5: 1 draw missing between Monday March  3, 1997 and "
                            "Friday March  7, 1997: Wednesday March  5, 1997",
                            "draws.csv:6: the date Friday March  7, 1997 is also on line 5",
                            "draws.csv:1: conflict: Wednesday February 26, 1997 is stored as 6 "
                            "24 25 26 36, the file has 6 24 25 26 35; left alone"));
    EXPECT_EQ(CountsLine(plan), "draws.csv: 0 unchanged, 0 added, 0 corrected, 1 conflict, "
                                "5 errors; nothing is imported");
    DrawStore store;
    // A plan with errors can be handed to ApplyImportPlan: it answers with a failed status that
    // sums up the errors and leaves the store as it was.
    const Status applied = ApplyImportPlan(plan, store);
    EXPECT_EQ(applied.Message(), "draws.csv: 5 errors; nothing is imported");
    EXPECT_EQ(store.History(), Shipped());
}

TEST(PlanImport, ByteOrderMarkAndCrlfImport) {
    // Each file uses another separator and line end: semicolons with CRLF, tabs with CRLF and no
    // line end at the close, commas with a bare CR. Quotes and spaces around a number are dropped.
    // The mark stands in a literal of its own because a hex escape runs on through hex digits, and
    // the D of "Date" or the 1 of "1997" would be taken into \xBF.
    const std::string_view files[] = {
        "\xEF\xBB\xBF"
        "Date;N1;N2;N3;N4;N5\r\n1997-02-28;1;2;3;4;5\r\n\r\n03/03/1997;\"7\";8; 9 ;10;11\r\n",
        "\xEF\xBB\xBF"
        "1997-02-28\t1\t2\t3\t4\t5\r\n3/3/1997\t7\t8\t9\t10\t11",
        "\xEF\xBB\xBF"
        "\"1997-02-28\",\"1\",\"2\",\"3\",\"4\",\"5\"\r3/3/1997,7,8,9,10,11\r",
    };
    for (std::string_view file : files) {
        const ImportPlan plan = Plan(file);
        ASSERT_TRUE(plan.Ok()) << FormatImportReport(plan);
        ASSERT_EQ(plan.changes.size(), 2u) << file;
        EXPECT_EQ(plan.changes[0].imported, Numbers(1, 2, 3, 4, 5));
        EXPECT_EQ(plan.changes[1].imported, Numbers(7, 8, 9, 10, 11));
        // 03/03/1997 and 3/3/1997 are the same date and so give the same index, with or without a
        // header or a blank line before them.
        EXPECT_EQ(plan.changes[1].index, 375);
    }
    // The line numbers count the CRLF line ends once.
    const ImportPlan faulty = Plan("\xEF\xBB\xBF"
                                   "date;n1;n2;n3;n4;n5\r\n\r\n1997-02-28;1;2;3;4;39\r\n");
    EXPECT_THAT(MessageLines(faulty), ElementsAre("draws.csv:3: number 5 is 39, outside 1..38"));
}

// Only the first byte-order mark is one; a second is a character of the first field, and the
// message must show it, not echo an invisible character that leaves the date looking sound.
TEST(PlanImport, ASecondByteOrderMarkIsNamedInTheMessage) {
    const ImportPlan plan = Plan("\xEF\xBB\xBF\xEF\xBB\xBF"
                                 "1997-02-28,1,2,3,4,5\n");
    EXPECT_FALSE(plan.Ok());
    const std::vector<std::string> lines = MessageLines(plan);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("'\\uFEFF1997-02-28'"));
    // The escaped form alone does not prove that the raw mark is absent, since a message could
    // hold both, so the three bytes are searched for as well.
    EXPECT_EQ(lines[0].find("\xEF\xBB\xBF"), std::string::npos) << lines[0];
}

TEST(PlanImport, ConflictIsLeftAloneUnlessCorrectionIsAsked) {
    const std::string file = "1997-02-26,6,24,25,26,35\n1997-02-28,1,2,3,4,5\n";
    const ImportPlan left = Plan(file);
    ASSERT_TRUE(left.Ok());
    EXPECT_THAT(MessageLines(left),
                ElementsAre("draws.csv:1: conflict: Wednesday February 26, 1997 is stored as 6 "
                            "24 25 26 36, the file has 6 24 25 26 35; left alone"));
    EXPECT_EQ(CountsLine(left),
              "draws.csv: 0 unchanged, 1 added, 0 corrected, 1 conflict, 0 errors");
    ASSERT_EQ(left.conflicts.size(), 1u);
    EXPECT_EQ(left.conflicts[0].index, 373);
    EXPECT_EQ(left.conflicts[0].stored, Numbers(6, 24, 25, 26, 36));
    DrawStore store;
    ASSERT_TRUE(ApplyImportPlan(left, store).Ok());
    EXPECT_EQ(store.History()[373], Numbers(6, 24, 25, 26, 36));
    EXPECT_EQ(store.DrawCount(), 375);

    // With correction asked for, the same difference moves from the conflicts to the changes. The
    // correction of index 373 comes before the addition of 374, and its stored value keeps the old
    // draw so that ApplyImportPlan can tell whether the store still holds it.
    const ImportPlan corrected = Plan(file, ImportOptions{.correct = true});
    ASSERT_TRUE(corrected.Ok());
    EXPECT_THAT(MessageLines(corrected),
                ElementsAre("draws.csv:1: correction: Wednesday February 26, 1997 was 6 24 25 26 "
                            "36, becomes 6 24 25 26 35"));
    EXPECT_EQ(CountsLine(corrected),
              "draws.csv: 0 unchanged, 1 added, 1 corrected, 0 conflicts, 0 errors");
    ASSERT_EQ(corrected.changes.size(), 2u);
    EXPECT_EQ(corrected.changes[0].index, 373);
    EXPECT_EQ(corrected.changes[0].stored, Numbers(6, 24, 25, 26, 36));
    EXPECT_EQ(corrected.changes[0].imported, Numbers(6, 24, 25, 26, 35));
    DrawStore fixed;
    ASSERT_TRUE(ApplyImportPlan(corrected, fixed).Ok());
    EXPECT_EQ(fixed.History()[373], Numbers(6, 24, 25, 26, 35));
    EXPECT_EQ(fixed.History()[374], Numbers(1, 2, 3, 4, 5));

    // An error anywhere stops the correction too.
    const ImportPlan stopped =
        Plan(file + "1997-03-03,1,2,3,4,0\n", ImportOptions{.correct = true});
    EXPECT_FALSE(stopped.Ok());
    EXPECT_TRUE(stopped.changes.empty());
    EXPECT_EQ(stopped.counts.corrected, 0);
    EXPECT_EQ(stopped.counts.conflicts, 1);
}

TEST(ApplyImportPlan, RefusesAStoreThatChangedSinceThePlan) {
    const ImportPlan plan = Plan("1997-02-28,1,2,3,4,5\n");
    ASSERT_TRUE(plan.Ok());
    DrawStore store;
    // The appended draw takes index 374, the place the plan meant for its own. The store now holds
    // 375 draws against a base length of 374, and that difference alone refuses the plan.
    ASSERT_TRUE(store.Append(Numbers(1, 2, 3, 4, 6)).Ok());
    EXPECT_EQ(ApplyImportPlan(plan, store).Message(),
              "draws.csv: the history holds 375 draws, the file was checked against 374; "
              "nothing is imported");
    EXPECT_EQ(store.DrawCount(), 375);

    const ImportPlan correction =
        Plan("1997-02-26,6,24,25,26,35\n", ImportOptions{.correct = true});
    DrawStore edited;
    // Correct replaces a draw without changing the length, so the comparison of lengths passes.
    // The refusal comes from comparing the draw at index 373 with the one the plan recorded as
    // stored; otherwise the import would overwrite this edit.
    ASSERT_TRUE(edited.Correct(373, Numbers(1, 2, 3, 4, 5)).Ok());
    EXPECT_EQ(ApplyImportPlan(correction, edited).Message(),
              "draws.csv: line 1: history index 373: not the draw the file was checked against");
    EXPECT_EQ(edited.History()[373], Numbers(1, 2, 3, 4, 5));
}

TEST(PlanImport, IndexedLayoutChecksTheIndexAgainstTheDate) {
    // A first header field "index", in upper or lower case, adds a leading index column. The date
    // decides where a draw goes and the index must agree with it; leading zeros do not matter, so
    // 0375 is 375.
    const ImportPlan good =
        Plan("index,date,n1,n2,n3,n4,n5\n374,1997-02-28,1,2,3,4,5\n0375,3/3/1997,1,2,3,4,5\n");
    ASSERT_TRUE(good.Ok()) << FormatImportReport(good);
    EXPECT_EQ(good.counts.added, 2);
    const ImportPlan bad = Plan("INDEX,date,n1,n2,n3,n4,n5\n"
                                "375,1997-02-28,1,2,3,4,5\n"
                                "x,1997-03-03,1,2,3,4,5\n"
                                "376,1997-03-05,1,2,3,4\n");
    EXPECT_THAT(MessageLines(bad),
                ElementsAre("draws.csv:2: index '375' does not match the date Friday February "
                            "28, 1997, which is index 374",
                            "draws.csv:3: index 'x' is not a whole number",
                            "draws.csv:4: 4 numbers after the index and the date, expected "
                            "five: '376,1997-03-05,1,2,3,4'"));
}

TEST(PlanImport, TheHistoryLimitIsAnError) {
    // A history one draw short of the limit takes one more draw, not two.
    DrawHistory history = Shipped();
    // This fills the history to two draws more than the base below holds: 51201 draws against
    // 51199, with the limit at 51200.
    while (history.size() < kMaxHistoryLength + 1) {
        const int k = static_cast<int>(history.size());
        // The first number runs from 1 to 30 and so never equals one of the fixed four, which
        // keeps each made-up draw free of repeats and within 1..38.
        history.push_back(Numbers(1 + k % 30, 31, 32, 33, 34));
    }
    const std::string file = WriteHistoryCsv(history);
    // The span does not own the draws; it points into the history, which must not grow or go away
    // while the span is in use.
    const std::span<const DrawRecord> base(history.data(), kMaxHistoryLength - 1);

    const ImportPlan over = PlanImport(file, "long.csv", base);
    EXPECT_THAT(MessageLines(over),
                ElementsAre("long.csv:51202: Friday November 11, 2321 would be draw 51201, past "
                            "the 51200 draws the history can hold (1 draw of the file does not "
                            "fit)"));
    EXPECT_TRUE(over.changes.empty());

    // Cuts off the last record. The search starts before the final newline and finds the one that
    // ends the line before; adding 1 keeps that newline in the view. The view borrows the bytes of
    // the file string.
    const std::string_view upToTheLimit(file.data(), file.rfind('\n', file.size() - 2) + 1);
    const ImportPlan fits = PlanImport(upToTheLimit, "long.csv", base);
    ASSERT_TRUE(fits.Ok()) << FormatImportReport(fits);
    EXPECT_EQ(fits.counts.added, 1);
    EXPECT_EQ(fits.counts.unchanged, static_cast<std::int64_t>(kMaxHistoryLength - 1));
    // The store must hold the same 51199 draws the plan was checked against, so it is built from a
    // copy of the base. The one addition then brings it exactly to the limit.
    DrawStore store{DrawHistory(base.begin(), base.end())};
    ASSERT_TRUE(ApplyImportPlan(fits, store).Ok());
    EXPECT_EQ(static_cast<std::size_t>(store.DrawCount()), kMaxHistoryLength);
}

TEST(WriteHistoryCsv, TheLayoutWithCommentsAndHeader) {
    // The second comment has a newline inside. Written as it is, its rest would start a line
    // without "#" and be read as a record, so the writer puts a space there.
    const std::vector<std::string> comments = {"Kestrana draws", "exported\nby a test"};
    const std::string text = WriteHistoryCsv(ShippedHistory(), comments);
    const std::string_view opening = "# Kestrana draws\n"
                                     "# exported by a test\n"
                                     "index,date,n1,n2,n3,n4,n5\n"
                                     "0,1992-10-07,1,10,18,29,33\n"
                                     "1,1992-10-14,15,19,24,28,31\n";
    EXPECT_EQ(text.substr(0, opening.size()), opening);
    EXPECT_THAT(text, HasSubstr("\n144,1994-12-27,5,13,11,27,34\n")); // the stored order
    EXPECT_THAT(text, HasSubstr("\n373,1997-02-26,6,24,25,26,36\n"));
    EXPECT_EQ(text.back(), '\n');
}

TEST(WriteHistoryCsv, RoundTrip) {
    const std::vector<std::string> comments = {"provenance line"};
    const std::string text = WriteHistoryCsv(ShippedHistory(), comments);

    // Read back against the history it was written from, the file must change nothing: the comment
    // and header are skipped, and all 374 records match.
    const ImportPlan same = PlanImport(text, "history.csv", ShippedHistory());
    ASSERT_TRUE(same.Ok()) << FormatImportReport(same);
    EXPECT_EQ(same.counts.unchanged, 374);
    EXPECT_TRUE(same.changes.empty());
    EXPECT_TRUE(same.conflicts.empty());

    // Against an empty base there is no newest stored draw, so each record from index 0 on is an
    // addition.
    const ImportPlan fresh = PlanImport(text, "history.csv", {});
    ASSERT_TRUE(fresh.Ok()) << FormatImportReport(fresh);
    EXPECT_EQ(fresh.counts.added, 374);
    EXPECT_EQ(fresh.changes.front().line, 3); // after the comment and the header
    // The plan has a base length of 0, so the store must start empty. A default store already
    // holds 374 draws and would refuse it.
    DrawStore store{DrawHistory{}};
    ASSERT_TRUE(ApplyImportPlan(fresh, store).Ok());
    EXPECT_EQ(store.History(), Shipped());
}

TEST(PlanImport, ListsAtMostTheLimitAndCountsEveryError) {
    std::string file;
    // Each line is one number short and gives exactly one error. The repeated date adds none,
    // because a line with the wrong number of fields takes no part in the comparison of dates.
    for (int k = 0; k < 1500; ++k) {
        file += "1997-02-28,1,2,3,4\n";
    }
    const ImportPlan plan = Plan(file);
    // The list stops at 1000 entries while the count goes on to 1500. The report states the
    // difference, 500, in a line after the listed errors and before the counts.
    EXPECT_EQ(plan.errors.size(), kMaxListedImportErrors);
    EXPECT_EQ(plan.counts.errors, 1500);
    EXPECT_EQ(plan.errors.back().line, 1000);
    const std::vector<std::string> lines = MessageLines(plan);
    EXPECT_EQ(lines.back(), "draws.csv: 500 more errors not listed");
}

TEST(PlanImport, ManyRepeatsOfOneDateAreRefusedWithTheFirstListed) {
    // 10^5 lines of one date: each repeat names the date's first line.
    std::string file;
    for (int k = 0; k < 100000; ++k) {
        file += "1997-02-28,1,2,3,4,5\n";
    }
    const ImportPlan plan = Plan(file);
    EXPECT_EQ(plan.counts.errors, 99999);
    EXPECT_TRUE(plan.changes.empty());
    ASSERT_EQ(plan.errors.size(), kMaxListedImportErrors);
    for (std::size_t k = 0; k < plan.errors.size(); ++k) {
        ASSERT_EQ(plan.errors[k].line, static_cast<std::int64_t>(k) + 2);
        ASSERT_EQ(plan.errors[k].message, "the date Friday February 28, 1997 is also on line 1");
    }
    EXPECT_EQ(MessageLines(plan).back(), "draws.csv: 98999 more errors not listed");
}

TEST(PlanImport, TheListedErrorsAreTheFirstByLineWhicheverCheckFoundThem) {
    // Line 1 is sound; then pairs of lines: the date again with a number out of range (two
    // errors, found by the line's own check and by the comparison of dates), and a line of
    // one field. Each pair gives three errors; 1000 of 4500 are listed.
    std::string file = "1997-02-28,1,2,3,4,5\n";
    for (int k = 0; k < 1500; ++k) {
        file += "1997-02-28,0,2,3,4,5\nx\n";
    }
    const ImportPlan plan = Plan(file);
    EXPECT_EQ(plan.counts.errors, 4500);
    ASSERT_EQ(plan.errors.size(), kMaxListedImportErrors);
    for (std::size_t k = 0; k < plan.errors.size(); ++k) {
        const std::int64_t pair = static_cast<std::int64_t>(k / 3);
        const ImportError& e = plan.errors[k];
        switch (k % 3) {
        case 0:
            ASSERT_EQ(e.line, 2 + 2 * pair) << k;
            ASSERT_EQ(e.message, "number 1 is 0, outside 1..38") << k;
            break;
        case 1:
            ASSERT_EQ(e.line, 2 + 2 * pair) << k;
            ASSERT_EQ(e.message, "the date Friday February 28, 1997 is also on line 1") << k;
            break;
        default:
            ASSERT_EQ(e.line, 3 + 2 * pair) << k;
            ASSERT_THAT(e.message, HasSubstr("malformed line: one field")) << k;
        }
    }
    EXPECT_EQ(MessageLines(plan).back(), "draws.csv: 3500 more errors not listed");
}

TEST(PlanImport, ALineOfManyFieldsIsOneError) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> messages;
    };
    // A million commas make 1000001 fields, the date and 1000000 numbers, and the wrong count is
    // the only error; the empty date gets none of its own. The other two cases differ in the ninth
    // field: the 12 makes the first record data, the h leaves it a header that is skipped without
    // a message.
    const Case cases[] = {
        {"a million separators",
         "1997-02-28,1,2,3,4,5\n" + std::string(1000000, ','),
         {"draws.csv:2: 1000000 numbers after the date, expected five: '" + std::string(80, ',') +
          "...' (80 of 1000000 bytes shown)"}},
        // A first record with a whole number past the fields a line is read for is no header.
        {"a whole number in the ninth field of the first record",
         "date,a,b,c,d,e,f,g,12\n1997-02-28,1,2,3,4,5\n",
         {"draws.csv:1: 8 numbers after the date, expected five: 'date,a,b,c,d,e,f,g,12'"}},
        {"a long header", "date,a,b,c,d,e,f,g,h\n1997-02-28,1,2,3,4,5\n", {}},
    };
    for (const Case& c : cases) {
        const ImportPlan plan = Plan(c.file);
        EXPECT_EQ(MessageLines(plan), c.messages) << c.name;
        EXPECT_EQ(plan.counts.errors, static_cast<std::int64_t>(c.messages.size())) << c.name;
    }
}

TEST(PlanImport, ProgressIsToldHowFarTheReadingIsAndMayStopIt) {
    // 10,000 new draws after the shipped history, as WriteHistoryCsv writes them.
    DrawHistory longer = Shipped();
    // The first number stays within 1..30 and the others are fixed at 32 to 35, so no draw repeats
    // a number.
    for (int k = 0; k < 10000; ++k) {
        longer.push_back(Numbers(1 + k % 30, 32, 33, 34, 35));
    }
    const std::string file = WriteHistoryCsv(longer);
    const ImportPlan whole = Plan(file);
    ASSERT_TRUE(whole.Ok()) << FormatImportReport(whole);
    ASSERT_EQ(whole.counts.added, 10000);

    std::vector<std::pair<std::size_t, std::size_t>> calls;
    // With a progress callback the result is optional, since the callback can end the reading by
    // returning false. A callback that always returns true must give the same plan as the call
    // without one.
    const std::optional<ImportPlan> told =
        PlanImport(file, "draws.csv", ShippedHistory(), {}, [&](std::size_t done, std::size_t total) {
            calls.emplace_back(done, total);
            return true;
        });
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(FormatImportReport(*told), FormatImportReport(whole));
    EXPECT_EQ(told->changes.size(), whole.changes.size());
    // Every 4096 records, then once at the end of the reading: 10,374 records and a header.
    ASSERT_EQ(calls.size(), 3u);
    for (std::size_t k = 0; k < calls.size(); ++k) {
        EXPECT_EQ(calls[k].second, file.size());
        // The position must grow from call to call, and the first one must already lie past the
        // start of the file.
        EXPECT_GT(calls[k].first, k == 0 ? 0 : calls[k - 1].first);
    }
    EXPECT_EQ(calls.back().first, file.size());

    // Stopped at each call, the last one included: no plan.
    for (std::size_t stopAt = 0; stopAt < calls.size(); ++stopAt) {
        std::size_t seen = 0;
        const std::optional<ImportPlan> stopped = PlanImport(
            file, "draws.csv", ShippedHistory(), {},
            [&](std::size_t, std::size_t) { return seen++ < stopAt; });
        EXPECT_FALSE(stopped.has_value()) << stopAt;
        EXPECT_EQ(seen, stopAt + 1) << "the reading goes on after it was stopped";
    }
}

TEST(FormatImportReport, EscapesTheFileName) {
    // A raw newline in the name would split a message over two lines, so the name is escaped
    // wherever it is printed, in the message and in the counts line alike.
    const ImportPlan plan = PlanImport("", "bad\nname\x1b.csv", ShippedHistory());
    EXPECT_EQ(FormatImportReport(plan),
              "bad\\nname\\x1B.csv: the file holds no draws\n"
              "bad\\nname\\x1B.csv: 0 unchanged, 0 added, 0 corrected, 0 conflicts, 1 error; "
              "nothing is imported\n");
}

// --- The fuzzing entry point ---------------------------------------------------------------

TEST(CheckImportOfBytes, HoldsForHostileInput) {
    // The inputs need not be importable: a faulty file must be reported in an orderly way, and the
    // check still returns Ok. The single NUL is built with a length because the literal "\0" would
    // give an empty string. The long numbers include 256, 65536, 4294967296 and 2 to the power 64,
    // which would turn into 0 if they wrapped in 8, 16, 32 or 64 bits.
    std::vector<std::string> inputs = {
        "",
        "\"",
        "\"\"\"",
        ",,,,,\n,,,,,",
        "\xEF\xBB\xBF",
        "\xFF\xFE",
        std::string(1, '\0'),
        "\r\r\r\n\n\r",
        "#\n#\n#",
        "index\n",
        "index,date,n1,n2,n3,n4,n5\n-1,1997-02-28,1,2,3,4,5\n",
        "9999-12-31,1,2,3,4,5\n",
        "0000-01-01,1,2,3,4,5\n",
        "1997-02-28,1,2,3,4,5\n1997-02-28,1,2,3,4,5\n",
        "1997-02-26,1,2,3,4,5\n1997-02-28,1,2,3,4,5\n",
        "1997-02-28,255,256,65536,4294967296,18446744073709551616\n",
        "\xC0\xAF,\xED\xA0\x80,\xF4\x90\x80\x80,\xC2\x9B,5,6\n",
        std::string(5000, '\n') + "1997-02-28;1;2;3;4;5",
    };
    // Every prefix of a sound file, and the same file with one byte changed at each place.
    const std::string sound = "# c\ndate,n1,n2,n3,n4,n5\n1997-02-26,6,24,25,26,36\n"
                              "1997-02-28,1,2,3,4,5\r\n\"3/3/1997\",7,8,9,10,11\n";
    // The bound is inclusive, so both the empty input and the whole file are among the prefixes.
    // Others end inside a quoted field or between CR and LF.
    for (std::size_t n = 0; n <= sound.size(); ++n) {
        inputs.push_back(sound.substr(0, n));
    }
    const std::string bytes = ",;\t\"\r\n#0193-/x\xEF";
    for (std::size_t i = 0; i < sound.size(); ++i) {
        // Each byte is put in place of the one at i, so the length stays the same while
        // separators, quotes, line ends and digits turn up where they do not belong.
        for (char b : bytes) {
            std::string changed = sound;
            changed[i] = b;
            inputs.push_back(changed);
        }
    }
    // Random bytes of a fixed seed.
    std::uint32_t state = 12345;
    // The lengths run from 0 to 597 bytes in steps of three.
    for (int k = 0; k < 200; ++k) {
        std::string noise;
        for (int n = 0; n < k * 3; ++n) {
            // Unsigned arithmetic wraps modulo 2 to the power 32 by definition, so the sequence
            // and thus the inputs are the same on each run and platform.
            state = state * 1664525u + 1013904223u;
            // The literal has 20 characters, and the remainder 20 picks its terminating NUL, so
            // the noise holds NUL bytes too. The index comes from the top eight bits because the
            // low bits of such a generator repeat after short periods.
            noise += "0123456789,;\t\"\r\n-/ #"[(state >> 24) % 21];
        }
        inputs.push_back(noise);
    }
    for (const std::string& input : inputs) {
        // The first failing input ends the test, and PrintToString shows it with its unprintable
        // bytes escaped, so it can be copied into the list above.
        const Status checked = CheckImportOfBytes(input);
        ASSERT_TRUE(checked.Ok()) << checked.Message()
                                  << "\ninput: " << ::testing::PrintToString(input);
    }
}

} // namespace
} // namespace kr
