// The menu model: structure from a template, one enabled state per command id, listener.
#include "platform/menu.h"

#include <gtest/gtest.h>

namespace kr::ui {
namespace {

MenuTemplate SampleTemplate() {
    MenuTemplate t;
    t.name = "MENUX";
    MenuTemplateItem numbers{"Number to Test", 0, {}, false, false};
    MenuTemplateItem low{"1 - 9", 0, {}, false, false};
    low.children = {{"1", 601, {}, false, false}, {"2", 602, {}, false, true}};
    numbers.children = {low, {"", 0, {}, false, false}, {"38", 638, {}, false, false}};
    MenuTemplateItem help{"Help", 0, {{"Some Help", 110, {}, false, false}}, true, false};
    MenuTemplateItem last{"Last", 0, {{"Highest", kMaxCommand, {}, false, false}}, false, false};
    t.items = {numbers, last, help};
    return t;
}

TEST(Menu, KeepsTheTemplateStructure) {
    const Menu menu(SampleTemplate());
    EXPECT_EQ(menu.Name(), "MENUX");
    // Fatal, like the size check further down, because the lines after it index into the list.
    ASSERT_EQ(menu.Items().size(), 3u);
    const MenuItem& numbers = menu.Items()[0];
    EXPECT_TRUE(numbers.IsPopup());
    EXPECT_EQ(numbers.text, "Number to Test");
    ASSERT_EQ(numbers.children.size(), 3u);
    EXPECT_TRUE(numbers.children[0].IsPopup());
    EXPECT_EQ(numbers.children[0].children[1].text, "2");
    EXPECT_EQ(numbers.children[0].children[1].id, 602);
    EXPECT_TRUE(numbers.children[1].IsSeparator());
    EXPECT_EQ(numbers.children[2].id, 638);
    EXPECT_FALSE(numbers.rightAligned);
    EXPECT_TRUE(menu.Items()[2].rightAligned);
    EXPECT_EQ(menu.Items()[2].children[0].text, "Some Help");
}

// An absent id is expected to give false for both fields, so IsEnabled alone cannot tell a grayed
// item from a missing one.
struct StateCase {
    int id;
    bool contains;
    bool enabled; // as the template leaves it
};

TEST(Menu, InitialStatesComeFromTheTemplate) {
    const Menu menu(SampleTemplate());
    const StateCase cases[] = {
        // id            contains  enabled
        {601, true, true},
        {602, true, false}, // grayed in the template, nested two levels deep
        {638, true, true},
        {110, true, true},
        {kMaxCommand, true, true},
        {603, false, false},
        {0, false, false}, // popups and separators carry no state
        {-1, false, false},
        {kMaxCommand + 1, false, false},
    };
    for (const StateCase& c : cases) {
        EXPECT_EQ(menu.Contains(c.id), c.contains) << c.id;
        EXPECT_EQ(menu.IsEnabled(c.id), c.enabled) << c.id;
    }
}

TEST(Menu, EnableAndGrayByIdAcrossTheWholeRange) {
    Menu menu(SampleTemplate());
    EXPECT_TRUE(menu.EnableItem(kMaxCommand, false));
    EXPECT_FALSE(menu.IsEnabled(kMaxCommand));
    EXPECT_TRUE(menu.EnableItem(602, true));
    EXPECT_TRUE(menu.IsEnabled(602));
    EXPECT_TRUE(menu.EnableItem(110, false));
    EXPECT_FALSE(menu.IsEnabled(110));
    EXPECT_TRUE(menu.EnableItem(110, true));
    EXPECT_TRUE(menu.IsEnabled(110));
    // Items the menu does not have: nothing changes, nothing is created.
    EXPECT_FALSE(menu.EnableItem(301, true));
    EXPECT_FALSE(menu.Contains(301));
    EXPECT_FALSE(menu.IsEnabled(301));
    EXPECT_FALSE(menu.EnableItem(99999, true));
    EXPECT_FALSE(menu.EnableItem(-5, true));
}

// Five calls give two notices: 601 is reported when it goes from enabled to grayed, and 602 when
// it goes from grayed to enabled. Repeated states and the absent 301 stay silent.
TEST(Menu, ListenerHearsOnlyRealChanges) {
    Menu menu(SampleTemplate());
    std::vector<int> heard;
    menu.SetListener([&heard](int id) { heard.push_back(id); });
    menu.EnableItem(601, true);  // already enabled
    menu.EnableItem(601, false); // change
    menu.EnableItem(601, false); // no change
    menu.EnableItem(301, false); // absent
    menu.EnableItem(602, true);  // change
    EXPECT_EQ(heard, (std::vector<int>{601, 602}));

    // The temporary has no listener, yet the notice arrives, so assignment keeps the listener of
    // the menu assigned to. The item states do come from the new menu, which is why 601, grayed
    // above, is enabled again.
    menu = Menu(SampleTemplate()); // replacement is reported as id 0
    EXPECT_EQ(heard, (std::vector<int>{601, 602, 0}));
    EXPECT_TRUE(menu.IsEnabled(601));
}

TEST(Menu, CopiesCarryStateButNotTheListener) {
    Menu original(SampleTemplate());
    int heard = 0;
    original.SetListener([&heard](int) { ++heard; });
    // Grayed before the copy is made: the template leaves 638 enabled, so finding it grayed in the
    // copy proves that the current state was copied and not rebuilt.
    original.EnableItem(638, false);
    // The call above notified the listener, so the count restarts and any later notice could only
    // come from the copy.
    heard = 0;

    Menu copy(original);
    EXPECT_FALSE(copy.IsEnabled(638));
    copy.EnableItem(638, true);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(copy.IsEnabled(638));
    EXPECT_FALSE(original.IsEnabled(638)); // the copy's state is its own
}

TEST(Menu, CheckMarksAreKeptByIdApartFromTheEnabledState) {
    Menu menu(SampleTemplate());
    std::vector<int> heard;
    menu.SetListener([&heard](int id) { heard.push_back(id); });
    EXPECT_FALSE(menu.IsChecked(601));
    EXPECT_TRUE(menu.CheckItem(601, true));
    EXPECT_TRUE(menu.IsChecked(601));
    EXPECT_TRUE(menu.IsEnabled(601)); // a mark changes nothing of the command's state
    EXPECT_TRUE(menu.CheckItem(601, true)); // no change: not heard again
    EXPECT_TRUE(menu.CheckItem(602, true)); // a grayed item can carry a mark
    EXPECT_FALSE(menu.IsEnabled(602));
    EXPECT_TRUE(menu.IsChecked(602));
    EXPECT_TRUE(menu.CheckItem(601, false));
    EXPECT_FALSE(menu.IsChecked(601));
    EXPECT_FALSE(menu.CheckItem(603, true)); // not in the menu
    EXPECT_FALSE(menu.IsChecked(603));
    EXPECT_FALSE(menu.CheckItem(0, true));
    EXPECT_EQ(heard, (std::vector<int>{601, 602, 601}));
    // Copies carry the marks.
    const Menu copy(menu);
    EXPECT_TRUE(copy.IsChecked(602));
    EXPECT_FALSE(copy.IsChecked(601));
}

// A default-constructed menu must answer queries by id with false, without a template ever having
// been given.
TEST(Menu, EmptyMenuHasNoItems) {
    const Menu menu;
    EXPECT_TRUE(menu.Empty());
    EXPECT_FALSE(menu.Contains(12));
    EXPECT_FALSE(menu.IsEnabled(12));
}

} // namespace
} // namespace kr::ui
