// The step-script language.
#include "hosts/script/step_script.h"

#include <gtest/gtest.h>

namespace kr::script {
namespace {

using Kind = Step::Kind;

TEST(ProbeScript, EachStepParses) {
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
        const Script s = ParseScript(c.line, "t");
        ASSERT_EQ(s.error, "");
        ASSERT_EQ(s.steps.size(), 1u);
        const Step& step = s.steps[0];
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.a, c.a);
        EXPECT_EQ(step.b, c.b);
        EXPECT_EQ(step.file, c.file);
        EXPECT_EQ(step.answer, c.answer);
        EXPECT_EQ(step.line, 1);
    }
}

TEST(ProbeScript, BadLinesAreErrorsNamingTheLine) {
    struct Case {
        const char* line;
        const char* what;
    };
    const Case cases[] = {
        {"frobnicate", "unknown step"},
        {"Button 1001", "unknown step"}, // words are case-sensitive
        {"button", "expected 'button ID'"},
        {"button 1 2", "expected 'button ID'"},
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
        const Script s = ParseScript(text, "steps.txt");
        EXPECT_TRUE(s.steps.empty());
        EXPECT_EQ(s.errorLine, 4);
        EXPECT_EQ(s.error, std::string("steps.txt:4: ") + c.what + ": '" + c.line + "'");
    }
}

TEST(ProbeScript, CommentsAndBlankLinesAreSkippedAndLinesCounted) {
    const Script s = ParseScript("# start\n\n   \nbutton 1001 # open\n#menu 12\nmenu 617\n"
                                 "png a#b.png\n",
                                 "t");
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.steps.size(), 3u);
    EXPECT_EQ(s.steps[0].line, 4);
    EXPECT_EQ(s.steps[0].text, "button 1001 # open");
    EXPECT_EQ(s.steps[1].line, 6);
    EXPECT_EQ(s.steps[1].a, 617);
    EXPECT_EQ(s.steps[2].file, "a#b.png"); // '#' inside a word is part of it
}

TEST(ProbeScript, EmptyTextIsAnEmptyScript) {
    for (const char* text : {"", "\n\n", "# nothing\n"}) {
        const Script s = ParseScript(text, "t");
        EXPECT_EQ(s.error, "");
        EXPECT_TRUE(s.steps.empty());
    }
}

TEST(ProbeScript, AMissingFileIsAnError) {
    const Script s = LoadScript("/nonexistent-kr-dir/steps.txt");
    EXPECT_TRUE(s.steps.empty());
    EXPECT_NE(s.error.find("/nonexistent-kr-dir/steps.txt"), std::string::npos);
}

} // namespace
} // namespace kr::script
