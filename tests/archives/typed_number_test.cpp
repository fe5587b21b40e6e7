// Numbers typed in data entry: the accumulation of digits, Enter and the one-second pause on
// a clock the test sets, and the view's typed-number command, which must do exactly what a
// click in the middle of that number's box does.
#include "archive_program.h"
#include "archives/typed_number.h"
#include "core/commands.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace kr::test {
namespace {

// One key: a digit '0'..'9', 'E' for Enter or 'P' for a poll of the timer, at time `at` ms;
// then the number completed, or 0 for none.
struct Key {
    char key;
    TypedNumber::Millis at;
    // Zero can stand for "none" because a completed number lies in 1..38.
    int completed;
};

// The keys of a case run in order on one TypedNumber, so a digit left pending by one key affects
// the next; `name` only labels failures.
struct KeysCase {
    const char* name;
    std::vector<Key> keys;
};

TEST(TypedNumber, DigitsEndWithEnterOrAPauseOfOneSecond) {
    // In the pause case the poll at 1500 comes 1500 ms after the 3 but only 600 ms after the 8, so
    // nothing completes until 1900. In the out-of-range case 39, 0, 00 and 99 are dropped without
    // a result, and the 1 that ends 99 is kept as the start of the next number.
    const KeysCase cases[] = {
        {"two digits and Enter", {{'1', 0, 0}, {'7', 300, 0}, {'E', 400, 17}}},
        {"one digit and Enter", {{'4', 0, 0}, {'E', 10, 4}}},
        {"a leading zero", {{'0', 0, 0}, {'9', 100, 0}, {'E', 200, 9}}},
        {"one digit and the pause", {{'5', 0, 0}, {'P', 999, 0}, {'P', 1000, 5}, {'P', 3000, 0}}},
        {"the pause counts from the last digit",
         {{'3', 0, 0}, {'8', 900, 0}, {'P', 1500, 0}, {'P', 1900, 38}}},
        {"a third digit ends the two before it",
         {{'1', 0, 0}, {'2', 100, 0}, {'3', 200, 12}, {'E', 300, 3}}},
        {"a digit after the pause ends the one before it",
         {{'2', 0, 0}, {'6', 1000, 2}, {'E', 1100, 6}}},
        {"Enter alone does nothing", {{'E', 0, 0}, {'E', 5000, 0}}},
        {"outside 1..38 toggles nothing",
         {{'3', 0, 0}, {'9', 10, 0}, {'E', 20, 0}, {'0', 30, 0}, {'E', 40, 0}, {'0', 50, 0},
          {'0', 60, 0}, {'P', 1060, 0}, {'9', 2000, 0}, {'9', 2010, 0}, {'1', 2020, 0},
          {'E', 2030, 1}}},
        {"highest and lowest", {{'3', 0, 0}, {'8', 1, 0}, {'E', 2, 38}, {'1', 3, 0}, {'E', 4, 1}}},
    };
    for (const KeysCase& c : cases) {
        // A fresh object for each case, so no pending digit carries over from the case before.
        TypedNumber typed;
        for (const Key& k : c.keys) {
            std::optional<int> got;
            if (k.key == 'E') {
                got = typed.Enter(k.at);
            } else if (k.key == 'P') {
                // The limit is inclusive: after a 5 at 0, the poll at 999 gives nothing and the
                // one at 1000 gives 5. That uses the number up, so the poll at 3000 gives nothing.
                got = typed.Poll(k.at);
            } else {
                // A digit can complete the number before it and still be pending itself: 1, 2, 3
                // returns 12 on the 3, and Enter then returns 3.
                got = typed.Digit(k.key - '0', k.at);
            }
            EXPECT_EQ(got.value_or(0), k.completed) << c.name << ", key " << k.key << " at " << k.at;
        }
    }
}

TEST(TypedNumber, TheDeadlineIsOneSecondAfterTheLastDigit) {
    TypedNumber typed;
    EXPECT_FALSE(typed.Deadline());
    typed.Digit(1, 5000);
    EXPECT_EQ(typed.Deadline(), TypedNumber::Millis{6000});
    typed.Digit(2, 5400);
    EXPECT_EQ(typed.Deadline(), TypedNumber::Millis{6400});
    // Enter completes the number ahead of its deadline of 6400 and removes the deadline with it.
    EXPECT_EQ(typed.Enter(5500), 12);
    EXPECT_FALSE(typed.Deadline());
    typed.Digit(7, 7000);
    // Clear discards the 7, so Enter 100 ms later has nothing to complete.
    typed.Clear();
    EXPECT_FALSE(typed.Deadline());
    EXPECT_FALSE(typed.Enter(7100));
    EXPECT_FALSE(typed.Digit(10, 7200)); // not a digit: ignored
    EXPECT_FALSE(typed.Deadline());
}

// The helpers take the program as an argument instead of the fixture being one, which lets a test
// run two side by side.
class TypedEntry : public ::testing::Test {
protected:
    // The data entry view of the newest draw (slot 200: 6 24 25 26 36), painted.
    static void OpenEntry(ArchiveProgram& program) {
        MainWindow& dateView = program.OpenDateView(idEnterData);
        ASSERT_TRUE(program.desktop().ClickButton(dateView, idOpenSecondLevel));
        program.desktop().PaintPending();
        // Takes out the records of the opening paints, so later comparisons see only what a typed
        // number or a click draws.
        program.Records();
    }
    // Flattens every draw call, not just text, to its kind, text and first point; differences in
    // pen, colour or second point are left to the pixel comparison.
    static std::vector<std::string> Texts(const std::vector<ui::PaintRecord>& records) {
        std::vector<std::string> out;
        for (const ui::PaintRecord& r : records) {
            for (const gfx::DrawEntry& e : r.entries) {
                out.push_back(std::to_string(static_cast<int>(e.call)) + " " + e.text + " " +
                              std::to_string(e.p1.x) + "," + std::to_string(e.p1.y));
            }
        }
        return out;
    }
};

TEST_F(TypedEntry, EachTypedNumberDoesWhatAClickOnItsBoxDoes) {
    // 24 deselects, 24 selects again, 7 fills the empty place, a sixth number changes nothing.
    for (const std::vector<int>& numbers :
         {std::vector<int>{24, 24}, std::vector<int>{24, 7, 1, 38}, std::vector<int>{36, 6, 25}}) {
        ArchiveProgram typed;
        ArchiveProgram clicked;
        OpenEntry(typed);
        OpenEntry(clicked);
        for (int n : numbers) {
            // The commands are consecutive from number 1, hence the -1.
            ASSERT_TRUE(typed.desktop().SendCommand(cmTypedNumberFirst - 1 + n)) << n;
            // Boxes run down columns of seven: 24 is column 3, row 2, so its centre is (195, 236).
            const gfx::Point centre{41 * ((n - 1) / 7) + 72, 39 * ((n - 1) % 7) + 158};
            ASSERT_TRUE(clicked.desktop().Click(*clicked.desktop().Top(), centre.x, centre.y));
            EXPECT_EQ(typed.state().entrySet, clicked.state().entrySet) << n;
            EXPECT_EQ(typed.state().entryInvalid, clicked.state().entryInvalid) << n;
            // The typed command must leave the same click position in the state as the real click.
            EXPECT_EQ(typed.state().clickX, clicked.state().clickX) << n;
            EXPECT_EQ(typed.state().clickY, clicked.state().clickY) << n;
            EXPECT_EQ(Texts(typed.Records()), Texts(clicked.Records())) << n;
        }
        EXPECT_TRUE(SamePixels(typed.desktop().Top()->Surface(), clicked.desktop().Top()->Surface()));
    }
}

TEST_F(TypedEntry, ATypedNumberDoesNothingOutsideDataEntry) {
    ArchiveProgram program;
    MainWindow& dateView = program.OpenDateView(idEnterData);
    // `auto` makes a copy, so the later comparison is against the old value.
    const auto before = program.state().entrySet;
    program.Records();
    // Sent straight to the date view, the command must be reported as not handled; the SendCommand
    // below takes the desktop's own route, and neither may change the set or paint.
    EXPECT_FALSE(program.desktop().Dispatch(
        dateView, ui::Message{ui::MessageKind::Command, cmTypedNumberFirst - 1 + 17, 0, 0}));
    program.desktop().SendCommand(cmTypedNumberFirst - 1 + 17);
    EXPECT_EQ(program.state().entrySet, before);
    EXPECT_TRUE(program.Records().empty());
}

} // namespace
} // namespace kr::test
