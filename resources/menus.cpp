// Menu templates. Texts are exact, spaces kept: the captions of the "Number to Test"
// submenus line their numbers up in the old proportional system font (four spaces before
// a one-digit number, two before a two-digit one, one less before each popup's first), and
// the items "  8" and "  9" carry two leading spaces for the same reason.
//
// Command numbers: 12 About; 101..106 Draws to Test; 109..118, 1131, 1132, 1151, 1152,
// 1161, 1162 help dialogs; 301..304 Go Back; 401..404 Go Forward; 601..638 Number to Test.
#include "resources/menus.h"

#include "resources/name_match.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kr::res {
namespace {

using Item = ui::MenuTemplateItem;

Item Command(std::string text, int id) {
    return Item{std::move(text), id, {}, false, false};
}

Item Popup(std::string text, std::vector<Item> children) {
    return Item{std::move(text), 0, std::move(children), false, false};
}

// The "Help" popup at the right end of a menu bar, holding one item.
Item HelpPopup(std::string text, int id) {
    Item help = Popup("Help", {Command(std::move(text), id)});
    help.rightAligned = true;
    return help;
}

// "Number to Test": six submenus of one row of numbers each; the item of number n sends
// command 600 + n.
Item NumberToTestPopup() {
    struct Row {
        const char* caption;
        int first; // the row's first number
        int last;  // its last number
    };
    static constexpr std::array<Row, 6> kRows = {{
        {"   1    2    3    4    5    6    7", 1, 7},
        {"   8    9  10  11  12  13  14", 8, 14},
        {" 15  16  17  18  19  20  21", 15, 21},
        {" 22  23  24  25  26  27  28", 22, 28},
        {" 29  30  31  32  33  34  35", 29, 35},
        {" 36  37  38", 36, 38},
    }};
    // Item texts by number: 1..7 plain, 8 and 9 with two leading spaces, then the number.
    static constexpr std::array<const char*, 39> kItemTexts = {
        "",   "1",  "2",  "3",  "4",  "5",  "6",  "7",  "  8", "  9", "10", "11", "12",
        "13", "14", "15", "16", "17", "18", "19", "20", "21",  "22",  "23", "24", "25",
        "26", "27", "28", "29", "30", "31", "32", "33", "34",  "35",  "36", "37", "38"};

    std::vector<Item> rows;
    for (const Row& row : kRows) {
        std::vector<Item> items;
        for (int n = row.first; n <= row.last; ++n) {
            items.push_back(Command(kItemTexts[static_cast<std::size_t>(n)], 600 + n));
        }
        rows.push_back(Popup(row.caption, std::move(items)));
    }
    return Popup("Number to Test", std::move(rows));
}

Item DrawsToTestPopup() {
    return Popup("Draws to Test", {
                                      Command("Past 200 Draws", 101),
                                      Command("Past 100 Draws", 102),
                                      Command("Past   50 Draws", 103),
                                      Command("Past   25 Draws", 104),
                                      Command("Past   10 Draws", 105),
                                      Command("Since October 7, 1992", 106),
                                  });
}

// "Go Back" (base 300) and "Go Forward" (base 400): by 100, 200, 500 and 1000 draws.
Item StepPopup(std::string caption, int base) {
    return Popup(std::move(caption), {
                                         Command("  100 Draws", base + 1),
                                         Command("  200 Draws", base + 2),
                                         Command("  500 Draws", base + 3),
                                         Command("1000 Draws", base + 4),
                                     });
}

ui::MenuTemplate MainMenu() {
    Item about = Popup("About", {Command("About Kestrana 'Pick 5' Lottery Analyzer", 12)});
    // The help items are in the order of the main window's buttons, not of their commands.
    Item help = Popup("Help", {
                                  Command("Frequency Analyzer Help", 109),
                                  Command("Regression Analyzer Help", 110),
                                  Command("Conjunction Analyzer Help", 111),
                                  Command("'OVERDUE' Chart Help", 112),
                                  Command("Frequency Chart Help", 113),
                                  Command("'Patterns' Help", 114),
                                  Command("Skipping Habit Table Help", 117),
                                  Command("Archives and Trend Graph Help", 116),
                                  Command("Enter New or Change Old Data Help", 115),
                                  Command("Random Generator Help", 118),
                              });
    help.rightAligned = true;
    return {"MENUM", {std::move(about), std::move(help)}};
}

std::vector<ui::MenuTemplate> BuildMenus() {
    std::vector<ui::MenuTemplate> menus;
    menus.push_back(MainMenu());
    menus.push_back({"MENU0", {HelpPopup("Random Number Generator Help", 118)}});
    menus.push_back({"MENU1", {HelpPopup("Frequency Analyzer Help", 109)}});
    menus.push_back({"MENU2", {NumberToTestPopup(), HelpPopup("Regression Analyzer Help", 110)}});
    menus.push_back({"MENU3", {HelpPopup("Conjunction Analyzer Help", 111)}});
    menus.push_back({"MENU4", {HelpPopup("'OVERDUE' Chart Help", 112)}});
    menus.push_back({"MENU5",
                     {StepPopup("Go Back", 300), StepPopup("Go Forward", 400),
                      HelpPopup("Frequency Chart - Select Date Help", 1131)}});
    menus.push_back({"MENU6", {HelpPopup("Patterns Help", 114)}});
    menus.push_back({"MENU7", {HelpPopup("Entering New or Changing Old Data Help", 1151)}});
    menus.push_back({"MENU8",
                     {StepPopup("Go Back", 300), StepPopup("Go Forward", 400),
                      HelpPopup("Archives and Trend Graph - Select Date Help", 1161)}});
    menus.push_back(
        {"MENU9",
         {NumberToTestPopup(), DrawsToTestPopup(), HelpPopup("Skipping Habit Table Help", 117)}});
    menus.push_back({"MENU_1", {HelpPopup("Frequency Chart Help", 1132)}});
    menus.push_back({"MENU_2", {NumberToTestPopup(), HelpPopup("Trend Graph Help", 1162)}});
    menus.push_back({"MENU_3", {HelpPopup("Enter New or Change Old Data Help", 1152)}});
    return menus;
}

const std::vector<ui::MenuTemplate>& Menus() {
    // Built on first use and never changed afterwards.
    static const std::vector<ui::MenuTemplate> menus = BuildMenus();
    return menus;
}

constexpr std::array<std::string_view, 14> kMenuNames = {
    "MENUM", "MENU0", "MENU1", "MENU2", "MENU3",  "MENU4",  "MENU5",
    "MENU6", "MENU7", "MENU8", "MENU9", "MENU_1", "MENU_2", "MENU_3"};

} // namespace

const ui::MenuTemplate* FindMenu(std::string_view name) {
    for (const ui::MenuTemplate& menu : Menus()) {
        if (NamesMatch(menu.name, name)) {
            return &menu;
        }
    }
    return nullptr;
}

std::span<const std::string_view> MenuNames() {
    return kMenuNames;
}

} // namespace kr::res
