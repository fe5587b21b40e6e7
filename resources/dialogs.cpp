// Dialog templates. Each help dialog is a pop-up with caption, system menu and modal frame:
// left-aligned static texts (id -1) that wrap inside their rectangles and one "OK" button
// with id 1, which the host makes the default button. The About box adds a black frame, two
// centred texts (ids 102 and 103) and the program's icon "KR".
//
// Positions and sizes are dialog units: horizontally 1/4, vertically 1/8 of the dialog
// font's average character cell. Texts are exact, spaces and punctuation included
// ("About " ends with a space; "Ahead,8" in DIALOG_5A has no space after the comma).
#include "resources/dialogs.h"

#include "resources/name_match.h"

#include <array>
#include <string>
#include <vector>

namespace kr::res {
namespace {

using K = ui::ControlKind;

// A dialog row gives name, caption, left, top, width and height, then its controls; a control row
// gives kind, id, left, top, width, height and text, where the icon's text is a resource name.
// Each OK button is 40 units wide and centred: its left edge is (dialog width - 40) / 2, rounded
// down, so width 274 in DIALOG_2 gives 117 and width 191 in DIALOG_5A gives 75. After changing a
// width, work out that edge again. The button's top plus 18 must stay within the dialog height;
// DIALOG_7B uses it up exactly, 103 + 18 = 121.
const std::vector<ui::DialogTemplate>& Dialogs() {
    // Built on first use and never changed afterwards.
    static const std::vector<ui::DialogTemplate> dialogs = {
        {"ABOUT",
         "About ",
         86,
         14,
         147,
         145,
         {
             {K::BlackFrame, -1, 8, 8, 131, 106, ""},
             {K::CenteredText, 102, 10, 15, 127, 9, "Kestrana 'Pick 5' Lottery Analyzer"},
             {K::Icon, -1, 65, 40, 16, 16, "KR"},
             {K::CenteredText, 103, 23, 64, 100, 10, "for MS-Windows 3.0 and Up"},
             {K::DefPushButton, 1, 53, 121, 40, 18, "OK"},
         }},
        {"DIALOG_0",
         "Random Number Generator Help",
         79,
         14,
         163,
         61,
         {
             {K::StaticText, -1, 6, 3, 129, 9, "Generate a Set of 5 Random Numbers."},
             {K::StaticText, -1, 6, 16, 155, 18,
              "To generate New Set of Random Numbers click on 'Generate New Random Numbers' "
              "Button."},
             {K::DefPushButton, 1, 61, 38, 40, 18, "OK"},
         }},
        {"DIALOG_1",
         "Frequency Analyses Help",
         74,
         14,
         164,
         43,
         {
             {K::StaticText, -1, 6, 3, 157, 18,
              "Analyze how many Times Numbers were drawn during Indicated Number of Draws."},
             {K::DefPushButton, 1, 62, 22, 40, 18, "OK"},
         }},
        {"DIALOG_2",
         "Regression Analyses Help",
         22,
         14,
         274,
         151,
         {
             {K::StaticText, -1, 6, 3, 264, 9,
              "Analyze Frequency and Regression of Drawings for Indicated Number of Draws."},
             {K::StaticText, -1, 6, 16, 254, 18,
              "Colored Text show Regression Factor, Correlation Coefficient, and Frequency "
              "(Expected Frequency in Brackets) of Drawing for Indicated Number."},
             {K::StaticText, -1, 6, 35, 213, 9,
              "Each Color is attributed to a Particular Number of Tested Draws."},
             {K::StaticText, -1, 6, 45, 259, 18,
              "Positive Regression Factor means Increasing the Number Drawing Frequency in Tested "
              "Drawings, Negative means Decreasing."},
             {K::StaticText, -1, 6, 64, 265, 27,
              "Correlation Coefficient indicates how Closely the Line of Regression is Related to "
              "Actual Increasing or Decreasing of Drawing Frequency. In Brackets Correlation "
              "Coefficient shown in Percents. The Best Possible Correlation = 1 or -1 (100 %)."},
             {K::StaticText, -1, 6, 92, 244, 18,
              "Graphic Representation of Regression for Particular Set of Drawings is shown on "
              "Graph as a Colored Line. Vertical Lines show Actual Drawings."},
             {K::StaticText, -1, 6, 113, 250, 18,
              "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
              "'Number to Test' Menu."},
             {K::DefPushButton, 1, 117, 132, 40, 18, "OK"},
         }},
        {"DIALOG_3",
         "Conjunction Analyses Help",
         68,
         14,
         182,
         69,
         {
             {K::StaticText, -1, 6, 3, 177, 18,
              "Analyze how many Times Numbers were drawn with Particular Number during Indicated "
              "Number of Draws."},
             {K::StaticText, -1, 6, 25, 164, 24,
              "Select Number to test by Clicking the Left Mouse Button over the Number or Vertical "
              "Line on Graph for that Number."},
             {K::DefPushButton, 1, 71, 47, 40, 18, "OK"},
         }},
        {"DIALOG_4",
         "'OVERDUE' Chart Analyses Help",
         67,
         14,
         186,
         86,
         {
             {K::StaticText, -1, 6, 3, 172, 26,
              "Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near Future, "
              "if there is a Tendency for the Frequencies to become 'Equal'."},
             {K::StaticText, -1, 6, 35, 180, 28,
              "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn very Often "
              "Recently, and 10 meaning very 'COLD' Number, 'OVERDUE' for Drawing(?)."},
             {K::DefPushButton, 1, 73, 67, 40, 18, "OK"},
         }},
        {"DIALOG_5",
         "Frequency Chart Help",
         67,
         14,
         187,
         52,
         {
             {K::StaticText, -1, 6, 3, 175, 18,
              "Analyze Number of Times Numbers were drawn from Wednesday October 7, 1992 to "
              "Selected Date."},
             {K::StaticText, -1, 6, 24, 185, 9,
              "First select End-Date for the Chart, then View the Chart."},
             {K::DefPushButton, 1, 73, 34, 40, 18, "OK"},
         }},
        {"DIALOG_6",
         "'PATTERNS' Analyses Help",
         63,
         14,
         197,
         86,
         {
             {K::StaticText, -1, 6, 3, 173, 9, "Analyze 'Patterns' composed from Past 200 Draws."},
             {K::StaticText, -1, 6, 17, 189, 27,
              "Each Small Vertical Magenta Line represents one Draw of a Number. Numbers are each "
              "in One Row of Magenta Lines. Indicated Number is Highlighted with Yellow Color."},
             {K::StaticText, -1, 6, 49, 184, 18,
              "To change Indicated Number click the Left Mouse Button over the Row or Draw of "
              "Interest."},
             {K::DefPushButton, 1, 78, 67, 40, 18, "OK"},
         }},
        {"DIALOG_7",
         "Enter New or Change Old Data Help",
         95,
         14,
         132,
         74,
         {
             {K::StaticText, -1, 6, 3, 116, 18,
              "Entering Numbers of New Draw or Changing Number(s) of Old Data."},
             {K::StaticText, -1, 6, 25, 123, 27,
              "First Select Date for Input, then Enter New or Change Old Number(s), and Finally "
              "Save the Input."},
             {K::DefPushButton, 1, 46, 54, 40, 18, "OK"},
         }},
        {"DIALOG_8",
         "Archives and Trend Graph Help",
         86,
         14,
         149,
         63,
         {
             {K::StaticText, -1, 6, 3, 143, 18,
              "Analyze Frequency Trend Graph of Number Drawing from Selected Date."},
             {K::StaticText, -1, 6, 24, 140, 18,
              "First select Start-Date for Graph, then View the Graph."},
             {K::DefPushButton, 1, 54, 42, 40, 18, "OK"},
         }},
        {"DIALOG_9",
         "Skipping Habit Table Help",
         54,
         14,
         217,
         117,
         {
             {K::StaticText, -1, 6, 4, 205, 18,
              "Analyze Skipping Habit of Drawing of Particular Number during Indicated Number of "
              "Draws."},
             {K::StaticText, -1, 6, 27, 195, 9,
              "Select Number of Draws from 'Draws to Test' Pop-Up Menu."},
             {K::StaticText, -1, 6, 40, 71, 9, "Possible Selections:"},
             {K::StaticText, -1, 82, 40, 62, 9, "1. Past 200 Draws"},
             {K::StaticText, -1, 152, 40, 63, 9, "2. Past 100 Draws"},
             {K::StaticText, -1, 15, 52, 59, 9, "3. Past 50 Draws"},
             {K::StaticText, -1, 82, 52, 60, 9, "4. Past 25 Draws"},
             {K::StaticText, -1, 152, 52, 60, 9, "5. Past 10 Draws"},
             {K::StaticText, -1, 15, 64, 127, 9, "6. Since Wednesday October 7, 1992"},
             {K::StaticText, -1, 6, 77, 200, 18,
              "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
              "'Number to Test' Menu."},
             {K::DefPushButton, 1, 88, 96, 40, 18, "OK"},
         }},
        {"DIALOG_5A",
         "Frequency Chart - Select Date Help",
         65,
         14,
         191,
         149,
         {
             {K::StaticText, -1, 6, 3, 172, 18,
              "Analyze Number of Times Numbers were drawn from Wednesday October 7, 1992 to "
              "Selected Date."},
             {K::StaticText, -1, 6, 23, 118, 9, "First select End-Date for the Chart."},
             {K::StaticText, -1, 6, 35, 53, 9, "To select Date:"},
             {K::StaticText, -1, 12, 47, 169, 27,
              "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 "
              "Draws Back or Forward, or/and"},
             {K::StaticText, -1, 12, 73, 178, 36,
              "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 "
              "Draw Ahead,8 Draws Ahead, to First Entered Draw (Wednesday October 7, 1992), or to "
              "Last Entered Draw."},
             {K::StaticText, -1, 6, 115, 169, 18,
              "When Date is selected click on 'View Chart' Button to View the Chart."},
             {K::DefPushButton, 1, 75, 131, 40, 18, "OK"},
         }},
        {"DIALOG_5B",
         "Frequency Chart Help",
         67,
         14,
         181,
         42,
         {
             {K::StaticText, -1, 6, 3, 172, 18,
              "Analyze Number of Times Numbers were drawn from Wednesday October 7, 1992 to "
              "Selected Date."},
             {K::DefPushButton, 1, 70, 23, 40, 18, "OK"},
         }},
        {"DIALOG_7A",
         "Enter New or Change Old Data - Select Date Help",
         57,
         14,
         207,
         112,
         {
             {K::StaticText, -1, 6, 3, 198, 9,
              "Enter New or Change Old Number(s) (up to 200 Draws Back)."},
             {K::StaticText, -1, 6, 16, 102, 9, "First select Date for Changes."},
             {K::StaticText, -1, 17, 29, 58, 9, "To select Date:"},
             {K::StaticText, -1, 17, 42, 177, 27,
              "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 "
              "Draw Ahead, 8 Draws Ahead, or to Last Entered Draw."},
             {K::StaticText, -1, 6, 74, 192, 18,
              "When Date is selected click on 'Enter/Change Data' Button to do the Input."},
             {K::DefPushButton, 1, 83, 92, 40, 18, "OK"},
         }},
        {"DIALOG_7B",
         "Enter New or Change Old Data Help",
         19,
         14,
         280,
         121,
         {
             {K::StaticText, -1, 6, 3, 181, 9,
              "Enter New or Change Old Numbers for Selected Date."},
             {K::StaticText, -1, 6, 17, 250, 18,
              "New Numbers: to enter Number click Left Mouse Button over the Number. Selected "
              "Number will be inside Red Rectangle."},
             {K::StaticText, -1, 6, 38, 262, 27,
              "Old Numbers: to change Number First deselect Unwanted Number by clicking Left Mouse "
              "Button over the Number. Red Rectangle should disappear. Select New Number by "
              "Clicking Left Mouse Button over Desired Number."},
             {K::StaticText, -1, 6, 62, 260, 9, "Selected Number will be Inside a Red Rectangle."},
             {K::StaticText, -1, 6, 74, 265, 27,
              "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. "
              "Now, save New Input by Clicking 'Save New Data and Exit' (top) Button. To abandon "
              "Entering just Click 'Exit without Saving' Button."},
             {K::DefPushButton, 1, 120, 103, 40, 18, "OK"},
         }},
        {"DIALOG_8A",
         "Archives and Trend Graph - Select Date Help",
         65,
         14,
         190,
         151,
         {
             {K::StaticText, -1, 6, 3, 170, 18,
              "Analyze Frequency Trend of Numbers Drawing from Selected Date."},
             {K::StaticText, -1, 6, 27, 122, 9, "First select Start-Date for the Graph."},
             {K::StaticText, -1, 6, 39, 57, 9, "To select Date:"},
             {K::StaticText, -1, 10, 49, 165, 27,
              "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 "
              "Draws Back or Forward, or/and"},
             {K::StaticText, -1, 10, 74, 176, 36,
              "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 "
              "Draw Ahead, 8 Draws Ahead, to First Entered Draw (Wednesday October 7, 1992), or to "
              "the Last Entered Draw."},
             {K::StaticText, -1, 6, 112, 167, 18,
              "When Date is Selected click on 'View Graph' Button to View the Graph."},
             {K::DefPushButton, 1, 75, 130, 40, 18, "OK"},
         }},
        {"DIALOG_8B",
         "Trend Graph Help",
         76,
         14,
         169,
         102,
         {
             {K::StaticText, -1, 6, 3, 141, 17,
              "Graph shows Frequency Trend of Number Drawing between two Indicated Dates."},
             {K::StaticText, -1, 6, 25, 164, 27,
              "When Red Line goes Up, it means the Frequency of Drawing a Particular Number was "
              "Increasing, when it goes Down, Frequency was Decreasing."},
             {K::StaticText, -1, 6, 55, 128, 27,
              "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
              "'Number to Test' Menu."},
             {K::DefPushButton, 1, 64, 83, 40, 18, "OK"},
         }},
        // map 12 ABOUT
        // map 109 DIALOG_1
        // map 110 DIALOG_2
        // map 111 DIALOG_3
        // map 112 DIALOG_4
        // map 113 DIALOG_5
        // map 1131 DIALOG_5A
        // map 1132 DIALOG_5B
        // map 114 DIALOG_6
        // map 115 DIALOG_7
        // map 1151 DIALOG_7A
        // map 1152 DIALOG_7B
        // map 116 DIALOG_8
        // map 1161 DIALOG_8A
        // map 1162 DIALOG_8B
        // map 117 DIALOG_9
        // map 118 DIALOG_0
    };
    // The lookups below hand out pointers and spans into this one vector, so it must stay const
    // and keep its size: growing it would move the templates and leave earlier results dangling.
    // As a function-local static it lives until program exit, but a static object finished before
    // the first call here is destroyed after it, so the destructor of such an object must not use
    // a template.
    return dialogs;
}

// The numbers follow a scheme: 108 + n opens DIALOG_n for n from 1 to 9, and 118 opens DIALOG_0. A
// lettered dialog takes its parent's number times ten, plus 1 for A or 2 for B, so DIALOG_5 with
// 113 leads to 1131 for DIALOG_5A and 1132 for DIALOG_5B. The numbers must equal the item ids in
// menus.cpp and the names must exist in Dialogs(); the compiler checks neither. The "map" lines
// above are only comments, so a new command needs a row here and a larger array size, too.
constexpr std::array<DialogCommand, 17> kDialogCommands = {{
    {12, "ABOUT"},
    {109, "DIALOG_1"},
    {110, "DIALOG_2"},
    {111, "DIALOG_3"},
    {112, "DIALOG_4"},
    {113, "DIALOG_5"},
    {114, "DIALOG_6"},
    {115, "DIALOG_7"},
    {116, "DIALOG_8"},
    {117, "DIALOG_9"},
    {118, "DIALOG_0"},
    {1131, "DIALOG_5A"},
    {1132, "DIALOG_5B"},
    {1151, "DIALOG_7A"},
    {1152, "DIALOG_7B"},
    {1161, "DIALOG_8A"},
    {1162, "DIALOG_8B"},
}};

} // namespace

// Searches the table from the top and returns the first match, so names must stay unique without
// regard to case: a second "dialog_5" further down could not be reached. The result points into
// the shared table; the caller must not delete it and may keep it while the program runs.
// AnalyzerApplication installs this function as the desktop's dialog source, so its signature has
// to suit SetDialogSource as well.
const ui::DialogTemplate* FindDialog(std::string_view name) {
    // The loop variable has to be a reference. With a copy, the address returned below would
    // belong to a local object that is gone once the function returns.
    for (const ui::DialogTemplate& dialog : Dialogs()) {
        // NamesMatch compares the lengths first, so a name never matches a longer one that merely
        // starts with it: "DIALOG_5" has 8 characters and passes over "DIALOG_5A" with 9, wherever
        // the two stand in the table. "dialog_5a" does find "DIALOG_5A", because both sides are
        // raised to upper case character by character.
        if (NamesMatch(dialog.name, name)) {
            return &dialog;
        }
    }
    // An empty name ends up here too, since no template has one. An unknown name is reported only
    // by this null result, so callers have to test it before they use the template.
    return nullptr;
}

// The span is a view of the same vector that FindDialog searches, so an element's address here
// equals the pointer FindDialog returns for its name. The first call builds the table if no lookup
// has done so yet.
std::span<const ui::DialogTemplate> AllDialogs() {
    return Dialogs();
}

// Gives only the name; passing it to FindDialog gives the template. Test for null between the two
// steps, because building a string_view from a null character pointer is undefined behaviour. For
// example, 1131 yields "DIALOG_5A", and FindDialog then returns the template captioned "Frequency
// Chart - Select Date Help". The name is a string literal, so it stays valid for the whole run and
// must not be freed.
const char* DialogForCommand(int command) {
    for (const DialogCommand& entry : kDialogCommands) {
        // Only the whole number counts, so 1131 is not taken for its parent 113. The scan does not
        // rely on the rows being sorted, but a number entered twice would always give the first
        // row's dialog.
        if (entry.command == command) {
            return entry.dialog;
        }
    }
    // Reached by menu commands that open no dialog, such as 101 for "Past 200 Draws" or 601 for
    // number 1, and by 0, the id that menus.cpp gives its popups. A null result therefore also
    // tells a caller that the command belongs to something else.
    return nullptr;
}

// Exposes the rows that DialogForCommand searches, in ascending order of command, so a caller can
// go through all pairs, for instance to check that each name is known to FindDialog. Keep the rows
// sorted when adding one: the lookup does not need it, but the header promises this order.
std::span<const DialogCommand> DialogCommands() {
    // The array is a compile-time constant with static storage, so the span never dangles and,
    // unlike the templates, needs no building on first use.
    return kDialogCommands;
}

} // namespace kr::res
