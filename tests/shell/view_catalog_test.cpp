// The program's own catalogue: the main buttons of the views that exist open them, the
// others do nothing, and "Exit" brings the main window back.
#include "app/view_catalog.h"
#include "core/view_modes.h"
#include "hosts/headless/headless_program.h"

#include <gtest/gtest.h>
#include <string>

namespace kr {
namespace {

struct OpenCase {
    int button;
    int mode;
};

class CatalogViews : public ::testing::TestWithParam<OpenCase> {};

TEST_P(CatalogViews, ButtonOpensItsViewAndExitReturns) {
    const OpenCase c = GetParam();
    HeadlessProgram program(DefaultViewCatalog());
    ASSERT_TRUE(program.PressButton(c.button));
    program.Paint();
    EXPECT_EQ(program.State().viewMode, c.mode);
    ASSERT_EQ(program.Desktop().WindowCount(), 2u);
    EXPECT_EQ(program.Top()->Caption(), FindViewMode(c.mode)->caption);
    EXPECT_FALSE(program.Desktop().MainWindow()->GetMenu().IsEnabled(12));

    ASSERT_TRUE(program.PressButton(1013));
    EXPECT_EQ(program.State().viewMode, 0);
    EXPECT_EQ(program.Desktop().WindowCount(), 1u);
    EXPECT_TRUE(program.Desktop().MainWindow()->GetMenu().IsEnabled(12));
}

INSTANTIATE_TEST_SUITE_P(Program, CatalogViews,
                         ::testing::Values(OpenCase{1000, 1}, OpenCase{1001, 2}, OpenCase{1002, 3},
                                           OpenCase{1003, 4}, OpenCase{1004, 5}, OpenCase{1005, 6},
                                           OpenCase{1006, 7}, OpenCase{1007, 8}, OpenCase{1008, 9},
                                           OpenCase{1009, 10}),
                         [](const ::testing::TestParamInfo<OpenCase>& p) {
                             return "Button" + std::to_string(p.param.button);
                         });

// A program whose catalogue lacks some views: their buttons do nothing at all.
TEST(CatalogViews, ButtonOfAMissingViewChangesNothing) {
    ViewCatalog catalog = DefaultViewCatalog();
    catalog.erase(ViewMode::ConjunctionAnalyzer);
    catalog.erase(ViewMode::OverdueChart);
    catalog.erase(ViewMode::SkippingHabitTable);
    HeadlessProgram program(std::move(catalog));
    for (int button : {1002, 1003, 1008}) {
        program.PressButton(button);
        EXPECT_EQ(program.State().viewMode, 0) << button;
        EXPECT_EQ(program.Desktop().WindowCount(), 1u) << button;
        EXPECT_TRUE(program.Desktop().MainWindow()->GetMenu().IsEnabled(109)) << button;
    }
    ASSERT_TRUE(program.PressButton(1009)); // a view still in the catalogue opens
    EXPECT_EQ(program.State().viewMode, 10);
}

} // namespace
} // namespace kr
