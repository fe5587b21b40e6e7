// Playing step scripts: every step reaches its target call in order, and a png step that
// cannot be written stops the script with one error naming the line.
#include "hosts/script/play.h"
#include "tests/support/file_bytes.h"
#include "tests/support/png_read.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kr::script {
namespace {

// Writes down every call it gets, one word a call; its picture is a small surface of one
// color, or none once `ended` is set.
class LoggingTarget final : public Target {
public:
    void PressButton(int id) override { Log("button " + std::to_string(id)); }
    void ChooseMenu(int id) override { Log("menu " + std::to_string(id)); }
    void Click(int x, int y) override {
        Log("click " + std::to_string(x) + "," + std::to_string(y));
    }
    void Send(int id) override { Log("send " + std::to_string(id)); }
    void Paint() override { Log("paint"); }
    void Uncover() override { Log("uncover"); }
    // Logged as the enum's number: the table below expects 1 for ok, 2 for cancel and 3 for close.
    void AnswerNextDialog(ui::DialogEnd end) override {
        Log("answer " + std::to_string(static_cast<int>(end)));
    }
    void DumpState() override { Log("state"); }
    void DumpDraw() override { Log("draw"); }
    void Hover(int x, int y) override {
        Log("hover " + std::to_string(x) + "," + std::to_string(y));
    }
    // Logs before it decides what to return, so a request that yields no picture still shows in
    // the log. The surface stays owned by the target.
    const gfx::Surface* Picture() override {
        Log("picture");
        return ended ? nullptr : &surface;
    }

    std::string log;
    bool ended = false;
    // Three by two in one color, small enough to check in the written file by its size and one
    // pixel.
    gfx::Surface surface{3, 2, gfx::Color{10, 20, 30}};

private:
    // The separator goes before every word but the first, so two calls read 'paint; draw' and an
    // untouched log is empty.
    void Log(const std::string& word) { log += (log.empty() ? "" : "; ") + word; }
};

// Uses EXPECT because ASSERT can only leave a function that returns void. After a failed parse the
// caller gets an empty script, and the failure is already recorded.
Script Parsed(const std::string& text) {
    Result<Script> script = ParseScript(text, "test");
    EXPECT_TRUE(script.Ok()) << script.Message();
    return script.Ok() ? std::move(script).Value() : Script{};
}

TEST(ScriptPlay, EachStepReachesItsTargetCallInOrder) {
    struct Case {
        const char* script;
        const char* calls;
    };
    // Rows with several steps check the order as well as the calls. A script of comments alone
    // must succeed without touching the target.
    const Case cases[] = {
        {"button 1001\n", "button 1001"},
        {"menu 617\nsend 11117\n", "menu 617; send 11117"},
        {"click -3 440\n", "click -3,440"},
        {"paint\nuncover\npaint\n", "paint; uncover; paint"},
        {"dump state\ndump draw\n", "state; draw"},
        {"dialog ok\ndialog cancel\ndialog close\n", "answer 1; answer 2; answer 3"},
        {"# nothing but a comment\n\n", ""},
    };
    for (const Case& c : cases) {
        // A fresh target for each row, since the log only grows.
        LoggingTarget target;
        EXPECT_TRUE(Play(Parsed(c.script), target).Ok()) << c.script;
        EXPECT_EQ(target.log, c.calls) << c.script;
    }
}

TEST(ScriptPlay, APngStepWritesTheTargetsPicture) {
    testing::TempFolder dir;
    const std::string png = dir / "shot.png";
    LoggingTarget target;
    ASSERT_TRUE(Play(Parsed("paint\npng " + png + "\nbutton 5\n"), target).Ok());
    // The picture is asked for at the png step itself, after the paint and before the button, so
    // the file shows the state at that point of the script.
    EXPECT_EQ(target.log, "paint; picture; button 5");
    const std::string bytes = testing::FileBytes(png);
    const std::optional<gfx::Surface> read =
        testing::DecodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Width(), 3);
    EXPECT_EQ(read->Height(), 2);
    // (2, 1) is the far corner of the 3 by 2 picture, so the last row and column were written too.
    EXPECT_EQ(read->Pixel(2, 1), (gfx::Color{10, 20, 30}));
}

TEST(ScriptPlay, AFailedPngStepStopsTheScriptNamingItsLine) {
    testing::TempFolder dir;
    struct Case {
        const char* name;
        std::string path;
        bool ended;
        std::string error;
    };
    const std::string missing = dir / "no-folder/x.png";
    const std::string gone = dir / "gone.png";
    // Two ways to fail: the target has a picture but the folder is missing, so the system's reason
    // is given; or the target returns no picture, so the reason is that no window is open. In the
    // last row the path's tab must appear in the message as a backslash and a t.
    const Case cases[] = {
        {"missing folder", missing, false,
         "line 2: cannot write " + missing + ": No such file or directory"},
        {"ended program", gone, true, "line 2: cannot write " + gone + ": no window is open"},
        {"path to escape", dir / "a\tb.png", true,
         "line 2: cannot write " + (dir / "a") + "\\tb.png: no window is open"},
    };
    for (const Case& c : cases) {
        Script script = Parsed("paint\npng x\nbutton 7\n");
        script.files[0] = c.path; // a tab cannot be written in the language's file names
        LoggingTarget target;
        target.ended = c.ended;
        const Status played = Play(script, target);
        EXPECT_FALSE(played.Ok()) << c.name;
        EXPECT_EQ(played.Message(), c.error) << c.name;
        EXPECT_EQ(target.log, "paint; picture") << c.name; // button 7 is not played
    }
    // A failed step must not leave an empty or partial file behind.
    EXPECT_TRUE(dir.Names().empty());
}

} // namespace
} // namespace kr::script
