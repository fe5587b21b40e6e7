// Dialog base units and word wrapping with our own font.
#include "hosts/qt/text_layout.h"
#include "resources/dialogs.h"

#include <QTest>
#include <string>
#include <vector>

using kr::qt::BaseUnits;
using kr::qt::WrapText;

namespace {

const kr::gfx::Font& F() {
    return kr::gfx::Font::System();
}

// Puts one space between lines, so the result equals the wrapped text only if the text has single
// spaces and no word was split: "ABC" and "DEF" come back as "ABC DEF", not "ABCDEF".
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

} // namespace

// Qt Test calls a slot named X_data before X and then runs X once for each row it added.
class TextLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void baseUnitsAreThoseOfOurFont();
    void unitsToPixels_data();
    void unitsToPixels();
    void breaksAtTheLastSpaceThatFits();
    void longWordIsBrokenBetweenCharacters();
    void tooNarrowForOneCharacterStillProgresses();
    void newlineForcesBreakAndEmptyTextHasNoLines();
    void greedyAndLossless_data();
    void greedyAndLossless();
    void everyDialogTextFitsItsRectangle();
};

void TextLayoutTest::baseUnitsAreThoseOfOurFont() {
    const BaseUnits base = kr::qt::DialogBaseUnits(F());
    QCOMPARE(base.x, F().AverageCharWidth());
    QCOMPARE(base.y, F().CellHeight());
    // The layouts were made for a font about 8 pixels wide and 16 high.
    QVERIFY(base.x >= 6 && base.x <= 9);
    QCOMPARE(base.y, 16);
}

// The expected values are units * baseX / 4 and units * baseY / 8, rounded to the nearest pixel,
// halves away from zero. For 7x15 and 3 units that is 21 / 4 = 5.25, so 5, and 45 / 8 = 5.625, so
// 6. The negative row catches rounding by adding a half and flooring, which would turn -3.5 into
// -3.
void TextLayoutTest::unitsToPixels_data() {
    QTest::addColumn<int>("baseX");
    QTest::addColumn<int>("baseY");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("8x16, 0") << 8 << 16 << 0 << 0 << 0;
    QTest::newRow("8x16, 1") << 8 << 16 << 1 << 2 << 2;
    QTest::newRow("8x16, 157") << 8 << 16 << 157 << 314 << 314;
    QTest::newRow("7x15, 1 (1.75, 1.875)") << 7 << 15 << 1 << 2 << 2;
    QTest::newRow("7x15, 2 (3.5 half up, 3.75)") << 7 << 15 << 2 << 4 << 4;
    QTest::newRow("7x15, 3 (5.25, 5.625)") << 7 << 15 << 3 << 5 << 6;
    QTest::newRow("7x12, 4 (7, 6)") << 7 << 12 << 4 << 7 << 6;
    QTest::newRow("7x15, -2 (-3.5 half away)") << 7 << 15 << -2 << -4 << -4;
}

void TextLayoutTest::unitsToPixels() {
    QFETCH(int, baseX);
    QFETCH(int, baseY);
    QFETCH(int, units);
    QFETCH(int, x);
    QFETCH(int, y);
    const BaseUnits base{baseX, baseY};
    QCOMPARE(kr::qt::DialogUnitsToPixelsX(units, base), x);
    QCOMPARE(kr::qt::DialogUnitsToPixelsY(units, base), y);
    const kr::gfx::Rect r = kr::qt::DialogRectToPixels(units, units, 4, 8, base);
    QCOMPARE(r.left, x);
    QCOMPARE(r.top, y);
    // Four units are one whole base unit, so the width is baseX itself, 7 in the 7x15 rows,
    // wherever the left edge rounds to.
    QCOMPARE(r.Width(), kr::qt::DialogUnitsToPixelsX(4, base));
}

void TextLayoutTest::breaksAtTheLastSpaceThatFits() {
    const std::string text = "Analyze how many Times";
    // Measured rather than written as a number, so the test sits exactly on the limit: a line as
    // wide as the limit still fits, and one pixel less pushes "how" down to join "many".
    const int exact = F().TextWidth("Analyze how");
    QCOMPARE(WrapText(F(), text, exact), (std::vector<std::string>{"Analyze how", "many Times"}));
    QCOMPARE(WrapText(F(), text, exact - 1),
             (std::vector<std::string>{"Analyze", "how many", "Times"}));
    QCOMPARE(WrapText(F(), text, F().TextWidth(text)), std::vector<std::string>{text});
}

void TextLayoutTest::longWordIsBrokenBetweenCharacters() {
    // The split into threes also relies on the font: each later group of three must fit the width
    // of "ABC", and no four letters may.
    const int width = F().TextWidth("ABC");
    QCOMPARE(WrapText(F(), "ABCDEFGHIJ", width),
             (std::vector<std::string>{"ABC", "DEF", "GHI", "J"}));
}

void TextLayoutTest::tooNarrowForOneCharacterStillProgresses() {
    // No character fits a width of 0, yet each line must take one or wrapping would not end. The
    // space at the break gets no line of its own.
    QCOMPARE(WrapText(F(), "ab c", 0), (std::vector<std::string>{"a", "b", "c"}));
}

void TextLayoutTest::newlineForcesBreakAndEmptyTextHasNoLines() {
    // The width is ample, so just the newlines break here. Two in a row leave an empty line
    // between them, whereas an empty text gives no line at all.
    QCOMPARE(WrapText(F(), "one\n\ntwo", 1000), (std::vector<std::string>{"one", "", "two"}));
    QVERIFY(WrapText(F(), "", 100).empty());
}

void TextLayoutTest::greedyAndLossless_data() {
    QTest::addColumn<int>("width");
    // In a narrower width a word would be split, and Join would then put a space inside it and
    // fail the comparison.
    for (int width : {97, 150, 211, 330, 530}) { // each at least the widest word
        QTest::addRow("width %d", width) << width;
    }
}

// Each line fits, no line could have taken the next word, and no character is lost.
void TextLayoutTest::greedyAndLossless() {
    QFETCH(int, width);
    const std::string text = "Correlation Coefficient indicates how Closely the Line of Regression "
                             "is Related to Actual Increasing or Decreasing";
    const auto lines = WrapText(F(), text, width);
    QCOMPARE(Join(lines), text);
    // Offset in text of the word after the lines seen so far; the + 1 below stands for the space
    // dropped at each break. If the first line is "Correlation Coefficient" (23 characters),
    // consumed becomes 24, where "indicates" starts.
    std::size_t consumed = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QVERIFY2(F().TextWidth(lines[i]) <= width, lines[i].c_str());
        consumed += lines[i].size() + 1;
        if (i + 1 < lines.size()) {
            const std::string next = WordAt(text, consumed);
            QVERIFY2(F().TextWidth(lines[i] + " " + next) > width, lines[i].c_str());
        }
    }
}

// With our font's base units every text of the dialog resources fits inside its rectangle,
// so no word of a help text is clipped.
void TextLayoutTest::everyDialogTextFitsItsRectangle() {
    const BaseUnits base = kr::qt::DialogBaseUnits(F());
    int texts = 0;
    for (const kr::ui::DialogTemplate& dialog : kr::res::AllDialogs()) {
        for (const kr::ui::DialogControl& control : dialog.controls) {
            // Other kinds of control are neither wrapped here nor counted in texts.
            if (control.kind != kr::ui::ControlKind::StaticText &&
                control.kind != kr::ui::ControlKind::CenteredText) {
                continue;
            }
            ++texts;
            const kr::gfx::Rect r = kr::qt::DialogRectToPixels(control.x, control.y, control.width,
                                                               control.height, base);
            const auto lines = WrapText(F(), control.text, r.Width());
            const int height = static_cast<int>(lines.size()) * F().CellHeight();
            const QByteArray what = QByteArray::fromStdString(dialog.name + ": " + control.text);
            QVERIFY2(height <= r.Height(), what.constData());
            // Fails when a rectangle is so narrow that a word had to be split, even if the height
            // is enough.
            QCOMPARE(Join(lines), control.text);
        }
    }
    // Without this floor the test would pass without checking anything if the loops found no text.
    QVERIFY(texts >= 40); // every dialog was looked at
}

// This main creates no application object, so nothing tested here may depend on one.
QTEST_APPLESS_MAIN(TextLayoutTest)
#include "tst_text_layout.moc"
