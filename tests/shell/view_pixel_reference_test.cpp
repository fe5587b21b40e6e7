// Pixel references of the program's own pictures: the client surface of the main window and
// of every view of the catalogue in the states a user reaches (the Frequency Analyzer at each
// span, the Regression Analyzer at every tested number, repaints of the chart area
// after a command, the main window again after a view closes), each kept as a hash made with
// the rasteriser as it was before it was tuned for speed. A view the table does not know yet
// fails with the line to add, so a new view is pinned from its first paint on.
#include "app/open_view.h"
#include "app/view_catalog.h"
#include "core/commands.h"
#include "core/view_modes.h"
#include "hosts/headless/headless_program.h"
#include "tests/platform/graphics_test_art.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace kr {
namespace {

using gfx::testing::PixelHash;

// Noon, so the random set of the main window (and of any view that shows one) is the same
// on every run.
class NoonClock final : public Clock {
public:
    TimeOfDay Now() override { return {12, 0, 0, 0}; }
};

// The hash of every state, by the name the test gives it.
const std::map<std::string, std::uint64_t>& References() {
    // clang-format off
    static const std::map<std::string, std::uint64_t> references = {
        {"frequency button 717", 0x1fc461aba84a7635ull},
        {"frequency button 718", 0x5b21fbf871ddcc75ull},
        {"frequency button 719", 0x4306e4a05b7a26efull},
        {"frequency button 720", 0x76e4f7189d19ec33ull},
        {"frequency button 721", 0x4fbf6f913512b217ull},
        {"frequency opened", 0x1fc461aba84a7635ull},
        {"main window", 0x08b9ed65ca75867aull},
        {"main window after view mode 1", 0x08b9ed65ca75867aull},
        {"main window after view mode 2", 0x08b9ed65ca75867aull},
        {"main window after view mode 3", 0x08b9ed65ca75867aull},
        {"main window after view mode 4", 0x08b9ed65ca75867aull},
        {"main window after view mode 5", 0x08b9ed65ca75867aull},
        {"main window after view mode 6", 0x08b9ed65ca75867aull},
        {"main window after view mode 7", 0x08b9ed65ca75867aull},
        {"main window after view mode 8", 0x08b9ed65ca75867aull},
        {"main window after view mode 9", 0x08b9ed65ca75867aull},
        {"main window after view mode 10", 0x08b9ed65ca75867aull},
        {"regression number 1", 0xfa4fb6d386340747ull},
        {"regression number 2", 0x8509aa81f7dd408dull},
        {"regression number 3", 0x7d42db1d40d89490ull},
        {"regression number 4", 0x8bc32451707071c3ull},
        {"regression number 5", 0x99b45c440bbde953ull},
        {"regression number 6", 0x36c5f7ee1e166e19ull},
        {"regression number 7", 0xc2c7885603af04f4ull},
        {"regression number 8", 0x8e8f26f906a832ecull},
        {"regression number 9", 0x6614154f64a9362aull},
        {"regression number 10", 0xf6e14cf1cf25c5a6ull},
        {"regression number 11", 0x7186e55913b867daull},
        {"regression number 12", 0x0765db9765556926ull},
        {"regression number 13", 0x72cc58bfdd79f40aull},
        {"regression number 14", 0x34240556d84ece66ull},
        {"regression number 15", 0xee62c9d5eda6325aull},
        {"regression number 16", 0x7dca672745385579ull},
        {"regression number 17", 0xd9922c5983c497dbull},
        {"regression number 18", 0xa01be3dcebf8b057ull},
        {"regression number 19", 0x40355aa2c26cbe5cull},
        {"regression number 20", 0x879ef9cc9986ccfbull},
        {"regression number 21", 0xb7b947dde9f6d7d7ull},
        {"regression number 22", 0x305baa16d7ec3a4full},
        {"regression number 23", 0x92cc81d884201442ull},
        {"regression number 24", 0x580890eb749bb3e2ull},
        {"regression number 25", 0xc1e6550fd5f324f6ull},
        {"regression number 26", 0x4457d217fd8f8ca6ull},
        {"regression number 27", 0x1a3dce3270d2e902ull},
        {"regression number 28", 0xec75bdb9a709642full},
        {"regression number 29", 0xdff32f927add3fcfull},
        {"regression number 30", 0x2a6a33500964b6f8ull},
        {"regression number 31", 0x41e48800d7f93fd0ull},
        {"regression number 32", 0x03b2814e6665e8d8ull},
        {"regression number 33", 0xf90993f9b49ce24eull},
        {"regression number 34", 0xd66fa900a1240f79ull},
        {"regression number 35", 0x35b862bd96b5b495ull},
        {"regression number 36", 0xa0693b218e5b8d0eull},
        {"regression number 37", 0xeb03449d0a4b34baull},
        {"regression number 38", 0xfc729adf029d7864ull},
        {"regression number down twice", 0xeb03449d0a4b34baull},
        {"regression number up", 0xfa4fb6d386340747ull},
        {"regression opened", 0xfa4fb6d386340747ull},
        {"view mode 1", 0x1fc461aba84a7635ull},
        {"view mode 2", 0xfa4fb6d386340747ull},
        {"view mode 3", 0xdee887fa7209eb7bull},
        {"view mode 4", 0x0f08275a4cb57f13ull},
        {"view mode 5", 0x2c1430d0a075a0c4ull},
        {"view mode 6", 0xc870d5864b6fdc60ull},
        {"view mode 7", 0xe1fb1ea5bfeea224ull},
        {"view mode 8", 0xac99dbe39d4d6391ull},
        {"view mode 9", 0xc38c7b742a65b878ull},
        {"view mode 10", 0x2a385f6f1fb115eaull},
        {"view mode 11", 0x786c385a0b3fba6aull},
        {"view mode 12", 0x0fb3d411d2021074ull},
        {"view mode 13", 0x462957c753a9ca44ull},
    };
    // clang-format on
    return references;
}

class Pictures {
public:
    Pictures() : program_(DefaultViewCatalog(), std::make_unique<NoonClock>()) {}

    HeadlessProgram& program() { return program_; }

    // Runs the paint pass and checks the top window's surface against its reference.
    void Check(const std::string& name) {
        program_.Paint();
        const std::uint64_t got = PixelHash(program_.TopSurface());
        const auto found = References().find(name);
        char line[128];
        std::snprintf(line, sizeof line, "{\"%s\", 0x%016llxull},", name.c_str(),
                      static_cast<unsigned long long>(got));
        if (found == References().end()) {
            ADD_FAILURE() << "no pixel reference for '" << name
                          << "'; if its pixels are right, add\n"
                          << line;
        } else {
            EXPECT_EQ(got, found->second) << "pixels changed: " << line;
        }
    }

private:
    HeadlessProgram program_;
};

TEST(ViewPixelReference, MainWindowAndTheFirstPaintOfEveryView) {
    Pictures start;
    start.Check("main window");
    ASSERT_FALSE(start.program().App().Catalog().empty());
    for (const auto& [mode, factory] : start.program().App().Catalog()) {
        // Each view opened the way a user opens it, in a program of its own.
        Pictures pictures;
        const std::string view = "view mode " + std::to_string(ModeNumber(mode));
        ASSERT_NE(OpenViewOfMode(pictures.program().App(), mode), nullptr) << view;
        pictures.Check(view);
        if (IsFirstLevelMode(ModeNumber(mode))) {
            ASSERT_TRUE(pictures.program().PressButton(idExitView)) << view;
            pictures.Check("main window after " + view);
        }
    }
}

TEST(ViewPixelReference, FrequencyAnalyzerAtEverySpan) {
    Pictures pictures;
    HeadlessProgram& program = pictures.program();
    ASSERT_TRUE(program.PressButton(idFrequencyAnalyses));
    pictures.Check("frequency opened");
    for (int id = idSpan200; id <= idSpan10; ++id) {
        ASSERT_TRUE(program.PressButton(id));
        pictures.Check("frequency button " + std::to_string(id));
    }
}

TEST(ViewPixelReference, RegressionAnalyzerAtEveryTestedNumber) {
    Pictures pictures;
    HeadlessProgram& program = pictures.program();
    ASSERT_TRUE(program.PressButton(idRegressionAnalyses));
    pictures.Check("regression opened");
    for (int id = cmNumberToTestFirst; id <= cmNumberToTestLast; ++id) {
        ASSERT_TRUE(program.ChooseMenu(id));
        pictures.Check("regression number " + std::to_string(id - 600));
    }
    ASSERT_TRUE(program.PressButton(idNumberUp)); // wraps 38 -> 1
    pictures.Check("regression number up");
    ASSERT_TRUE(program.PressButton(idNumberDown));
    ASSERT_TRUE(program.PressButton(idNumberDown));
    pictures.Check("regression number down twice");
}

} // namespace
} // namespace kr
