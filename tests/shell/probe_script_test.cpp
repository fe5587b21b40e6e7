// The step-script language.
#include "hosts/script/step_script.h"
#include "tests/support/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kr::script {
namespace {

using Kind = Step::Kind;

// Parses one-line scripts one at a time and compares the resulting step field by field. The rows
// pin both ends of the id range (0 and 65535) and of the coordinate range (-32768 and 32767), an
// explicit plus sign, leading blanks and tabs, a trailing comment, and the carriage return that a
// CRLF file leaves at the end of a line.
TEST(ProbeScript, EachStepParses) {
    // b and answer are compared in every row, so a step without them must leave them at 0 and Ok:
    // 'button 1001' gives a = 1001, b = 0, answer = Ok.
    struct Case {
        const char* line;
        Kind kind;
        int a;
        int b;
        const char* file;
        Step::Answer answer;
    };
    const Case cases[] = {
        {"button 1001", Kind::Button, 1001, 0, "", Step::Answer::Ok},
        {"menu 617", Kind::Menu, 617, 0, "", Step::Answer::Ok},
        {"send 11117", Kind::Send, 11117, 0, "", Step::Answer::Ok},
        {"send 0", Kind::Send, 0, 0, "", Step::Answer::Ok},
        {"button 65535", Kind::Button, 65535, 0, "", Step::Answer::Ok},
        {"click 120 45", Kind::Click, 120, 45, "", Step::Answer::Ok},
        {"click -1 -32768", Kind::Click, -1, -32768, "", Step::Answer::Ok},
        {"click +3 32767", Kind::Click, 3, 32767, "", Step::Answer::Ok},
        {"paint", Kind::Paint, 0, 0, "", Step::Answer::Ok},
        {"uncover", Kind::Uncover, 0, 0, "", Step::Answer::Ok},
        {"hover 299 -300", Kind::Hover, 299, -300, "", Step::Answer::Ok},
        {"dump state", Kind::DumpState, 0, 0, "", Step::Answer::Ok},
        {"dump draw", Kind::DumpDraw, 0, 0, "", Step::Answer::Ok},
        {"png out/main.png", Kind::Png, 0, 0, "out/main.png", Step::Answer::Ok},
        {"dialog ok", Kind::Dialog, 0, 0, "", Step::Answer::Ok},
        {"dialog cancel", Kind::Dialog, 0, 0, "", Step::Answer::Cancel},
        {"dialog close", Kind::Dialog, 0, 0, "", Step::Answer::Close},
        {"  \tmenu   12   # About", Kind::Menu, 12, 0, "", Step::Answer::Ok},
        {"paint\r", Kind::Paint, 0, 0, "", Step::Answer::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // None of the rows ends in a newline, so the end of the text has to finish the line as
        // well.
        const Result<Script> parsed = ParseScript(c.line, "t");
        ASSERT_TRUE(parsed.Ok()) << parsed.Message();
        const Script& s = parsed.Value();
        // The checks below index steps[0], so a wrong count must end the test here.
        ASSERT_EQ(s.steps.size(), 1u);
        const Step& step = s.steps[0];
        EXPECT_EQ(step.kind, c.kind);
        // A png step's name is looked up through its script, so the table has no expectation for
        // its a. The other kinds hold their first number there, or 0 when they take none.
        if (step.kind == Kind::Png) {
            EXPECT_EQ(s.File(step), c.file);
        } else {
            EXPECT_EQ(step.a, c.a);
        }
        EXPECT_EQ(step.b, c.b);
        EXPECT_EQ(step.answer, c.answer);
        EXPECT_EQ(step.line, 1);
    }
}

// A NUL in a file name would end the path early, so another file would be written.
TEST(ProbeScript, AFileNameWithAControlCharacterIsRefused) {
    // The length 11 is needed: built from the bare literal, the string would stop at the NUL and
    // become 'png a', a line with a valid name.
    for (const std::string& line : {std::string("png a\0b.png", 11),
                                    std::string("png a\x1b[2Jb.png"), std::string("png a\x7f")}) {
        const Result<Script> s = ParseScript(line + "\n", "steps.txt");
        EXPECT_FALSE(s.Ok());
        // The expected text stops right after the \x that starts the escape, so one prefix fits
        // the NUL, the escape character and 0x7F alike. It also proves that the name is quoted
        // escaped, not raw.
        EXPECT_NE(s.Message().find("steps.txt:1: the file name has a control character: 'png a\\x"),
                  std::string::npos)
            << s.Message();
    }
    // Bytes above 0x7F do not count as control characters: a UTF-8 name is accepted and kept byte
    // for byte.
    const Result<Script> utf8 = ParseScript("png d\xc3\xa9j\xc3\xa0.png\n", "steps.txt");
    ASSERT_TRUE(utf8.Ok()) << utf8.Message();
    EXPECT_EQ(utf8.Value().files[0], "d\xc3\xa9j\xc3\xa0.png");
}

// Compares the whole message: script name, line number, reason and the quoted line. A wrong number
// of words is answered with the step's form ('click 1'), while the right number with a bad value
// is answered with the allowed range ('click 1 32768').
TEST(ProbeScript, BadLinesAreErrorsNamingTheLine) {
    struct Case {
        const char* line;
        const char* what;
    };
    // A number must fill its whole word, so '12x' is refused instead of being read as 12. The
    // 14-digit id does not fit a 32-bit int and must be reported as out of range, not wrapped into
    // a valid id.
    const Case cases[] = {
        {"frobnicate", "unknown step"},
        {"Button 1001", "unknown step"}, // words are case-sensitive
        {"button", "expected 'button ID'"},
        {"button 1 2", "expected 'button ID'"},
        {"uncover 1", "expected 'uncover'"},
        {"hover 3", "expected 'hover X Y'"},
        {"hover 3 y", "X and Y must be whole numbers -32768..32767"},
        {"button x", "the id must be a whole number 0..65535"},
        {"button 12x", "the id must be a whole number 0..65535"},
        {"menu -1", "the id must be a whole number 0..65535"},
        {"send 65536", "the id must be a whole number 0..65535"},
        {"send 99999999999999", "the id must be a whole number 0..65535"},
        {"click 1", "expected 'click X Y'"},
        {"click 1 2 3", "expected 'click X Y'"},
        {"click 1 32768", "X and Y must be whole numbers -32768..32767"},
        {"click a 2", "X and Y must be whole numbers -32768..32767"},
        {"paint now", "expected 'paint'"},
        {"dump", "expected 'dump state' or 'dump draw'"},
        {"dump pixels", "expected 'dump state' or 'dump draw'"},
        {"png", "expected 'png FILE'"},
        {"png a b", "expected 'png FILE'"},
        {"dialog", "expected 'dialog ok', 'dialog cancel' or 'dialog close'"},
        {"dialog yes", "expected 'dialog ok', 'dialog cancel' or 'dialog close'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text = std::string("# a comment\n\npaint\n") + c.line + "\npaint\n";
        const Result<Script> s = ParseScript(text, "steps.txt");
        EXPECT_FALSE(s.Ok());
        EXPECT_EQ(s.Message(), std::string("steps.txt:4: ") + c.what + ": '" + c.line + "'");
    }
}

TEST(ProbeScript, CommentsAndBlankLinesAreSkippedAndLinesCounted) {
    const Result<Script> parsed =
        ParseScript("# start\n\n   \nbutton 1001 # open\n#menu 12\nmenu 617\n"
                    "png a#b.png\nclick 3 4",
                    "t");
    ASSERT_TRUE(parsed.Ok()) << parsed.Message();
    const Script& s = parsed.Value();
    ASSERT_EQ(s.steps.size(), 4u);
    EXPECT_EQ(s.steps[0].line, 4);
    EXPECT_EQ(s.steps[1].line, 6);
    EXPECT_EQ(s.steps[1].a, 617);
    EXPECT_EQ(s.File(s.steps[2]), "a#b.png"); // '#' inside a word is part of it
    EXPECT_EQ(s.steps[3].line, 8);            // a last line without its end of line
    EXPECT_EQ(s.steps[3].b, 4);
}

TEST(ProbeScript, EmptyTextIsAnEmptyScript) {
    // No steps is a valid result, not an error, whether the text is empty, blank or only a
    // comment.
    for (const char* text : {"", "\n\n", "# nothing\n"}) {
        const Result<Script> s = ParseScript(text, "t");
        ASSERT_TRUE(s.Ok()) << s.Message();
        EXPECT_TRUE(s.Value().steps.empty());
    }
}

// The text is rebuilt from the parsed values, not copied from the source line: '+7' comes back as
// 7 and the comment after 'menu 12' is gone.
TEST(ProbeScript, StepTextSpellsEachStepAgain) {
    const Result<Script> s = ParseScript("button +7\nmenu 12 # About\nclick -1 2\nsend 11117\n"
                                         "paint\ndump state\ndump draw\npng a\xff.png\n"
                                         "dialog close\n",
                                         "t");
    ASSERT_TRUE(s.Ok()) << s.Message();
    std::vector<std::string> texts;
    for (const Step& step : s.Value().steps) {
        texts.push_back(StepText(s.Value(), step));
    }
    // The name's 0xFF byte comes back as the four characters \xFF, so the text of a step is fit
    // for display but is not the raw file name.
    EXPECT_EQ(texts, (std::vector<std::string>{"button 7", "menu 12", "click -1 2", "send 11117",
                                               "paint", "dump state", "dump draw", "png a\\xFF.png",
                                               "dialog close"}));
}

TEST(ProbeScript, AParsedStepIsSmall) {
    // The whole script is held while it plays: a step is a few numbers, no text.
    static_assert(sizeof(Step) <= 12);
    // Names are kept in the script's own list, in the order of their png steps, which is what lets
    // a step stay a few numbers.
    const Result<Script> s = ParseScript("button 1\npng a.png\npng b.png\n", "t");
    ASSERT_TRUE(s.Ok());
    EXPECT_EQ(s.Value().files, (std::vector<std::string>{"a.png", "b.png"}));
}

// --- Echoed input ------------------------------------------------------------------------

TEST(ProbeScript, ABadLineIsEchoedEscapedAndCut) {
    struct Case {
        std::string text;
        std::string message;
    };
    // 60000 bytes is under the line limit of 65536, so this word gets as far as the step lookup
    // and fails there as unknown.
    const std::string longWord(60000, 'x');
    // 6 + 70000 = 70006 bytes, over the limit, so the line is refused for its length although it
    // starts with a known step. The 80 bytes shown are 'paint ' and 74 of the y's.
    const std::string tooLong = "paint " + std::string(70000, 'y');
    // Control bytes, the tab and 0x9B must come back as escapes so that echoing a bad line cannot
    // drive a terminal. The literal with \x9b is split because a hex escape would otherwise take
    // in the digit 1 that follows.
    const Case cases[] = {
        {"\x1b]0;owned\x07\x1b[2J\n", "t:1: unknown step: '\\x1B]0;owned\\x07\\x1B[2J'"},
        {"button 1\tx\r\n", "t:1: expected 'button ID': 'button 1\\tx'"},
        {"paint\nbutton \x9b"
         "1\n",
         "t:2: the id must be a whole number 0..65535: 'button \\x9B1'"},
        {longWord + "\n",
         "t:1: unknown step: '" + std::string(80, 'x') + "...' (80 of 60000 bytes shown)"},
        {tooLong, "t:1: the line is longer than 65536 bytes: 'paint " + std::string(74, 'y') +
                      "...' (80 of 70006 bytes shown)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Result<Script> s = ParseScript(c.text, "t");
        ASSERT_FALSE(s.Ok());
        EXPECT_EQ(s.Message(), c.message);
    }
}

// --- Files -------------------------------------------------------------------------------

TEST(ProbeScript, AFileIsReadWholeInPieces) {
    kr::testing::TempFolder dir;
    // Longer than one read, with a line across the boundary between two reads.
    std::string text;
    std::size_t pairs = 0;
    // One pair is 41 bytes, so the loop ends at 4879 pairs and 200039 bytes. That is also well
    // past 65536, which limits a single line and not the whole script.
    for (; text.size() < 200000; ++pairs) {
        text += "button 1001\nmenu 617 # the tested number\n";
    }
    text += "png last.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadScript opens the file.
    std::ofstream(dir / "steps.txt", std::ios::binary) << text;
    const Result<Script> s = LoadScript(dir / "steps.txt");
    ASSERT_TRUE(s.Ok()) << s.Message();
    // Two steps a pair and the final png; index 2 * pairs - 1 is then the last menu step.
    ASSERT_EQ(s.Value().steps.size(), 2 * pairs + 1);
    EXPECT_EQ(s.Value().steps[2 * pairs - 1].a, 617);
    EXPECT_EQ(s.Value().File(s.Value().steps.back()), "last.png");

    // Reading the same text from a stream must give equal steps, line numbers included.
    std::istringstream in(text);
    const Result<Script> read = ReadScript(in, "<stdin>");
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read.Value().steps, s.Value().steps);
}

TEST(ProbeScript, OnlyAReadableFileIsAScript) {
    kr::testing::TempFolder dir;
    // A folder exists but holds no script, and its reason is the program's own wording, not the
    // system's error text.
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
    const std::string missing = dir / "missing.txt";
    const std::string folder = dir / "folder";
    for (const auto& [path, reason] :
         {std::pair<std::string, std::string>{missing, "No such file or directory"},
          {folder, "it is a folder"},
          {"/nonexistent-kr-dir/steps.txt", "No such file or directory"}}) {
        SCOPED_TRACE(path);
        const Result<Script> s = LoadScript(path);
        ASSERT_FALSE(s.Ok());
        EXPECT_EQ(s.Message(), path + ": cannot read the script: " + reason);
    }
    if (::geteuid() != 0) { // root reads any file
        const std::string locked = dir / "locked.txt";
        std::ofstream(locked) << "paint\n";
        // The file is written first, because mode 0 would also keep this test from opening it.
        ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
        const Result<Script> s = LoadScript(locked);
        ASSERT_FALSE(s.Ok());
        EXPECT_EQ(s.Message(), locked + ": cannot read the script: Permission denied");
    }
}

} // namespace
} // namespace kr::script
