// Dispatch tables: lookup through the base chain, precedence of derived entries, ranges,
// message kinds, and member-function binding.
#include "platform/dispatch.h"
#include "tests/support/damage_recorder.h"
#include "ui_test_windows.h"

#include <gtest/gtest.h>
#include <ostream>

namespace kr::ui::test {
namespace {

// Checks that a message reaches the right handler, first on the dispatch tables alone and then
// through a desktop. The parameterized test passes each row's table and message to Lookup, calls
// the handler of the entry it gets back, and compares the one line that handler logs. The two
// later tests show windows on a Desktop and send through Dispatch, so the receiving window decides
// which table applies. In both styles the evidence is an EventLog that the windows hold by
// reference, each line prefixed with the window's caption.
struct LookupCase {
    const char* name;
    const DispatchTable* table;
    Message message;
    const char* expected; // the log line of the handler that runs, or "" for none
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of its raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class DispatchLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(DispatchLookup, RunsTheExpectedHandlerOrNone) {
    const LookupCase& c = GetParam();
    EventLog log;
    // A DerivedWindow serves base rows too, since handlers of either class can run on it. The
    // row's table alone picks the handler: command 40 through the BaseWindow table logs "w: base
    // 40" even here.
    DerivedWindow window(nullptr, "w", log);
    const DispatchEntry* entry = Lookup(*c.table, c.message);
    // An empty expectation means Lookup must return null, so the test ends before the entry is
    // dereferenced.
    if (std::string(c.expected).empty()) {
        EXPECT_EQ(entry, nullptr);
        return;
    }
    ASSERT_NE(entry, nullptr);
    entry->handler(window, c.message);
    // Exactly one line proves that a single handler ran, and the assertion guards the log[0]
    // below.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], c.expected);
}

constexpr MessageKind kCmd = MessageKind::Command;

// Each row's name becomes part of its test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Tables, DispatchLookup,
    ::testing::Values(
        // name                 table                    message                       runs
        LookupCase{"RangeLow", &BaseWindow::kTable, {kCmd, 10}, "w: range 10"},
        LookupCase{"RangeHigh", &BaseWindow::kTable, {kCmd, 19}, "w: range 19"},
        LookupCase{"BelowRange", &BaseWindow::kTable, {kCmd, 9}, ""},
        LookupCase{"AboveRange", &BaseWindow::kTable, {kCmd, 21}, ""},
        LookupCase{"BaseOwnEntry", &BaseWindow::kTable, {kCmd, 40}, "w: base 40"},
        LookupCase{"DerivedOverrides", &DerivedWindow::kTable, {kCmd, 40}, "w: derived 40"},
        LookupCase{"DerivedInherits", &DerivedWindow::kTable, {kCmd, 12}, "w: range 12"},
        LookupCase{"DerivedOwnRange", &DerivedWindow::kTable, {kCmd, 51}, "w: own 51"},
        LookupCase{"BaseLacksDerived", &BaseWindow::kTable, {kCmd, 51}, ""},
        LookupCase{"LibraryTableEmpty", &Window::kTable, {kCmd, 10}, ""},
        LookupCase{"HighestCommand", &DerivedWindow::kTable, {kCmd, 11118}, ""},
        LookupCase{"ClickIgnoresNumber",
                   &DerivedWindow::kTable,
                   {MessageKind::LButtonDown, 0, 7, 9},
                   "w: click 7,9"},
        LookupCase{"BaseHasNoClick", &BaseWindow::kTable, {MessageKind::LButtonDown, 0, 1, 1}, ""},
        LookupCase{
            "DestroyInherited", &DerivedWindow::kTable, {MessageKind::Destroy}, "w: destroy"},
        // A Command whose number equals an LButtonDown entry's (0) must not match it.
        LookupCase{"KindsDoNotMix", &DerivedWindow::kTable, {kCmd, 0}, ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Dispatch, HandlerRunsOnTheWindowThatReceivedTheMessage) {
    // Declared before the desktop so that it is destroyed after it, because the windows write to
    // it by reference.
    EventLog log;
    Desktop desktop;
    Window* main = desktop.Show(std::make_unique<BaseWindow>(nullptr, "main", log));
    Window* view = desktop.Show(std::make_unique<DerivedWindow>(main, "view", log));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(desktop.Dispatch(*main, {kCmd, 15}));
    EXPECT_TRUE(desktop.Dispatch(*view, {kCmd, 15}));
    EXPECT_TRUE(desktop.Dispatch(*main, {kCmd, 40}));
    EXPECT_TRUE(desktop.Dispatch(*view, {kCmd, 40}));
    // Command 15 runs the same inherited handler for both windows and only the caption differs;
    // command 40 separates the two tables.
    EXPECT_EQ(log,
              (EventLog{"main: range 15", "view: range 15", "main: base 40", "view: derived 40"}));
}

TEST(Dispatch, UnmatchedCommandHasNoEffect) {
    EventLog log;
    Desktop desktop;
    // Recording is on before the first paint, and what that paint drew is then discarded, so
    // records found at the end could come only from the unmatched commands.
    desktop.SetRecording(true);
    Window* main = desktop.Show(std::make_unique<BaseWindow>(nullptr, "main", log));
    desktop.PaintPending();
    (void)desktop.TakeDrawRecords();
    kr::testing::DamageRecorder damage(desktop); // hears only what follows

    // 51 has an entry in DerivedWindow's table, but this window is a plain BaseWindow.
    EXPECT_FALSE(desktop.Dispatch(*main, {kCmd, 51}));
    EXPECT_FALSE(desktop.SendCommand(999));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(desktop.WindowCount(), 1u);
    EXPECT_FALSE(desktop.PaintNeeded());
    EXPECT_TRUE(desktop.TakeDrawRecords().empty());
    EXPECT_TRUE(damage.Take(*main).Empty());
}

} // namespace
} // namespace kr::ui::test
