/*
 * Plays seeded random events into a headless program and judges the program's state after each
 * one. Run builds the program and a Player; the Player rolls an event from the top window's
 * current buttons and menu, writes it as a step line, then plays that step through a
 * HeadlessTarget. CheckInvariants then runs four checks in a fixed order, the later ones relying
 * on what CheckStack has established. At intervals a double repaint compares pixels too. An empty
 * string means success throughout, and the first non-empty one ends the run with the script so far
 * as its replay.
 */
#include "hosts/headless/monkey.h"

#include "core/commands.h"
#include "core/draw_validation.h"
#include "core/view_modes.h"
#include "hosts/headless/headless_target.h"
#include "hosts/script/play.h"
#include "hosts/script/step_script.h"
#include "shell/main_window.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace kr::monkey {

namespace {

// Client coordinates where the views' click bands and areas begin and end: each is tried
// with its neighbours.
constexpr int kEdgeX[] = {0, 5, 53, 54, 55, 69, 70, 94, 95, 299, 300, 624, 625, 630, 637, 638};
constexpr int kEdgeY[] = {0,   30,  31,  33,  34,  41,  42,  140, 142, 143,
                          150, 178, 337, 338, 392, 393, 410, 411, 439, 440};
// Send draws from these in four of ten rolls, whatever window is on top, so they also arrive in
// views that did not ask for them.
constexpr int kInternalCommands[] = {cmSaveEntry, cmShowDate, cmShowPatterns, cmShowSkipTable,
                                     cmEntryClick};

// Every command some view's window takes, each once.
std::vector<int> AllViewCommands() {
    std::vector<int> all;
    for (const ViewModeInfo& info : ViewModes()) {
        for (const CommandRange& range : info.commands) {
            // Ranges include both ends: first 10 and last 12 give 10, 11 and 12.
            for (int id = range.first; id <= range.last; ++id) {
                all.push_back(id);
            }
        }
    }
    // Views may share commands, and unique drops only adjacent equals, so the sort must come
    // first. Without this step a command taken by three views would be drawn three times as often
    // as one taken by a single view.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

// A window that is not a MainWindow gives -1, which lies outside the mode numbers 0..13.
int ModeOf(const ui::Window& window) {
    const auto* view = dynamic_cast<const MainWindow*>(&window);
    return view != nullptr ? ModeNumber(view->Mode()) : -1;
}

std::string Describe(const char* what, long long value) {
    std::ostringstream out;
    out << what << " " << value;
    return out.str();
}

// Establishes what the other checks take for granted: viewMode is in range, there is at least one
// window, and each window has a known mode. It must therefore stay first in CheckInvariants.
std::string CheckStack(const HeadlessProgram& program) {
    const AppState& s = program.State();
    const ui::Desktop& desktop = program.Desktop();
    const std::size_t n = desktop.WindowCount();
    if (s.viewMode < kFirstViewMode || s.viewMode > kLastViewMode) {
        return Describe("viewMode outside 0..13:", s.viewMode);
    }
    // Rejecting zero here also protects the later n - 1, which is unsigned and would wrap round.
    if (n == 0 || n > 3) {
        return Describe("window stack of", static_cast<long long>(n));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const ui::Window& w = *desktop.WindowAt(i);
        const int mode = ModeOf(w);
        const std::optional<ViewModeInfo> info = FindViewMode(mode);
        if (!info || w.ClassName() != info->windowName) {
            return "window " + std::to_string(i) + " of class " + std::string(w.ClassName()) +
                   " serves no view mode";
        }
        // A view that needs a parent must lie directly over a window of that mode. A mode without
        // a parent gives -1, which differs from the number of a real mode below it, so such a view
        // passes only at the bottom, where nothing is compared.
        const int parent = info->parentMode ? ModeNumber(*info->parentMode) : -1;
        if (i > 0 && parent != ModeOf(*desktop.WindowAt(i - 1))) {
            return "window " + std::to_string(i) + " (mode " + std::to_string(mode) +
                   ") is not over the view it belongs to";
        }
    }
    const int topMode = ModeOf(*desktop.WindowAt(n - 1));
    if (topMode != s.viewMode) {
        return "viewMode " + std::to_string(s.viewMode) + " but the top window serves mode " +
               std::to_string(topMode);
    }
    return {};
}

// Derives the expected menu state from the window count alone. With one window the main items are
// enabled; with two they are grayed and the view's own items enabled; with three both sets are
// grayed.
std::string CheckMenus(const HeadlessProgram& program) {
    const ui::Desktop& desktop = program.Desktop();
    const std::size_t n = desktop.WindowCount();
    const ui::Menu& main = desktop.WindowAt(0)->GetMenu();
    const bool mainEnabled = n == 1;
    if (main.IsEnabled(cmAbout) != mainEnabled) {
        return "About is " + std::string(mainEnabled ? "grayed" : "enabled") + " with " +
               std::to_string(n) + " windows";
    }
    for (int id = cmHelpFirst; id <= cmHelpLast; ++id) {
        if (main.IsEnabled(id) != mainEnabled) {
            return "main help item " + std::to_string(id) + " is " +
                   (mainEnabled ? "grayed" : "enabled") + " with " + std::to_string(n) + " windows";
        }
    }
    if (n >= 2) {
        const ui::Window& view = *desktop.WindowAt(1);
        const ui::Menu& menu = view.GetMenu();
        const bool enabled = n == 2;
        // The lookup is dereferenced without a test because CheckStack has already found a mode
        // for each window on the stack.
        std::vector<int> items = {FindViewMode(ModeOf(view))->helpCommand};
        for (int id : {cmGoBack100, cmGoBack200, cmGoBack500, cmGoBack1000, cmGoForward100,
                       cmGoForward200, cmGoForward500, cmGoForward1000}) {
            items.push_back(id);
        }
        for (int id : items) {
            // Views differ in which of these items their menu has, so an item the menu lacks is
            // passed over rather than reported.
            if (menu.Contains(id) && menu.IsEnabled(id) != enabled) {
                return "item " + std::to_string(id) + " of " + std::string(view.ClassName()) +
                       " is " + (enabled ? "grayed" : "enabled") +
                       (enabled ? " with no view over it" : " under its second-level view");
            }
        }
    }
    return {};
}

// Relies on CheckStack having accepted viewMode, since the bounds below are chosen by the mode it
// converts to.
std::string CheckSelection(const HeadlessProgram& program) {
    const AppState& s = program.State();
    if (s.testedNumber < kLowestNumber || s.testedNumber > kHighestNumber) {
        return Describe("testedNumber", s.testedNumber);
    }
    const ViewMode mode = ModeFromNumber(s.viewMode);
    const bool fiveSpans =
        mode == ViewMode::FrequencyAnalyzer || mode == ViewMode::ConjunctionAnalyzer;
    // The frequency and conjunction analyzers allow 1..5, the skipping habit table 1..6 and the
    // other modes 0..6. A value of 6 is thus fine in the habit table but reported in the frequency
    // analyzer.
    const int highestSpan = fiveSpans ? 5 : 6;
    const int lowestSpan = fiveSpans || mode == ViewMode::SkippingHabitTable ? 1 : 0;
    if (s.drawsToTest < lowestSpan || s.drawsToTest > highestSpan) {
        return "drawsToTest " + std::to_string(s.drawsToTest) + " in mode " +
               std::to_string(s.viewMode);
    }
    if (mode == ViewMode::FrequencyChartDate || mode == ViewMode::TrendDate ||
        mode == ViewMode::FrequencyChart || mode == ViewMode::TrendGraph) {
        // selectedDraw is a zero-based index below drawLimit: with drawLimit 10 it may be 0..9. A
        // limit of 0 is itself an error, as no index would be valid.
        if (s.drawLimit < 1 || s.drawLimit > s.drawCount || s.selectedDraw < 0 ||
            s.selectedDraw > s.drawLimit - 1) {
            return "selectedDraw " + std::to_string(s.selectedDraw) + " with drawLimit " +
                   std::to_string(s.drawLimit) + " in mode " + std::to_string(s.viewMode);
        }
    }
    if (mode == ViewMode::EntryDate || mode == ViewMode::Entry) {
        // The slot and the draw index move together. The last slot, kRecentSlots, corresponds to
        // selectedDraw equal to drawCount, one above the highest index the date views allow, and
        // each slot below it to one draw less.
        if (s.entrySlot < 1 || s.entrySlot > kRecentSlots ||
            s.selectedDraw != s.drawCount - kRecentSlots + s.entrySlot) {
            return "entrySlot " + std::to_string(s.entrySlot) + " with selectedDraw " +
                   std::to_string(s.selectedDraw) + " and drawCount " + std::to_string(s.drawCount);
        }
    }
    // randomSet: five distinct numbers 1..38.
    for (int k = 1; k <= 5; ++k) {
        // The set is 1-based, so element 0 is neither read nor judged.
        const int v = s.randomSet[static_cast<std::size_t>(k)];
        if (v < kLowestNumber || v > kHighestNumber) {
            return "randomSet number " + std::to_string(k) + " is " + std::to_string(v);
        }
        // Comparing with the earlier places alone is enough, since each pair is met once, when its
        // later member is reached.
        for (int j = 1; j < k; ++j) {
            if (s.randomSet[static_cast<std::size_t>(j)] == v) {
                return "randomSet holds " + std::to_string(v) + " twice";
            }
        }
    }
    // entrySet: no repeats, ascending with the empty places first.
    for (int k = 1; k <= 5; ++k) {
        const int v = s.entrySet[static_cast<std::size_t>(k)];
        // 0 marks an empty place and is allowed, so there is no lower bound to test.
        if (v > kHighestNumber) {
            return "entrySet place " + std::to_string(k) + " holds " + std::to_string(v);
        }
        // Order matters only in the Entry view. There 0, 0, 7, 12, 30 passes, while 0, 7, 7, 12,
        // 30 fails at place 3, because 7 is not above the 7 before it.
        if (mode == ViewMode::Entry && k > 1 && v != 0 &&
            v <= s.entrySet[static_cast<std::size_t>(k - 1)]) {
            return "entrySet is not ascending with empty places first at place " +
                   std::to_string(k);
        }
    }
    return {};
}

// The state keeps its own drawCount and RecentDraws, so both are derived afresh from the store and
// compared; a save that updated one side alone shows up here. The store is validated first, so a
// broken store is reported as such and not as a difference.
std::string CheckStore(const HeadlessProgram& program) {
    const AppState& s = program.State();
    const DrawStore& store = program.App().Store();
    if (Status valid = ValidateStore(store.History(), store.Ring()); !valid) {
        return "store: " + valid.Message();
    }
    std::int32_t drawCount = 0;
    const RecentDraws recent = store.Recent(drawCount);
    if (drawCount != s.drawCount) {
        return "drawCount " + std::to_string(s.drawCount) + " but the store holds " +
               std::to_string(drawCount) + " draws";
    }
    for (int slot = 1; slot <= kRecentSlots; ++slot) {
        if (recent.Slot(slot) != s.recentDraws.Slot(slot)) {
            return Describe("RecentDraws differs from the store at slot", slot);
        }
    }
    return {};
}

// One random event, played into `program` as a step of the step language and written to
// `script` as its line.
class Player {
public:
    // The program and the script vector are held by reference and must outlive the player; Run
    // declares both before it.
    Player(HeadlessProgram& program, std::uint64_t seed, std::vector<std::string>& script)
        : program_(program), target_(program), random_(seed), script_(script) {}

    // Out of 100 rolls, 30 press a button, 18 choose a menu item, 22 click, 15 send a command, 7
    // uncover and 8 paint. Since all choices come from one generator, adding, removing or
    // reordering a roll changes the session that a seed produces.
    void Event() {
        const int roll = Below(100);
        if (roll < 30) {
            PressButton();
        } else if (roll < 48) {
            ChooseMenu();
        } else if (roll < 70) {
            Click();
        } else if (roll < 85) {
            Send();
        } else if (roll < 92) {
            Play({.kind = Kind::Uncover});
        } else {
            Play({.kind = Kind::Paint});
            return;
        }
        // A person's next event usually comes after the loop has painted.
        if (Below(10) < 7) {
            Play({.kind = Kind::Paint});
        }
    }

private:
    using Kind = script::Step::Kind;

    // Gives 0..n - 1 and needs n of at least 1, so callers test for empty lists first. The
    // standard leaves the distribution's algorithm to the library, so a seed may give another
    // session under another standard library; the written script does not depend on it.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // None of the monkey's steps writes a file, so none can fail.
    void Play(script::Step step) {
        // The step's line is its 1-based place in the script: the first step gets 1.
        step.line = static_cast<std::int32_t>(script_.size() + 1);
        script_.push_back(script::StepText(steps_, step));
        (void)script::PlayStep(steps_, step, target_);
    }

    // Must come before the step that may open a dialog, because the answer is meant for the next
    // dialog to appear.
    void QueueAnswer() {
        // 0 ok, 1 cancel, 2 close: the order of Step::Answer.
        Play({.kind = Kind::Dialog, .answer = static_cast<script::Step::Answer>(Below(3))});
    }

    void PressButton() {
        const ui::Window* top = program_.Top();
        if (top == nullptr || top->Buttons().empty()) {
            return;
        }
        const auto& buttons = top->Buttons();
        int id = buttons[static_cast<std::size_t>(Below(static_cast<int>(buttons.size())))].id;
        // The second roll is made only when the exit button was picked, and lets it through once
        // in twenty times. With four buttons that is one press in eighty.
        if (id == idExitProgram && Below(20) != 0) {
            return; // the program ends rarely, so runs stay long
        }
        Play({.a = id, .kind = Kind::Button});
    }

    void ChooseMenu() {
        const ui::Window* top = program_.Top();
        if (top == nullptr) {
            return;
        }
        std::vector<HeadlessMenuItem> items = FlattenMenu(top->GetMenu());
        // Grayed items are removed before the draw, so the choice is even among the enabled ones
        // and the roll is never spent on an item a person could not choose.
        std::erase_if(items, [](const HeadlessMenuItem& item) { return !item.enabled; });
        if (items.empty()) {
            return;
        }
        const int id = items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))].id;
        QueueAnswer();
        Play({.a = id, .kind = Kind::Menu});
    }

    void Click() {
        int x = 0;
        int y = 0;
        // Half of the clicks are spread over x -10..649 and y -10..451, which reaches outside the
        // client area. The other half take a listed edge and shift it by -1, 0 or 1, so edge 300
        // gives 299, 300 or 301.
        if (Below(2) == 0) {
            x = Below(660) - 10;
            y = Below(462) - 10;
        } else {
            x = kEdgeX[Below(static_cast<int>(std::size(kEdgeX)))] + Below(3) - 1;
            y = kEdgeY[Below(static_cast<int>(std::size(kEdgeY)))] + Below(3) - 1;
        }
        Play({.a = x, .b = static_cast<std::int16_t>(y), .kind = Kind::Click});
    }

    void Send() {
        int id = 0;
        // Four rolls in ten send an internal command, five a command of some view, and one any
        // number in 0..65535, most likely one that no view knows.
        const int roll = Below(10);
        if (roll < 4) {
            id = kInternalCommands[Below(static_cast<int>(std::size(kInternalCommands)))];
        } else if (roll < 9) {
            // A command of some view, sent whatever view is open.
            static const std::vector<int> kViewCommands = AllViewCommands();
            id = kViewCommands[static_cast<std::size_t>(
                Below(static_cast<int>(kViewCommands.size())))];
        } else {
            id = Below(65536);
        }
        // Tested after the id is settled, so the exit command is held back whichever of the three
        // sources gave it.
        if (id == idExitProgram && Below(20) != 0) {
            return;
        }
        QueueAnswer();
        Play({.a = id, .kind = Kind::Send});
    }

    HeadlessProgram& program_;
    HeadlessTarget target_;
    script::Script steps_; // holds no png step, so no file names
    std::mt19937_64 random_;
    std::vector<std::string>& script_;
};

} // namespace

std::string CheckInvariants(const HeadlessProgram& program) {
    // The order is part of the contract: CheckMenus and CheckSelection use window and mode lookups
    // that are valid only once CheckStack has passed.
    for (auto check : {CheckStack, CheckMenus, CheckSelection, CheckStore}) {
        if (std::string failure = check(program); !failure.empty()) {
            return failure;
        }
    }
    return {};
}

std::string CheckRepaintIsStable(HeadlessProgram& program) {
    if (program.Top() == nullptr) {
        return {};
    }
    // Uncovering before each paint makes it a full one; otherwise the second might have little to
    // redraw and the comparison would prove nothing.
    program.Uncover();
    program.Paint();
    // Kept as an object of its own, because the second paint draws over the program's surface; a
    // reference would compare that surface with itself.
    const gfx::Surface first = program.TopSurface();
    program.Uncover();
    program.Paint();
    const gfx::Surface& second = program.TopSurface();
    // The sizes are compared first because std::equal takes its length from the first surface
    // alone. At three values per pixel, a 10 by 4 surface gives 120 to compare.
    if (first.Width() != second.Width() || first.Height() != second.Height() ||
        !std::equal(first.Data(), first.Data() + 3 * first.Width() * first.Height(),
                    second.Data())) {
        return "a second full paint of " + std::string(program.Top()->ClassName()) +
               " gives other pixels";
    }
    return {};
}

Outcome Run(std::uint64_t seed, int events, int paintCheckEvery) {
    Outcome outcome;
    outcome.seed = seed;
    HeadlessProgram program(HeadlessRecording{.on = false});
    Player player(program, seed, outcome.script);
    for (int i = 1; i <= events && program.Running(); ++i) {
        player.Event();
        // Set before the checks, so a failing event is counted.
        outcome.events = i;
        // A program that has ended is not checked, since the invariants describe one that is
        // running; the loop condition then stops the run.
        outcome.failure = program.Running() ? CheckInvariants(program) : std::string();
        // With 16 the repaint check follows events 16, 32 and so on. Testing for a positive
        // interval first keeps 0 from reaching the remainder operation.
        if (outcome.failure.empty() && paintCheckEvery > 0 && i % paintCheckEvery == 0 &&
            program.Running()) {
            // CheckRepaintIsStable calls the program directly, not through the Player, so its four
            // steps are added by hand in the same order. Without them a replay would miss paints
            // that the failing session had.
            outcome.script.insert(outcome.script.end(), {"uncover", "paint", "uncover", "paint"});
            outcome.failure = CheckRepaintIsStable(program);
        }
        if (!outcome.failure.empty()) {
            break;
        }
    }
    return outcome;
}

} // namespace kr::monkey
