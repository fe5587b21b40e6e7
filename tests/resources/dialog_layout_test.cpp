// Dialog base units and word wrapping with our own font, and every dialog text of the
// resources laid out inside its rectangle.
#include "platform/dialog_layout.h"
#include "platform/font.h"
#include "resources/dialogs.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr::ui {
namespace {

const gfx::Font& F() {
    return gfx::Font::System();
}

std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) {
        all += (all.empty() ? "" : " ") + line;
    }
    return all;
}

// The first word of text, from pos on (spaces skipped).
std::string WordAt(const std::string& text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    const std::size_t end = text.find(' ', pos);
    return text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
}

TEST(DialogLayout, BaseUnitsAreThoseOfOurFont) {
    const BaseUnits base = DialogBaseUnits(F());
    EXPECT_EQ(base.x, F().AverageCharWidth());
    EXPECT_EQ(base.y, F().CellHeight());
    // The layouts were made for a font about 8 pixels wide and 16 high.
    EXPECT_TRUE(base.x >= 6 && base.x <= 9) << base.x;
    EXPECT_EQ(base.y, 16);
}

TEST(DialogLayout, UnitsToPixels) {
    const struct {
        const char* name;
        int baseX;
        int baseY;
        int units;
        int x;
        int y;
    } cases[] = {
        {"8x16, 0", 8, 16, 0, 0, 0},
        {"8x16, 1", 8, 16, 1, 2, 2},
        {"8x16, 157", 8, 16, 157, 314, 314},
        {"7x15, 1 (1.75, 1.875)", 7, 15, 1, 2, 2},
        {"7x15, 2 (3.5 half up, 3.75)", 7, 15, 2, 4, 4},
        {"7x15, 3 (5.25, 5.625)", 7, 15, 3, 5, 6},
        {"7x12, 4 (7, 6)", 7, 12, 4, 7, 6},
        {"7x15, -2 (-3.5 half away)", 7, 15, -2, -4, -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BaseUnits base{c.baseX, c.baseY};
        EXPECT_EQ(DialogUnitsToPixelsX(c.units, base), c.x);
        EXPECT_EQ(DialogUnitsToPixelsY(c.units, base), c.y);
        const gfx::Rect r = DialogRectToPixels(c.units, c.units, 4, 8, base);
        EXPECT_EQ(r.left, c.x);
        EXPECT_EQ(r.top, c.y);
        EXPECT_EQ(r.Width(), DialogUnitsToPixelsX(4, base));
    }
}

TEST(WrapText, BreaksAtTheLastSpaceThatFits) {
    const std::string text = "Analyze how many Times";
    const int exact = F().TextWidth("Analyze how");
    EXPECT_EQ(WrapText(F(), text, exact), (std::vector<std::string>{"Analyze how", "many Times"}));
    EXPECT_EQ(WrapText(F(), text, exact - 1),
              (std::vector<std::string>{"Analyze", "how many", "Times"}));
    EXPECT_EQ(WrapText(F(), text, F().TextWidth(text)), std::vector<std::string>{text});
}

TEST(WrapText, LongWordIsBrokenBetweenCharacters) {
    const int width = F().TextWidth("ABC");
    EXPECT_EQ(WrapText(F(), "ABCDEFGHIJ", width),
              (std::vector<std::string>{"ABC", "DEF", "GHI", "J"}));
}

TEST(WrapText, TooNarrowForOneCharacterStillProgresses) {
    EXPECT_EQ(WrapText(F(), "ab c", 0), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(WrapText, NewlineForcesBreakAndEmptyTextHasNoLines) {
    EXPECT_EQ(WrapText(F(), "one\n\ntwo", 1000), (std::vector<std::string>{"one", "", "two"}));
    EXPECT_TRUE(WrapText(F(), "", 100).empty());
}

// Each line fits, no line could have taken the next word, and no character is lost.
TEST(WrapText, GreedyAndLossless) {
    const std::string text = "Correlation Coefficient indicates how Closely the Line of Regression "
                             "is Related to Actual Increasing or Decreasing";
    for (int width : {97, 150, 211, 330, 530}) { // each at least the widest word
        SCOPED_TRACE(width);
        const auto lines = WrapText(F(), text, width);
        EXPECT_EQ(Join(lines), text);
        std::size_t consumed = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(F().TextWidth(lines[i]), width) << lines[i];
            consumed += lines[i].size() + 1;
            if (i + 1 < lines.size()) {
                const std::string next = WordAt(text, consumed);
                EXPECT_GT(F().TextWidth(lines[i] + " " + next), width) << lines[i];
            }
        }
    }
}

// With our font's base units every text of the dialog resources fits inside its rectangle,
// so no word of a help text is clipped.
TEST(DialogLayout, EveryDialogTextFitsItsRectangle) {
    const BaseUnits base = DialogBaseUnits(F());
    int texts = 0;
    for (const DialogTemplate& dialog : res::AllDialogs()) {
        for (const DialogControl& control : dialog.controls) {
            if (control.kind != ControlKind::StaticText &&
                control.kind != ControlKind::CenteredText) {
                continue;
            }
            ++texts;
            const gfx::Rect r =
                DialogRectToPixels(control.x, control.y, control.width, control.height, base);
            const auto lines = WrapText(F(), control.text, r.Width());
            const int height = static_cast<int>(lines.size()) * F().CellHeight();
            EXPECT_LE(height, r.Height()) << dialog.name << ": " << control.text;
            EXPECT_EQ(Join(lines), control.text) << dialog.name;
        }
    }
    EXPECT_GE(texts, 40); // every dialog was looked at
}

// A message dialog is as tall as its text needs: every line shows, the OK button sits below
// the text, and the dialog stays inside a view's client area (638 x 440), centred across.
TEST(DialogLayout, AMessageDialogFitsItsTextAndTheView) {
    const BaseUnits base = DialogBaseUnits(F());
    const std::string path(150, 'p'); // a word longer than a line, as a long path is
    for (const std::string& text :
         {std::string("Saved."),
          std::string(
              "/home/someone/.local/share/kestrana/draws.sqlite3: cannot save: the file is locked "
              "by another program (database is locked)"),
          path + ": draw index 12: record: number 3 is 39, outside 1..38 (4 9 39 12 30). The "
                 "program ends; the file is left as it is."}) {
        SCOPED_TRACE(text);
        const DialogTemplate dialog = MessageDialog("Caption", text);
        EXPECT_EQ(dialog.name, kMessageDialogName);
        EXPECT_EQ(dialog.caption, "Caption");
        ASSERT_EQ(dialog.controls.size(), 2u);
        const DialogControl& label = dialog.controls[0];
        const DialogControl& ok = dialog.controls[1];
        EXPECT_EQ(label.kind, ControlKind::StaticText);
        EXPECT_EQ(label.text, text);
        EXPECT_EQ(ok.kind, ControlKind::DefPushButton);
        EXPECT_EQ(ok.id, 1);
        EXPECT_EQ(ok.text, "OK");

        const gfx::Rect r = DialogRectToPixels(label.x, label.y, label.width, label.height, base);
        const auto lines = WrapText(F(), text, r.Width());
        EXPECT_LE(static_cast<int>(lines.size()) * F().CellHeight(), r.Height());
        EXPECT_GE(ok.y, label.y + label.height);
        EXPECT_LE(ok.y + ok.height, dialog.height);
        EXPECT_EQ(ok.x * 2 + ok.width, dialog.width); // centred

        const gfx::Rect frame =
            DialogRectToPixels(dialog.x, dialog.y, dialog.width, dialog.height, base);
        EXPECT_GE(frame.left, 0);
        EXPECT_GE(frame.top, 0);
        EXPECT_LE(frame.right, 638);
        EXPECT_LE(frame.bottom, 440);
        EXPECT_LE(std::abs(frame.left - (638 - frame.right)), base.x); // centred across
    }
}

} // namespace
} // namespace kr::ui
