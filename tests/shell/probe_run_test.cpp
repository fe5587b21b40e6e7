// The probe tool: its JSON Lines, its exit statuses and the single-instance rule, both in
// process and as the built binary.
//
// Sections, one a test suite, in order: ProbeRun, ProbeBinary.
#include "hosts/headless/probe.h"
#include "probe_json.h"
#include "shell/single_instance.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_lines.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kr {
namespace {

using testing::Json;
using testing::Lines;

// The process id keeps test runs that go on at the same time apart. Within one process the same
// name gives the same path, so two users of a name must not overlap.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("kr-probe-test-" + std::to_string(::getpid()) + "-" + name);
}

struct ProbeResult {
    // Stays -1 when there is no exit status to report, which no expected status in these tests
    // equals.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the probe in this process on script, with a lock file of its own.
ProbeResult RunProbe(const std::string& script, std::vector<std::string> args = {}) {
    const std::string lock = TempPath("inproc.lock").string();
    // The lock option goes in front, so a test's own arguments keep their order behind it. With no
    // script file among them the probe reads the script from the stream in.
    args.insert(args.begin(), {"--lock", lock});
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    ProbeResult run;
    LockPlace place = LockPlace::FromEnvironment();
    place.runtimeDir = std::filesystem::temp_directory_path().string(); // never used: --lock
    // The lookup answers that every environment variable is unset, so settings of the person
    // running the tests cannot change the result.
    run.status = probe::ProbeMain(
        args, in, out, err, [](const char*) { return std::nullopt; }, place);
    run.out = out.str();
    run.err = err.str();
    return run;
}

Json ParseLine(const std::string& line) {
    // The parser reports failure through ok. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value, so after a failure the caller goes on with whatever was
    // parsed.
    bool ok = false;
    Json value = testing::ParseJson(line, ok);
    EXPECT_TRUE(ok) << line;
    return value;
}

TEST(ProbeRun, DumpStatePrintsTheMainWindowsStateAsOneObject) {
    const ProbeResult run = RunProbe("dump state\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    const Json state = ParseLine(lines[0]);
    EXPECT_EQ(state["dump"].string, "state");
    EXPECT_EQ(state["viewMode"].number, 0);
    EXPECT_EQ(state["testedNumber"].number, 1);
    // The number of draws in the shipped history. Tests that save a draw or name the newest one
    // depend on the same figure.
    EXPECT_EQ(state["drawCount"].number, 374);
    // Only the type is checked here, and for the fields listed further down only that they are
    // present.
    EXPECT_EQ(state["entryInvalid"].type, Json::Type::Bool);
    EXPECT_TRUE(state["running"].boolean);
    ASSERT_EQ(state["randomSet"].array.size(), 5u);
    // The five numbers are random, so the test checks their rules and not their values: each from
    // 1 to 38, and none twice, since a repeated number would leave the set with fewer than 5.
    std::set<long long> distinct;
    for (const Json& n : state["randomSet"].array) {
        EXPECT_GE(n.number, 1);
        EXPECT_LE(n.number, 38);
        distinct.insert(n.number);
    }
    EXPECT_EQ(distinct.size(), 5u);
    for (const char* field : {"drawsToTest", "selectedDraw", "drawLimit", "entrySlot", "entrySet",
                              "clickX", "clickY"}) {
        EXPECT_TRUE(state.Has(field)) << field;
    }

    ASSERT_EQ(state["windows"].array.size(), 1u);
    const Json& main = state["windows"][0];
    EXPECT_EQ(main["class"].string, "MainWindow");
    EXPECT_EQ(main["caption"].string, "Kestrana 'Pick 5' Lottery Analyzer");
    EXPECT_EQ(main["mode"].number, 0);
    ASSERT_EQ(main["buttons"].array.size(), 11u);
    // The last of the 11 buttons. Its id 1010 is the one a script presses to end the program.
    const Json& exit = main["buttons"][10];
    EXPECT_EQ(exit["id"].number, 1010);
    EXPECT_EQ(exit["text"].string, "Exit Program");
    ASSERT_EQ(exit["rect"].array.size(), 4u);
    EXPECT_EQ(exit["rect"][0].number, 259);
    EXPECT_EQ(exit["rect"][1].number, 260);
    EXPECT_EQ(exit["rect"][2].number, 379);
    EXPECT_EQ(exit["rect"][3].number, 330);
    ASSERT_EQ(main["menu"].array.size(), 11u);
    EXPECT_EQ(main["menu"][0]["id"].number, 12);
    EXPECT_EQ(main["menu"][0]["text"].string, "About Kestrana 'Pick 5' Lottery Analyzer");
    EXPECT_TRUE(main["menu"][0]["enabled"].boolean);
    // Before any dialog has been shown the field is there but null.
    EXPECT_EQ(state["dialog"].type, Json::Type::Null);
}

// A state dump is flushed as it is printed: a reader that takes the state printed after a
// save as the save's acknowledgement (tools/crash-soak.sh) has it before the next step runs,
// not first when the probe ends, which a killed probe never does.
TEST(ProbeRun, EachStateDumpIsFlushedAsPrinted) {
    // Keeps what had been written at each flush.
    struct FlushLog : std::stringbuf {
        // Each element is the whole text so far, not just what was added since the flush before.
        std::vector<std::string> flushed;
        // A flush of the stream ends up here. Returning 0 reports success; -1 would put the stream
        // into a failed state.
        int sync() override {
            flushed.push_back(str());
            return 0;
        }
    } log;
    std::ostream out(&log);
    std::ostringstream err;
    // The script has no "dump draw", so no drawing needs to be kept.
    HeadlessProgram program(HeadlessRecording{false});
    // The five clicks are 41 pixels apart in one row, and each step moves on by 7 numbers: x = 72
    // is 1, 113 is 8, and so on to 236, which is 29.
    const Result<script::Script> script = script::ParseScript(
        "dump state\nbutton 1006\nbutton 1022\nbutton 1020\nclick 72 158\nclick 113 158\n"
        "click 154 158\nclick 195 158\nclick 236 158\nbutton 1000\ndump state\nbutton 1013\n",
        "t");
    ASSERT_TRUE(script.Ok()) << script.Message();
    ASSERT_EQ(probe::RunScript(script.Value(), program, out, err), 0) << err.str();
    const std::vector<std::string> lines = Lines(log.str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(ParseLine(lines[1])["drawCount"].number, 375); // the save (1, 8, 15, 22, 29)
    // At least two, because further flushes, such as one at the end of the run, do no harm.
    ASSERT_GE(log.flushed.size(), 2u);
    // If the output were flushed only at the end, the first snapshot would already hold both lines
    // and this would fail.
    EXPECT_EQ(log.flushed[0], lines[0] + "\n");
    EXPECT_EQ(log.flushed[1], lines[0] + "\n" + lines[1] + "\n");
}

TEST(ProbeRun, DumpDrawAfterPaintPrintsTheTitlePicturesBlockCopy) {
    const ProbeResult run = RunProbe("paint\ndump draw\ndump draw\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u); // the erase and the picture; the second dump has nothing new
    // The erase has to come before the picture, or it would wipe the picture out again.
    const Json erase = ParseLine(lines[0]);
    EXPECT_EQ(erase["call"].string, "FillRect");
    const Json blit = ParseLine(lines[1]);
    EXPECT_EQ(blit["record"].string, "paint");
    EXPECT_EQ(blit["window"].string, "Kestrana 'Pick 5' Lottery Analyzer");
    EXPECT_EQ(blit["class"].string, "MainWindow");
    EXPECT_EQ(blit["call"].string, "BitBlt");
    EXPECT_EQ(blit["to"][0].number, 175);
    EXPECT_EQ(blit["to"][1].number, 50);
    EXPECT_EQ(blit["source"][2].number, 283);
    EXPECT_EQ(blit["source"][3].number, 161);
}

// "uncover" repaints the top window from scratch at the next paint, erase first.
TEST(ProbeRun, UncoverRepaintsTheTopWindowWhole) {
    // The first dump gives the two entries of the start-up paint, the second gives none because
    // nothing needed painting, and the third gives two again, which makes 4 lines.
    const ProbeResult run = RunProbe("dump draw\npaint\ndump draw\nuncover\npaint\ndump draw\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u); // the start-up paint, nothing, then the same paint again
    // The lines are compared as text, so the repaint must match the first paint in every field and
    // not only in the kind of call.
    EXPECT_EQ(lines[2], lines[0]);
    EXPECT_EQ(lines[3], lines[1]);
    const Json erase = ParseLine(lines[2]);
    EXPECT_EQ(erase["call"].string, "FillRect");
    EXPECT_EQ(ParseLine(lines[3])["call"].string, "BitBlt");
}

// "hover X Y" prints the words at (X, Y) of the top window as one line, null where there are
// none: the Frequency Analyzer's bar of 17 (x 299) on the shipped history, then off the bars,
// then the main window, which says nothing.
TEST(ProbeRun, HoverPrintsTheWordsUnderTheMouse) {
    // Button 1013 leaves the view, so the last hover asks the main window about the very point
    // that had words before.
    const ProbeResult run =
        RunProbe("button 1000\nhover 299 300\nhover 292 6\nhover 30 300\nbutton 1013\n"
                 "hover 299 300\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // The expected count is 200 draws times 5 numbers out of 38, which is 26.3. The dash between
    // 17 and 36 must come out as the character itself, not as a JSON escape.
    const std::string bar17 = "17: drawn 30 times in the past 200 draws (chance alone: 26.3 "
                              "expected, 17\u201336 for one number)";
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"hover":{"x":299,"y":300,"text":")" + bar17 + R"("}})");
    // This point is high above the first one but still gets the words of 17, so the words do not
    // depend on hitting the drawn part of the bar.
    EXPECT_EQ(lines[1], R"({"hover":{"x":292,"y":6,"text":")" + bar17 + R"("}})");
    EXPECT_EQ(lines[2], R"({"hover":{"x":30,"y":300,"text":null}})");
    EXPECT_EQ(lines[3], R"({"hover":{"x":299,"y":300,"text":null}})");
}

// The other views' words through the probe, one line each: a Patterns cell (the newest
// draw, row 6), a skip cell (1's gaps of 5 draws over the past 200) and the Trend Graph's last
// point, on the shipped history.
TEST(ProbeRun, HoverSpeaksOnEveryViewWithFigures) {
    // Each view is left with 1013 before the next is opened, because hover asks only the top
    // window.
    const ProbeResult run = RunProbe("button 1005\nhover 617 80\nbutton 1013\nbutton 1008\n"
                                     "hover 350 70\nbutton 1013\nbutton 1007\nbutton 1020\n"
                                     "hover 381 200\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"hover":{"x":617,"y":80,"text":"Wednesday February 26, 1997 (draw )"
                        R"(374 of 374): 6 24 25 26 36; 6 drawn"}})");
    // A search with rfind from position 0 can match only at the start, so this checks how the line
    // begins and leaves the figures after that open.
    EXPECT_EQ(lines[1].rfind(R"({"hover":{"x":350,"y":70,"text":"1: a gap of 5 draws in a row )"
                             R"(without it, 6 times in the past 200 draws, the current run )"
                             R"(counted too (chance alone: )",
                             0),
              0u)
        << lines[1];
    EXPECT_EQ(lines[2].rfind(R"({"hover":{"x":381,"y":200,"text":"Wednesday February 26, 1997 )"
                             R"((draw 374 of 374): 6 24 25 26 36; 1 not drawn. The line is at )"
                             R"(+1.6 on the scale after 374 draws: 1 drawn 53 times)",
                             0),
              0u)
        << lines[2];
}

TEST(ProbeRun, DialogsAreAnsweredAsToldAndReported) {
    // The told answer serves one dialog only: the first is answered with cancel, and the second,
    // with nothing told for it, gets ok.
    const ProbeResult run = RunProbe("dialog cancel\nmenu 12\ndump state\nmenu 114\ndump state\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    const Json first = ParseLine(lines[0]);
    EXPECT_EQ(first["dialogCount"].number, 1);
    EXPECT_EQ(first["dialog"]["name"].string, "ABOUT");
    EXPECT_EQ(first["dialog"]["caption"].string, "About "); // the trailing space is kept
    EXPECT_EQ(first["dialog"]["parent"].string, "Kestrana 'Pick 5' Lottery Analyzer");
    EXPECT_EQ(first["dialog"]["answer"].string, "cancel");
    const Json second = ParseLine(lines[1]);
    // The count goes on over the whole run, while the dialog object describes the latest one.
    EXPECT_EQ(second["dialogCount"].number, 2);
    EXPECT_EQ(second["dialog"]["name"].string, "DIALOG_6");
    EXPECT_EQ(second["dialog"]["answer"].string, "ok");
}

TEST(ProbeRun, ExitProgramLeavesNoWindow) {
    // After the program has ended a dump still works, and a button press is passed over without an
    // error, so the status stays 0.
    const ProbeResult run = RunProbe("button 1010\ndump state\nbutton 1001\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    const Json state = ParseLine(lines[0]);
    EXPECT_FALSE(state["running"].boolean);
    EXPECT_TRUE(state["windows"].array.empty());
}

TEST(ProbeRun, BadLineStopsWithStatusTwoBeforeAnyStep) {
    // The whole script is parsed before its first step runs, so even the valid dump in front of
    // the bad line prints nothing.
    const ProbeResult run = RunProbe("dump state\nfrobnicate\ndump state\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("<stdin>:2:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("'frobnicate'"), std::string::npos) << run.err;
}

TEST(ProbeRun, BadArgumentsAreUsageErrors) {
    // Two script files, an unknown option and a script that cannot be opened. All three give
    // status 2, the same as a bad line, because no step has run yet.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"a.txt", "b.txt"}, std::vector<std::string>{"--frob"},
          std::vector<std::string>{"/nonexistent-kr-dir/steps.txt"}}) {
        const ProbeResult run = RunProbe("", args);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_FALSE(run.err.empty());
    }
}

TEST(ProbeRun, PngWritesTheTopWindowsSurface) {
    const std::filesystem::path png = TempPath("main.png");
    const ProbeResult run = RunProbe("png " + png.string() + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(png, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file starts with a byte outside ASCII followed by the letters PNG, so the name is read
    // from the second byte on.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove(png);

    // The script itself is well formed and the failure comes while a step runs, hence status 1 and
    // not 2. The message names the script line of that step.
    const ProbeResult bad = RunProbe("paint\npng /nonexistent-kr-dir/x.png\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
}

TEST(ProbeRun, APngOntoWhatIsNotARegularFileIsRefusedUntouched) {
    testing::TempFolder dir;
    const std::string fifo = dir / "fifo";
    // Opening a FIFO for writing waits until someone reads from it. The probe has to find out what
    // the path is before such an open, or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const ProbeResult run = RunProbe("paint\npng " + fifo + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kestrana-probe: line 2: cannot write " + fifo + ": it is a FIFO\n");
    struct stat st {};
    // lstat looks at the name itself, so a link put in place of the FIFO would be noticed too.
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // The folder must hold nothing else, which shows that no half-written or temporary file was
    // left beside the target.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"fifo"});
}

// --- Memory: drawing kept only when asked for, and at most so much of it ----------------

std::size_t EntryCount(const std::vector<ui::PaintRecord>& records) {
    // One record can hold many drawing calls, so the number of records says nothing about how much
    // was drawn.
    std::size_t n = 0;
    for (const ui::PaintRecord& record : records) {
        n += record.entries.size();
    }
    return n;
}

TEST(ProbeRun, TheProbeRecordsOnlyForAScriptWithDumpDraw) {
    const Result<script::Script> without = script::ParseScript("button 1000\npaint\n", "t");
    const Result<script::Script> with = script::ParseScript("paint\ndump draw\n", "t");
    ASSERT_TRUE(without.Ok() && with.Ok());
    // The choice is made from the parsed script alone, before a program exists, since recording
    // has to be on before the first paint.
    EXPECT_FALSE(probe::RecordingFor(without.Value()).on);
    EXPECT_TRUE(probe::RecordingFor(with.Value()).on);

    // Not recording changes nothing on the screen.
    HeadlessRecording off;
    off.on = false;
    HeadlessProgram quiet(off);
    // Built without an argument, a program records, which the check for more than zero entries
    // relies on.
    HeadlessProgram recorded;
    for (HeadlessProgram* program : {&quiet, &recorded}) {
        program->PressButton(1000);
        program->Paint();
    }
    EXPECT_TRUE(quiet.TakeRecords().empty());
    EXPECT_TRUE(quiet.LastPaint().empty());
    EXPECT_GT(EntryCount(recorded.TakeRecords()), 0u);
    const gfx::Surface& a = quiet.TopSurface();
    const gfx::Surface& b = recorded.TopSurface();
    // The sizes must agree first: the comparison below walks the second buffer by the length of
    // the first, at 3 bytes a pixel.
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    EXPECT_TRUE(std::equal(a.Data(), a.Data() + a.Width() * a.Height() * 3, b.Data()));
}

TEST(ProbeRun, ADumpDrawHoldsAtMostTheLimitAndSaysWhatWasLeftOut) {
    const char* steps = "button 1000\npaint\ndump draw\nbutton 717\npaint\ndump draw\n";
    // What the steps draw, counted with no limit to speak of.
    std::size_t firstDump = 0;
    std::size_t secondDump = 0;
    {
        HeadlessProgram program;
        program.PressButton(1000);
        program.Paint();
        // Taking the records also empties them, so the second count covers only what was drawn
        // after this point, just as the second dump does.
        firstDump = EntryCount(program.TakeRecords());
        program.PressButton(717);
        program.Paint();
        secondDump = EntryCount(program.TakeRecords());
    }
    // Both dumps must exceed the limit, or there would be no note to check. The expected note
    // spells out 40 as text, so it has to change together with this constant.
    constexpr std::size_t kLimit = 40;
    ASSERT_GT(firstDump, kLimit);
    ASSERT_GT(secondDump, kLimit);

    HeadlessRecording recording;
    recording.maxEntries = kLimit;
    HeadlessProgram program(recording);
    const Result<script::Script> script = script::ParseScript(steps, "t");
    ASSERT_TRUE(script.Ok());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(probe::RunScript(script.Value(), program, out, err), 0) << err.str();
    const std::vector<std::string> lines = Lines(out.str());
    // Each dump prints 40 entries and one note, so two of them give 82 lines.
    ASSERT_EQ(lines.size(), 2 * (kLimit + 1)); // each dump starts afresh
    for (std::size_t dump = 0; dump < 2; ++dump) {
        const std::size_t start = dump * (kLimit + 1);
        for (std::size_t i = start; i < start + kLimit; ++i) {
            EXPECT_TRUE(ParseLine(lines[i]).Has("call")) << lines[i];
        }
        // The count in the note is what the unlimited run drew less the 40 kept, separately for
        // each dump.
        const std::size_t leftOut = (dump == 0 ? firstDump : secondDump) - kLimit;
        EXPECT_EQ(lines[start + kLimit],
                  "{\"note\":\"cut\",\"kept\":40,\"leftOut\":" + std::to_string(leftOut) + "}");
    }
}

// --- The built binary -------------------------------------------------------------------

// Runs the probe binary with script on standard input; env is put before the command.
ProbeResult RunBinary(const std::string& script, const std::string& arguments,
                      const std::string& env = "") {
    // The three names are the same for every call, so calls must follow one another. The files are
    // removed at the end of each.
    const std::filesystem::path in = TempPath("in.txt");
    const std::filesystem::path out = TempPath("out.txt");
    const std::filesystem::path err = TempPath("err.txt");
    // The stream is a temporary that is closed at the end of this statement, so the script is
    // fully written before the command reads it.
    std::ofstream(in) << script;
    // The paths are quoted here, but arguments and env go into the shell line as they are, so
    // callers quote their own paths. An env text may be variable settings or a whole env command.
    const std::string command = env + " '" + std::string(KR_PROBE_EXE) + "' " + arguments + " < '" +
                                in.string() + "' > '" + out.string() + "' 2> '" + err.string() +
                                "'";
    const int raw = std::system(command.c_str());
    ProbeResult run;
    // system returns a wait status, not an exit code, so it has to be unpacked. An abnormal end
    // leaves -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    auto slurp = [](const std::filesystem::path& p) {
        std::ifstream f(p);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    };
    run.out = slurp(out);
    run.err = slurp(err);
    std::filesystem::remove(in);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

TEST(ProbeBinary, RunsAScriptFromStandardInput) {
    const std::string lock = TempPath("bin.lock").string();
    const ProbeResult run = RunBinary("dump state\n", "--lock '" + lock + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(Lines(run.out).size(), 1u);
    // One parsed field is enough here: the contents of a state dump are checked in process, and
    // this test shows that the binary is wired up to its streams.
    EXPECT_EQ(ParseLine(Lines(run.out)[0])["viewMode"].number, 0);
}

TEST(ProbeBinary, BadLineExitsTwoNamingTheLine) {
    const std::string lock = TempPath("bin.lock").string();
    const ProbeResult run = RunBinary("paint\n\nfrobnicate\n", "--lock '" + lock + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(":3:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("frobnicate"), std::string::npos) << run.err;
}

TEST(ProbeBinary, SecondInstanceExitsAtOnceWithoutOutput) {
    const std::string lock = TempPath("held.lock").string();
    // The test process itself holds the lock, so the binary it starts meets a lock held by another
    // process.
    InstanceLock::Attempt held = InstanceLock::Acquire(lock, ::geteuid());
    ASSERT_EQ(held.outcome, InstanceLock::Outcome::Acquired);
    // The lock named by the option and by the environment.
    for (const auto& [args, env] :
         {std::pair<std::string, std::string>{"--lock '" + lock + "'", ""},
          {"", "KESTRANA_LOCK='" + lock + "'"}}) {
        SCOPED_TRACE(args + env);
        const ProbeResult good = RunBinary("dump state\n", args, env);
        // A second copy ends quietly and with success, so empty output is the only sign that the
        // script was not run.
        EXPECT_EQ(good.status, 0);
        EXPECT_EQ(good.out, "");
        EXPECT_EQ(good.err, "");
    }
    // Giving up the lock and running once more shows that the silence came from the lock and not
    // from the script or the variable.
    held.lock.reset();
    const ProbeResult free = RunBinary("dump state\n", "", "KESTRANA_LOCK='" + lock + "'");
    EXPECT_EQ(free.status, 0);
    EXPECT_EQ(Lines(free.out).size(), 1u);
    std::filesystem::remove(lock);
}

// The script is checked before the lock: a bad one is exit 2 with its message while another
// copy holds the lock.
TEST(ProbeBinary, ABadScriptIsAnErrorWhateverTheLock) {
    testing::TempFolder dir;
    const std::string lock = dir / "held.lock";
    InstanceLock::Attempt held = InstanceLock::Acquire(lock, ::geteuid());
    ASSERT_EQ(held.outcome, InstanceLock::Outcome::Acquired);
    // The trailing blank separates the lock option from the arguments of each case.
    const std::string args = "--lock '" + lock + "' ";
    struct Case {
        std::string script;    // on standard input
        std::string arguments; // after the lock option
        std::string message;
    };
    // In these strings / binds more tightly than +, so the path is put together first and the
    // quotes and message text are joined around it.
    const Case cases[] = {
        {"paint\nfrobnicate\n", "", "kestrana-probe: <stdin>:2: unknown step: 'frobnicate'\n"},
        {"", "'" + dir / "missing.txt" + "'",
         "kestrana-probe: " + dir / "missing.txt" +
             ": cannot read the script: No such file or directory\n"},
        {"", "'" + dir.Path().string() + "'",
         "kestrana-probe: " + dir.Path().string() + ": cannot read the script: it is a folder\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ProbeResult run = RunBinary(c.script, args + c.arguments);
        // With the lock held, a probe that looked at the lock first would end with status 0 and no
        // message, so status 2 shows the order of the two checks.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message);
    }
}

// A lock that cannot be taken is said once, in one line, and the script runs.
TEST(ProbeBinary, AnUnusableLockIsSaidOnceAndTheScriptRuns) {
    testing::TempFolder dir;
    struct Case {
        std::string arguments;
        std::string env;
        std::string lockPath; // as named in the message
    };
    // A folder in place of the file, a file in a folder that does not exist, and a missing runtime
    // folder. The last case unsets KESTRANA_LOCK, since a value set outside would name the lock in
    // place of the default kestrana.lock in the runtime folder.
    const Case cases[] = {
        {"--lock '" + dir.Path().string() + "'", "", dir.Path().string()},
        {"--lock '" + dir / "no-folder/x.lock" + "'", "", dir / "no-folder/x.lock"},
        {"", "env -u KESTRANA_LOCK XDG_RUNTIME_DIR='" + dir / "gone" + "'",
         dir / "gone/kestrana.lock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments + c.env);
        const ProbeResult run = RunBinary("dump state\ndump state\n", c.arguments, c.env);
        EXPECT_EQ(run.status, 0);
        // The script has two steps and both print, while the message comes once for the run and
        // not once a step.
        EXPECT_EQ(Lines(run.out).size(), 2u);
        ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
        // Only the beginning and the end of the message are fixed. The reason between them differs
        // from case to case.
        EXPECT_EQ(run.err.rfind("kestrana-probe: cannot use the lock file " + c.lockPath + ": ", 0),
                  0u)
            << run.err;
        EXPECT_NE(run.err.find("; running without single-instance protection\n"), std::string::npos)
            << run.err;
    }
}

TEST(ProbeBinary, ABadLineIsEchoedWithoutControlCharactersAndCut) {
    const std::string lock = TempPath("echo.lock").string();
    // The line carries escape and bell bytes that a terminal would act on. They must come back as
    // visible text such as \x1B, with the printable characters unchanged.
    const ProbeResult escapes =
        RunBinary("\x1b]0;pwned\x07\x1b[2Jbutton\n", "--lock '" + lock + "'");
    EXPECT_EQ(escapes.status, 2);
    EXPECT_EQ(escapes.err,
              "kestrana-probe: <stdin>:1: unknown step: '\\x1B]0;pwned\\x07\\x1B[2Jbutton'\n");
    // 1 << 20 is 1048576 characters, far over the limit of 65536 bytes. The script reaches the
    // probe through a file, so the length of a command line does not matter.
    const ProbeResult huge =
        RunBinary("paint\n" + std::string(1 << 20, 'z') + "\n", "--lock '" + lock + "'");
    EXPECT_EQ(huge.status, 2);
    // The echo stops after 80 characters and gives the full length beside it, so a huge line
    // cannot flood the error output.
    EXPECT_EQ(huge.err, "kestrana-probe: <stdin>:2: the line is longer than 65536 bytes: '" +
                            std::string(80, 'z') + "...' (80 of 1048576 bytes shown)\n");
    std::filesystem::remove(lock);
}

} // namespace
} // namespace kr
