// Dialog templates: the command -> dialog map, captions, layout and exact texts.
#include "resources/dialogs.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kr::res {
namespace {

using ui::ControlKind;
using ui::DialogControl;
using ui::DialogTemplate;

// Compares the dialog templates and the command map with literal tables of captions, places, sizes
// and texts. A test either looks up one template by name through Dialog and takes its static texts
// with Texts, or walks AllDialogs to hold a rule for the whole set, the about box included.
// Commands reach a template in two steps: DialogForCommand gives a name, and that name is then
// looked up. An unknown name becomes a recorded failure and an empty template, so Dialog can
// return a reference and the test reports which dialog is absent.
const DialogTemplate& Dialog(std::string_view name) {
    const DialogTemplate* dialog = FindDialog(name);
    if (dialog == nullptr) {
        ADD_FAILURE() << "no dialog " << name;
        // Static, because the caller receives a reference that must outlive this call.
        static const DialogTemplate kEmpty;
        return kEmpty;
    }
    return *dialog;
}

// Keeps the template's own order, which the order and index checks below depend on. The pointers
// lead into dialog.controls, so they hold as long as that template lives unchanged. CenteredText
// is a different kind and is left out, so the about box yields an empty list.
std::vector<const DialogControl*> Texts(const DialogTemplate& dialog) {
    std::vector<const DialogControl*> texts;
    for (const DialogControl& control : dialog.controls) {
        if (control.kind == ControlKind::StaticText) {
            texts.push_back(&control);
        }
    }
    return texts;
}

// command, dialog, caption, x, y, width, height, number of text controls.
struct HelpCase {
    int command;
    const char* dialog;
    const char* caption;
    // In dialog units, not pixels: a unit is a quarter of the base width across and an eighth of
    // the base height down. With an 8 x 16 font, 164 x 43 units become 328 x 86 pixels.
    int x, y, width, height;
    // Counts static texts without the OK button, so the template holds one control more.
    std::size_t texts;
};

// clang-format off
const std::vector<HelpCase> kHelpCases = {
    {109,  "DIALOG_1",  "Frequency Analyses Help",                         74, 14, 164,  43,  1},
    {110,  "DIALOG_2",  "Regression Analyses Help",                        22, 14, 274, 151,  7},
    {111,  "DIALOG_3",  "Conjunction Analyses Help",                       68, 14, 182,  69,  2},
    {112,  "DIALOG_4",  "'OVERDUE' Chart Analyses Help",                   67, 14, 186,  86,  2},
    {113,  "DIALOG_5",  "Frequency Chart Help",                            67, 14, 187,  52,  2},
    {1131, "DIALOG_5A", "Frequency Chart - Select Date Help",              65, 14, 191, 149,  6},
    {1132, "DIALOG_5B", "Frequency Chart Help",                            67, 14, 181,  42,  1},
    {114,  "DIALOG_6",  "'PATTERNS' Analyses Help",                        63, 14, 197,  86,  3},
    {115,  "DIALOG_7",  "Enter New or Change Old Data Help",               95, 14, 132,  74,  2},
    {1151, "DIALOG_7A", "Enter New or Change Old Data - Select Date Help", 57, 14, 207, 112,  5},
    {1152, "DIALOG_7B", "Enter New or Change Old Data Help",               19, 14, 280, 121,  5},
    {116,  "DIALOG_8",  "Archives and Trend Graph Help",                   86, 14, 149,  63,  2},
    {1161, "DIALOG_8A", "Archives and Trend Graph - Select Date Help",     65, 14, 190, 151,  6},
    {1162, "DIALOG_8B", "Trend Graph Help",                                76, 14, 169, 102,  3},
    {117,  "DIALOG_9",  "Skipping Habit Table Help",                       54, 14, 217, 117, 10},
    {118,  "DIALOG_0",  "Random Number Generator Help",                    79, 14, 163,  61,  2},
};
// clang-format on

TEST(HelpDialogs, EachCommandShowsItsDialogWithCaptionPlacementAndTextCount) {
    for (const HelpCase& c : kHelpCases) {
        SCOPED_TRACE(c.dialog);
        const char* name = DialogForCommand(c.command);
        // Ends the test on a null name, since the lookup below builds a string_view from it and
        // that needs a real string.
        ASSERT_NE(name, nullptr) << c.command;
        EXPECT_STREQ(name, c.dialog);
        const DialogTemplate& dialog = Dialog(name);
        // The lookup ignores case, so finding the dialog does not yet prove the stored spelling;
        // this does.
        EXPECT_EQ(dialog.name, c.dialog);
        EXPECT_EQ(dialog.caption, c.caption);
        EXPECT_EQ(dialog.x, c.x);
        EXPECT_EQ(dialog.y, c.y);
        EXPECT_EQ(dialog.width, c.width);
        EXPECT_EQ(dialog.height, c.height);
        EXPECT_EQ(Texts(dialog).size(), c.texts);
        // Nothing but wrapping static texts and the OK button.
        EXPECT_EQ(dialog.controls.size(), c.texts + 1);
    }
}

// Covers the about box as well as the help dialogs. The rules for ids and spacing apply to
// StaticText alone, so the about box may give its centred texts the ids 102 and 103. Its button
// shows the rounding: 53 + 40 / 2 is 73, and 147 / 2 is 73 in integers.
TEST(HelpDialogs, OkButtonIsLastCentredAndInsideAndTextsHaveNoId) {
    for (const DialogTemplate& dialog : AllDialogs()) {
        SCOPED_TRACE(dialog.name);
        // Calling back() on an empty vector is undefined, so a template without controls must stop
        // here.
        ASSERT_FALSE(dialog.controls.empty());
        const DialogControl& ok = dialog.controls.back();
        EXPECT_EQ(ok.kind, ControlKind::DefPushButton);
        EXPECT_EQ(ok.id, 1);
        EXPECT_EQ(ok.text, "OK");
        EXPECT_EQ(ok.width, 40);
        EXPECT_EQ(ok.height, 18);
        // Centred: the button's middle is the dialog's middle, rounded down.
        EXPECT_EQ(ok.x + ok.width / 2, dialog.width / 2);
        EXPECT_LE(ok.y + ok.height, dialog.height);
        int okButtons = 0;
        for (const DialogControl& control : dialog.controls) {
            EXPECT_GE(control.x, 0);
            EXPECT_GE(control.y, 0);
            EXPECT_LT(control.x, dialog.width) << control.text;
            EXPECT_LT(control.y, dialog.height) << control.text;
            EXPECT_GT(control.width, 0);
            EXPECT_GT(control.height, 0);
            if (control.kind == ControlKind::StaticText) {
                EXPECT_EQ(control.id, -1) << control.text;
                EXPECT_FALSE(control.text.empty());
                // The layout test joins wrapped lines with one space and expects the original text
                // back, which works for words parted by single spaces.
                EXPECT_EQ(control.text.find("  "), std::string::npos) << control.text;
                EXPECT_NE(control.text.front(), ' ') << control.text;
                EXPECT_NE(control.text.back(), ' ') << control.text;
                // Texts follow one another down the dialog and end above the button.
                EXPECT_LT(control.y, ok.y) << control.text;
            }
            // Counts id 1 over all kinds of control, so a frame or text that took this id would
            // push the count to 2 even when the last control is a proper button.
            okButtons += control.id == 1 ? 1 : 0;
        }
        EXPECT_EQ(okButtons, 1);
    }
}

// Comparing neighbours is enough, because the order carries over from pair to pair. In DIALOG_9
// the texts at y 40 run x 6, 82, 152, and the next one at y 52 may start again at x 15. Two texts
// at the same place fail, and a dialog with fewer than two texts has nothing to compare.
TEST(HelpDialogs, TextsStandInReadingOrderTopToBottomThenLeftToRight) {
    for (const DialogTemplate& dialog : AllDialogs()) {
        SCOPED_TRACE(dialog.name);
        const std::vector<const DialogControl*> texts = Texts(dialog);
        for (std::size_t i = 1; i < texts.size(); ++i) {
            const DialogControl& a = *texts[i - 1];
            const DialogControl& b = *texts[i];
            EXPECT_TRUE(b.y > a.y || (b.y == a.y && b.x > a.x)) << b.text;
        }
    }
}

TEST(DialogMap, OnlyHelpAndAboutCommandsHaveADialogAndEachDialogOneCommand) {
    // Values just outside the mapped ranges, such as 108 and 119 around 109..118, or 1130 and 1133
    // around 1131 and 1132, together with menu commands that do something else, such as 101, 301
    // and 601.
    for (int command : {0,   -1,  1,    11,   13,   101,  106,  108,  119,  301,  404,
                        601, 638, 1000, 1013, 1130, 1133, 1150, 1153, 1160, 1163, 11115}) {
        EXPECT_EQ(DialogForCommand(command), nullptr) << command;
    }
    std::set<std::string> dialogs;
    for (const DialogCommand& entry : DialogCommands()) {
        ASSERT_NE(entry.dialog, nullptr);
        EXPECT_STREQ(DialogForCommand(entry.command), entry.dialog);
        EXPECT_NE(FindDialog(entry.dialog), nullptr) << entry.dialog;
        // insert reports false for a name already in the set, so two commands that share a dialog
        // fail here.
        EXPECT_TRUE(dialogs.insert(entry.dialog).second) << entry.dialog;
    }
    // Sixteen help commands and the about command. As the names are distinct and each one is
    // found, the equal count on the next line shows that no template is left without a command.
    EXPECT_EQ(DialogCommands().size(), 17u);
    EXPECT_EQ(AllDialogs().size(), dialogs.size());
    EXPECT_STREQ(DialogForCommand(12), "ABOUT");
}

// Compares pointers, so both spellings must lead to the same template object and not just to equal
// contents.
TEST(DialogNames, LookupIgnoresCaseAndRejectsNearMisses) {
    EXPECT_EQ(FindDialog("dialog_5a"), FindDialog("DIALOG_5A"));
    EXPECT_EQ(FindDialog("About"), FindDialog("ABOUT"));
    EXPECT_NE(FindDialog("DIALOG_5A"), FindDialog("DIALOG_5"));
    // The whole name has to match: a bare prefix, a further suffix or a trailing space finds
    // nothing.
    for (std::string_view name :
         {"", "DIALOG", "DIALOG_10", "DIALOG_5C", "DIALOG_1A", "DIALOG 1", "ABOUT ", "DIALOG_"}) {
        EXPECT_EQ(FindDialog(name), nullptr) << '"' << name << '"';
    }
}

TEST(HelpDialogs, ExactTextsWithTheirOddities) {
    const std::vector<const DialogControl*> d5a = Texts(Dialog("DIALOG_5A"));
    ASSERT_EQ(d5a.size(), 6u);
    // Index 4 is the fifth text. It has no space in "Ahead,8", and the comparison is exact, so
    // tidying the wording in the resource fails here.
    EXPECT_EQ(d5a[4]->text, "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, "
                            "8 Draws Back, 1 Draw Ahead,8 Draws Ahead, to First Entered Draw "
                            "(Wednesday October 7, 1992), or to Last Entered Draw.");
    // Its sibling in the trend-graph date view has the space.
    const std::vector<const DialogControl*> d8a = Texts(Dialog("DIALOG_8A"));
    ASSERT_EQ(d8a.size(), 6u);
    EXPECT_NE(d8a[4]->text.find("1 Draw Ahead, 8 Draws Ahead"), std::string::npos);
    EXPECT_EQ(d8a[4]->text.find("Ahead,8"), std::string::npos);

    const std::vector<const DialogControl*> d4 = Texts(Dialog("DIALOG_4"));
    ASSERT_EQ(d4.size(), 2u);
    EXPECT_EQ(d4[1]->text, "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn "
                           "very Often Recently, and 10 meaning very 'COLD' Number, 'OVERDUE' "
                           "for Drawing(?).");

    // The caption ends in a space, and trimming it would fail.
    EXPECT_EQ(Dialog("ABOUT").caption, "About ");
}

TEST(HelpDialogs, SharedCaptionsButDifferentTexts) {
    // The first element fixes the type as a pair of const char pointers, and the bare braces of
    // the second take the same type.
    for (const auto& [a, b] : {std::pair{"DIALOG_5", "DIALOG_5B"}, {"DIALOG_7", "DIALOG_7B"}}) {
        SCOPED_TRACE(std::string(a) + " / " + b);
        EXPECT_EQ(Dialog(a).caption, Dialog(b).caption);
        // The texts are copied to compare their contents. The pointers from Texts differ between
        // two dialogs in any case, so comparing those would prove nothing.
        std::vector<std::string> ta;
        std::vector<std::string> tb;
        for (const DialogControl* c : Texts(Dialog(a))) {
            ta.push_back(c->text);
        }
        for (const DialogControl* c : Texts(Dialog(b))) {
            tb.push_back(c->text);
        }
        EXPECT_NE(ta, tb);
    }
    // DIALOG_5B keeps only the first sentence of DIALOG_5, in a narrower box.
    EXPECT_EQ(Texts(Dialog("DIALOG_5B"))[0]->text, Texts(Dialog("DIALOG_5"))[0]->text);
    // This is the width of the text control. The dialogs themselves are 181 and 187 units wide in
    // kHelpCases.
    EXPECT_NE(Texts(Dialog("DIALOG_5B"))[0]->width, Texts(Dialog("DIALOG_5"))[0]->width);
}

// The largest help dialog in full: every control's place, size and text.
TEST(HelpDialogs, SkippingHabitHelpInFull) {
    // Leaves out kind and id: the count of ten static texts in kHelpCases and the button checks
    // over AllDialogs cover them.
    struct Row {
        int x, y, width, height;
        const char* text;
    };
    // clang-format off
    const std::vector<Row> expected = {
        {6,   4,  205, 18, "Analyze Skipping Habit of Drawing of Particular Number during Indicated Number of Draws."},
        {6,   27, 195, 9,  "Select Number of Draws from 'Draws to Test' Pop-Up Menu."},
        {6,   40, 71,  9,  "Possible Selections:"},
        {82,  40, 62,  9,  "1. Past 200 Draws"},
        {152, 40, 63,  9,  "2. Past 100 Draws"},
        {15,  52, 59,  9,  "3. Past 50 Draws"},
        {82,  52, 60,  9,  "4. Past 25 Draws"},
        {152, 52, 60,  9,  "5. Past 10 Draws"},
        {15,  64, 127, 9,  "6. Since Wednesday October 7, 1992"},
        {6,   77, 200, 18, "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to Test' Menu."},
        {88,  96, 40,  18, "OK"},
    };
    // clang-format on
    const DialogTemplate& dialog = Dialog("DIALOG_9");
    // Ten texts and the button. The loop indexes both lists with the same i, so unequal sizes must
    // stop the test first.
    ASSERT_EQ(dialog.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const DialogControl& c = dialog.controls[i];
        EXPECT_EQ(c.x, expected[i].x) << i;
        EXPECT_EQ(c.y, expected[i].y) << i;
        EXPECT_EQ(c.width, expected[i].width) << i;
        EXPECT_EQ(c.height, expected[i].height) << i;
        EXPECT_EQ(c.text, expected[i].text) << i;
    }
}

TEST(AboutBox, FrameTwoCentredTextsIconAndOk) {
    const DialogTemplate& about = Dialog("ABOUT");
    EXPECT_EQ(about.caption, "About ");
    // Compared as one vector, so a failure prints all four values together.
    EXPECT_EQ((std::vector<int>{about.x, about.y, about.width, about.height}),
              (std::vector<int>{86, 14, 147, 145}));
    // Carries kind and id too, because this box mixes a frame, an icon, centred texts and a
    // button.
    struct Row {
        ControlKind kind;
        int id, x, y, width, height;
        const char* text;
    };
    // clang-format off
    const std::vector<Row> expected = {
        {ControlKind::BlackFrame,    -1,  8,  8,  131, 106, ""},
        {ControlKind::CenteredText,  102, 10, 15, 127, 9,   "Kestrana 'Pick 5' Lottery Analyzer"},
        {ControlKind::Icon,          -1,  65, 40, 16,  16,  "KR"},
        {ControlKind::CenteredText,  103, 23, 64, 100, 10,  "for MS-Windows 3.0 and Up"},
        {ControlKind::DefPushButton, 1,   53, 121, 40, 18,  "OK"},
    };
    // clang-format on
    ASSERT_EQ(about.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const DialogControl& c = about.controls[i];
        EXPECT_EQ(c.kind, expected[i].kind) << i;
        EXPECT_EQ(c.id, expected[i].id) << i;
        EXPECT_EQ(c.x, expected[i].x) << i;
        EXPECT_EQ(c.y, expected[i].y) << i;
        EXPECT_EQ(c.width, expected[i].width) << i;
        EXPECT_EQ(c.height, expected[i].height) << i;
        EXPECT_EQ(c.text, expected[i].text) << i;
    }
    // The frame holds the texts and the icon; the button sits below it.
    const DialogControl& frame = about.controls[0];
    // Leaves out the frame at index 0 and the button at the end. The frame reaches from 8 to 139
    // across and down to 114; the first text ends at 10 + 127 = 137 and the lower one at 64 + 10 =
    // 74, so both lie within it.
    for (std::size_t i = 1; i + 1 < about.controls.size(); ++i) {
        const DialogControl& c = about.controls[i];
        EXPECT_GE(c.x, frame.x);
        EXPECT_LE(c.x + c.width, frame.x + frame.width);
        EXPECT_LE(c.y + c.height, frame.y + frame.height);
    }
    // The button starts at 121, below the frame's lower edge at 8 + 106 = 114.
    EXPECT_GE(about.controls.back().y, frame.y + frame.height);
}

} // namespace
} // namespace kr::res
