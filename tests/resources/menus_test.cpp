// Menu templates: names, popup order, item texts and command numbers.
#include "resources/dialogs.h"
#include "resources/menus.h"

#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kr::res {
namespace {

using ui::MenuTemplate;
using ui::MenuTemplateItem;

// Compares the menu templates with literal names, popup orders, item texts and command numbers,
// and matches their commands with the dialog map. A menu is a tree: its items are the popups,
// their children are commands or submenus, and an entry without children counts as a command.
// Tests fetch a menu through Menu, then pick one popup with FindPopup or flatten the tree with
// Commands. Menu answers an unknown name with a recorded failure and an empty template, so the
// tests assert sizes or pointers before they index.
const MenuTemplate& Menu(std::string_view name) {
    const MenuTemplate* menu = FindMenu(name);
    if (menu == nullptr) {
        ADD_FAILURE() << "no menu " << name;
        // Static, so that the returned reference stays valid after the call.
        static const MenuTemplate kEmpty;
        return kEmpty;
    }
    return *menu;
}

// Takes the top level alone, in stored order, so comparing the result checks the number, the texts
// and the left to right order of the popups at once.
std::vector<std::string> PopupTexts(const MenuTemplate& menu) {
    std::vector<std::string> texts;
    for (const MenuTemplateItem& popup : menu.items) {
        texts.push_back(popup.text);
    }
    return texts;
}

// Matches the text exactly, case and spaces included, and returns the first hit or null. The
// pointer leads into menu and is valid as long as that template is.
const MenuTemplateItem* FindPopup(const MenuTemplate& menu, std::string_view text) {
    for (const MenuTemplateItem& popup : menu.items) {
        if (popup.text == text) {
            return &popup;
        }
    }
    return nullptr;
}

// Every command item below item, depth first, in menu order.
void CollectCommands(const MenuTemplateItem& item, std::vector<const MenuTemplateItem*>& out) {
    // An entry without children is taken as a command. A popup left empty by mistake would
    // therefore be collected too, and the id and children checks over all menus would report it.
    if (item.children.empty()) {
        out.push_back(&item);
        return;
    }
    // Recursion is needed because the depth varies: the Help items sit directly in their popup,
    // while those of "Number to Test" sit one submenu further down.
    for (const MenuTemplateItem& child : item.children) {
        CollectCommands(child, out);
    }
}

std::vector<const MenuTemplateItem*> Commands(const MenuTemplate& menu) {
    std::vector<const MenuTemplateItem*> out;
    for (const MenuTemplateItem& popup : menu.items) {
        CollectCommands(popup, out);
    }
    return out;
}

TEST(MenuNames, EveryNameTheProgramAsksForResolvesToItsOwnMenu) {
    const std::vector<std::string> asked = {"menum", "menu0",  "menu1",  "menu2", "menu3",
                                            "menu4", "menu5",  "menu6",  "menu7", "menu8",
                                            "menu9", "menu_1", "menu_2", "menu_3"};
    std::set<const MenuTemplate*> seen;
    for (const std::string& name : asked) {
        const MenuTemplate* menu = FindMenu(name);
        ASSERT_NE(menu, nullptr) << name;
        // The set holds addresses, so two names that resolve to the same template fail even if
        // their contents look right.
        EXPECT_TRUE(seen.insert(menu).second) << name << " shares a template";
        std::string upper = name;
        for (char& c : upper) {
            // toupper is undefined for negative values other than EOF, and a plain char may be
            // negative, hence the cast to unsigned char first.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // Templates store their names in upper case, whatever spelling was asked for.
        EXPECT_EQ(menu->name, upper);
        EXPECT_EQ(FindMenu(upper), menu);
    }
    ASSERT_EQ(MenuNames().size(), asked.size());
    for (std::string_view name : MenuNames()) {
        const MenuTemplate* menu = FindMenu(name);
        ASSERT_NE(menu, nullptr) << name;
        // MenuNames must give the stored upper-case spelling. A test further down relies on this
        // when it compares a name with "MENU9".
        EXPECT_EQ(menu->name, name);
    }
}

TEST(MenuNames, MixedCaseMatchesAndNearMissesDoNot) {
    EXPECT_EQ(FindMenu("Menu_2"), FindMenu("MENU_2"));
    EXPECT_EQ(FindMenu("MeNuM"), FindMenu("menum"));
    // Prefixes, unused suffixes, spaces at either end and other separators must all miss, as must
    // the name of a dialog.
    for (std::string_view name : {"", "menu", "menu10", "menu_4", "menu_0", "menum ", " menum",
                                  "menu-1", "menu 1", "DIALOG_1"}) {
        EXPECT_EQ(FindMenu(name), nullptr) << '"' << name << '"';
    }
    // The length of 6 takes in the null character after "menu2". A lookup that stopped at the null
    // as C strings do would wrongly find the menu.
    EXPECT_EQ(FindMenu(std::string_view("menu2\0", 6)), nullptr);
}

TEST(MainMenu, AboutPopupThenRightAlignedHelpWithTenItemsInButtonOrder) {
    const MenuTemplate& menu = Menu("menum");
    // Fixes the popup count at two before items[0] and items[1] are read below.
    ASSERT_EQ(PopupTexts(menu), (std::vector<std::string>{"About", "Help"}));

    const MenuTemplateItem& about = menu.items[0];
    EXPECT_FALSE(about.rightAligned);
    EXPECT_EQ(about.id, 0);
    ASSERT_EQ(about.children.size(), 1u);
    EXPECT_EQ(about.children[0].text, "About Kestrana 'Pick 5' Lottery Analyzer");
    EXPECT_EQ(about.children[0].id, 12);

    const MenuTemplateItem& help = menu.items[1];
    EXPECT_TRUE(help.rightAligned);
    // The order is part of the check: 117, 116 and 115 stand in falling order between 114 and 118,
    // so sorting the items by command would fail.
    const std::vector<std::pair<int, std::string>> expected = {
        {109, "Frequency Analyzer Help"},
        {110, "Regression Analyzer Help"},
        {111, "Conjunction Analyzer Help"},
        {112, "'OVERDUE' Chart Help"},
        {113, "Frequency Chart Help"},
        {114, "'Patterns' Help"},
        {117, "Skipping Habit Table Help"},
        {116, "Archives and Trend Graph Help"},
        {115, "Enter New or Change Old Data Help"},
        {118, "Random Generator Help"},
    };
    ASSERT_EQ(help.children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(help.children[i].id, expected[i].first) << i;
        EXPECT_EQ(help.children[i].text, expected[i].second) << i;
        EXPECT_TRUE(help.children[i].children.empty());
        EXPECT_FALSE(help.children[i].grayed);
    }
}

// Each view menu: its popups left to right and the one item of its Help popup.
struct ViewMenuCase {
    const char* name;
    // Help stands last in each row, and the test takes the menu's last popup as the Help popup.
    std::vector<std::string> popups;
    int helpId;
    const char* helpText;
};

TEST(ViewMenus, PopupsLeftToRightAndTheSingleHelpItem) {
    // The wording here may differ from the main menu for the same command: 114 is "Patterns Help"
    // here and "'Patterns' Help" there, and 118 has the word "Number" here alone.
    const std::vector<ViewMenuCase> cases = {
        {"menu1", {"Help"}, 109, "Frequency Analyzer Help"},
        {"menu2", {"Number to Test", "Help"}, 110, "Regression Analyzer Help"},
        {"menu3", {"Help"}, 111, "Conjunction Analyzer Help"},
        {"menu4", {"Help"}, 112, "'OVERDUE' Chart Help"},
        {"menu5", {"Go Back", "Go Forward", "Help"}, 1131, "Frequency Chart - Select Date Help"},
        {"menu6", {"Help"}, 114, "Patterns Help"},
        {"menu7", {"Help"}, 1151, "Entering New or Changing Old Data Help"},
        {"menu8",
         {"Go Back", "Go Forward", "Help"},
         1161,
         "Archives and Trend Graph - Select Date Help"},
        {"menu9", {"Number to Test", "Draws to Test", "Help"}, 117, "Skipping Habit Table Help"},
        {"menu0", {"Help"}, 118, "Random Number Generator Help"},
        {"menu_1", {"Help"}, 1132, "Frequency Chart Help"},
        {"menu_2", {"Number to Test", "Help"}, 1162, "Trend Graph Help"},
        {"menu_3", {"Help"}, 1152, "Enter New or Change Old Data Help"},
    };
    for (const ViewMenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuTemplate& menu = Menu(c.name);
        ASSERT_EQ(PopupTexts(menu), c.popups);
        // Calling back() is valid because the popup list has just matched a list that is not
        // empty.
        const MenuTemplateItem& help = menu.items.back();
        EXPECT_TRUE(help.rightAligned);
        ASSERT_EQ(help.children.size(), 1u);
        EXPECT_EQ(help.children[0].id, c.helpId);
        EXPECT_EQ(help.children[0].text, c.helpText);
        // Stops before the last popup, so Help is the one entry that is right aligned.
        for (std::size_t i = 0; i + 1 < menu.items.size(); ++i) {
            EXPECT_FALSE(menu.items[i].rightAligned) << menu.items[i].text;
        }
    }
}

TEST(AllMenus, PopupsCarryNoIdCommandsCarryAUniqueIdAndNothingStartsGrayed) {
    for (std::string_view name : MenuNames()) {
        SCOPED_TRACE(std::string(name));
        const MenuTemplate& menu = Menu(name);
        ASSERT_FALSE(menu.items.empty());
        // A new set for each menu, since an id has to be unique within its menu only. The same
        // command may appear in several menus, as 601..638 do in three of them.
        std::set<int> ids;
        for (const MenuTemplateItem& popup : menu.items) {
            EXPECT_EQ(popup.id, 0) << popup.text;
            EXPECT_FALSE(popup.children.empty()) << popup.text;
        }
        for (const MenuTemplateItem* item : Commands(menu)) {
            EXPECT_GT(item->id, 0) << item->text;
            EXPECT_FALSE(item->text.empty());
            EXPECT_FALSE(item->grayed) << item->text;
            EXPECT_FALSE(item->rightAligned) << item->text;
            EXPECT_TRUE(ids.insert(item->id).second) << "duplicate id " << item->id;
        }
    }
}

// The six submenus of "Number to Test": caption, then the items' texts; the item of number
// n sends 600 + n.
struct NumberRow {
    const char* caption;
    std::vector<std::string> items;
    // The item at position i sends 600 + firstNumber + i, so a row needs no list of ids.
    int firstNumber;
};

// Five rows of seven numbers and one of three make 38. The spaces in captions and items are part
// of the expected text, for example "  8" beside "10".
const std::vector<NumberRow>& NumberRows() {
    static const std::vector<NumberRow> rows = {
        {"   1    2    3    4    5    6    7", {"1", "2", "3", "4", "5", "6", "7"}, 1},
        {"   8    9  10  11  12  13  14", {"  8", "  9", "10", "11", "12", "13", "14"}, 8},
        {" 15  16  17  18  19  20  21", {"15", "16", "17", "18", "19", "20", "21"}, 15},
        {" 22  23  24  25  26  27  28", {"22", "23", "24", "25", "26", "27", "28"}, 22},
        {" 29  30  31  32  33  34  35", {"29", "30", "31", "32", "33", "34", "35"}, 29},
        {" 36  37  38", {"36", "37", "38"}, 36},
    };
    return rows;
}

TEST(NumberToTest, SixSubmenusWithExactCaptionsItemsAndCommandsInEachMenuThatHasIt) {
    for (const char* name : {"menu2", "menu9", "menu_2"}) {
        SCOPED_TRACE(name);
        const MenuTemplateItem* popup = FindPopup(Menu(name), "Number to Test");
        ASSERT_NE(popup, nullptr);
        // The loop below indexes the submenus by row, so a differing count must stop the test
        // here.
        ASSERT_EQ(popup->children.size(), NumberRows().size());
        for (std::size_t r = 0; r < NumberRows().size(); ++r) {
            const NumberRow& row = NumberRows()[r];
            const MenuTemplateItem& sub = popup->children[r];
            EXPECT_EQ(sub.text, row.caption) << "row " << r;
            // A submenu caption opens a further list and sends no command, so its id stays 0 like
            // that of a popup.
            EXPECT_EQ(sub.id, 0);
            ASSERT_EQ(sub.children.size(), row.items.size()) << row.caption;
            for (std::size_t i = 0; i < row.items.size(); ++i) {
                EXPECT_EQ(sub.children[i].text, row.items[i]) << row.caption;
                // In the row that starts at 15, the item at position 3 reads "18" and sends 600 +
                // 15 + 3 = 618.
                EXPECT_EQ(sub.children[i].id, 600 + row.firstNumber + static_cast<int>(i))
                    << row.caption;
                EXPECT_TRUE(sub.children[i].children.empty());
            }
        }
    }
}

// Looks at menu_2 alone; the test above holds all three menus to the same rows.
TEST(NumberToTest, CommandsCoverEveryNumberOnceAndItemTextIsTheNumber) {
    const MenuTemplateItem* popup = FindPopup(Menu("menu_2"), "Number to Test");
    ASSERT_NE(popup, nullptr);
    std::vector<const MenuTemplateItem*> items;
    CollectCommands(*popup, items);
    ASSERT_EQ(items.size(), 38u);
    for (int n = 1; n <= 38; ++n) {
        // Depth-first order lets the numbers run on across the submenus, so number n is at index n
        // - 1. Number 8 is at index 7, the first item of the second submenu, and sends 608.
        const MenuTemplateItem& item = *items[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(item.id, 600 + n);
        // Leading spaces only pad the text; what remains is the number itself.
        const std::size_t digits = item.text.find_first_not_of(' ');
        // A text of nothing but spaces would give npos, and substr would then throw instead of
        // reporting a plain failure.
        ASSERT_NE(digits, std::string::npos);
        EXPECT_EQ(item.text.substr(digits), std::to_string(n));
    }
}

TEST(DrawsToTest, OnlyTheSkippingHabitMenuHasItWithSixSpans) {
    const MenuTemplateItem* popup = FindPopup(Menu("menu9"), "Draws to Test");
    ASSERT_NE(popup, nullptr);
    // The ids run from 101 to 106 in menu order. The extra spaces before 50, 25 and 10 belong to
    // the texts and are compared too.
    const std::vector<std::pair<int, std::string>> expected = {
        {101, "Past 200 Draws"},  {102, "Past 100 Draws"},  {103, "Past   50 Draws"},
        {104, "Past   25 Draws"}, {105, "Past   10 Draws"}, {106, "Since October 7, 1992"},
    };
    ASSERT_EQ(popup->children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(popup->children[i].id, expected[i].first);
        EXPECT_EQ(popup->children[i].text, expected[i].second);
    }
    for (std::string_view name : MenuNames()) {
        // Compared in upper case because MenuNames gives the stored names. A lower-case "menu9"
        // would match nothing, and the one menu that has the popup would then fail.
        if (name != "MENU9") {
            EXPECT_EQ(FindPopup(Menu(name), "Draws to Test"), nullptr) << name;
        }
    }
}

TEST(DateMenus, GoBackAndGoForwardStepBy100To1000Draws) {
    struct Step {
        const char* popup;
        // One below the first command: the four items send 301..304 for "Go Back" and 401..404 for
        // "Go Forward", the same in both menus.
        int base;
    };
    const std::vector<std::string> texts = {"  100 Draws", "  200 Draws", "  500 Draws",
                                            "1000 Draws"};
    for (const char* name : {"menu5", "menu8"}) {
        for (const Step& step : {Step{"Go Back", 300}, Step{"Go Forward", 400}}) {
            SCOPED_TRACE(std::string(name) + " " + step.popup);
            const MenuTemplateItem* popup = FindPopup(Menu(name), step.popup);
            ASSERT_NE(popup, nullptr);
            ASSERT_EQ(popup->children.size(), texts.size());
            for (std::size_t i = 0; i < texts.size(); ++i) {
                EXPECT_EQ(popup->children[i].text, texts[i]);
                // Position 2, "  500 Draws", sends 300 + 1 + 2 = 303 under "Go Back" and 403 under
                // "Go Forward".
                EXPECT_EQ(popup->children[i].id, step.base + 1 + static_cast<int>(i));
            }
        }
    }
}

TEST(AllMenus, EveryHelpItemOpensADialogAndEveryDialogCommandHasAMenuItem) {
    std::map<int, int> menuItemsPerCommand;
    for (std::string_view name : MenuNames()) {
        for (const MenuTemplateItem* item : Commands(Menu(name))) {
            // Sorts commands by number: 12, 109..118 and those above 1000 must open a dialog. The
            // spans 101..106, the steps from 301 and 401 and the numbers 601..638 fall outside and
            // must not open one.
            const bool helpOrAbout =
                item->id == 12 || (item->id >= 109 && item->id <= 118) || item->id > 1000;
            if (helpOrAbout) {
                EXPECT_NE(DialogForCommand(item->id), nullptr) << name << " " << item->text;
                ++menuItemsPerCommand[item->id];
            } else {
                EXPECT_EQ(DialogForCommand(item->id), nullptr) << name << " " << item->text;
            }
        }
    }
    for (const DialogCommand& entry : DialogCommands()) {
        // Reading an absent key through operator[] gives 0, so a dialog command that no menu
        // offers fails here.
        EXPECT_GE(menuItemsPerCommand[entry.command], 1) << entry.command;
    }
    // 109..112, 114, 117 and 118 are offered by the main menu and by one view menu each.
    for (int command : {109, 110, 111, 112, 114, 117, 118}) {
        EXPECT_EQ(menuItemsPerCommand[command], 2) << command;
    }
    // The main menu alone offers 12, 113, 115 and 116, and each four-digit command belongs to a
    // single view menu. A second item for one of these fails as surely as a lost one.
    for (int command : {12, 113, 115, 116, 1131, 1132, 1151, 1152, 1161, 1162}) {
        EXPECT_EQ(menuItemsPerCommand[command], 1) << command;
    }
}

} // namespace
} // namespace kr::res
