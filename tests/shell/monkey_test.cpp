// The monkey's invariant checks catch the faults they are written for, and a short session
// on the real program holds them all.
#include "core/commands.h"
#include "hosts/headless/headless_program.h"
#include "hosts/headless/monkey.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace kr {
namespace {

// Exercises the monkey's checkers and its seeded sessions on programs with the default catalogue.
// CheckInvariants and CheckRepaintIsStable return a text that is empty when all is well, so the
// tests compare it with "" or search it for a phrase. Damage is done straight through the state
// and the menu, past the command handlers. Run takes a seed and an event count and returns an
// Outcome with the script, the events played and any failure.
TEST(MonkeyInvariants, HoldForTheProgramAsItStarts) {
    HeadlessProgram program;
    EXPECT_EQ(monkey::CheckInvariants(program), "");
    ASSERT_TRUE(program.PressButton(idFrequencyAnalyses));
    EXPECT_EQ(monkey::CheckInvariants(program), "");
    EXPECT_EQ(monkey::CheckRepaintIsStable(program), "");
}

// Each case breaks one thing; the check must name it.
TEST(MonkeyInvariants, NameTheBrokenOne) {
    struct Case {
        const char* name;
        // Runs on a program of its own. A case that depends on a view presses the main button
        // first, as span 6 is reported for mode 1.
        std::function<void(HeadlessProgram&)> damage;
        const char* reported;
    };
    const Case cases[] = {
        {"mode without its view", [](HeadlessProgram& p) { p.State().viewMode = 3; },
         "viewMode 3 but the top window serves mode 0"},
        {"mode out of range", [](HeadlessProgram& p) { p.State().viewMode = 14; },
         "viewMode outside 0..13"},
        {"tested number 0", [](HeadlessProgram& p) { p.State().testedNumber = 0; },
         "testedNumber 0"},
        {"span 6 in the Frequency Analyzer",
         [](HeadlessProgram& p) {
             p.PressButton(idFrequencyAnalyses);
             p.State().drawsToTest = 6;
         },
         "drawsToTest 6 in mode 1"},
        {"About enabled under a view",
         [](HeadlessProgram& p) {
             p.PressButton(idRegressionAnalyses);
             p.Main()->GetMenu().EnableItem(cmAbout, true);
         },
         "About is enabled with 2 windows"},
        {"help grayed without a view",
         [](HeadlessProgram& p) { p.Main()->GetMenu().EnableItem(cmHelpPatterns, false); },
         "main help item 114 is grayed"},
        {"random set with a repeat",
         [](HeadlessProgram& p) {
             p.State().randomSet[1] = 9;
             p.State().randomSet[2] = 9;
         },
         "randomSet holds 9 twice"},
        {"recent draws apart from the store",
         [](HeadlessProgram& p) { p.State().recentDraws.Slot(200).numbers[0] = 1; },
         "RecentDraws differs from the store at slot 200"},
        {"draw count apart from the store", [](HeadlessProgram& p) { p.State().drawCount = 375; },
         "drawCount 375 but the store holds 374 draws"},
    };
    for (const Case& c : cases) {
        HeadlessProgram program;
        c.damage(program);
        const std::string failure = monkey::CheckInvariants(program);
        // Searches for a phrase, so the report may hold more around it. An empty report, meaning
        // that the damage went unnoticed, fails as well.
        EXPECT_NE(failure.find(c.reported), std::string::npos) << c.name << ": '" << failure << "'";
    }
}

TEST(Monkey, ShortSessionsHoldEveryInvariant) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const monkey::Outcome outcome = monkey::Run(seed, 150);
        EXPECT_TRUE(outcome.Ok()) << "seed " << seed << ", event " << outcome.events << ": "
                                  << outcome.failure;
        EXPECT_GT(outcome.events, 0);
        // An event may take more than one script entry, so the script can be longer than the event
        // count but not shorter.
        EXPECT_GE(outcome.script.size(), static_cast<std::size_t>(outcome.events));
    }
}

TEST(Monkey, TheSameSeedPlaysTheSameSession) {
    const monkey::Outcome a = monkey::Run(42, 100);
    const monkey::Outcome b = monkey::Run(42, 100);
    EXPECT_EQ(a.script, b.script);
    // Another seed must give another script, or the equality above would also hold for sessions
    // that ignore the seed.
    EXPECT_NE(a.script, monkey::Run(43, 100).script);
}

} // namespace
} // namespace kr
