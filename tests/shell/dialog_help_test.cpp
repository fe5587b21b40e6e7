// F1 in a dialog: the help of the view behind it, except in that help itself and over the
// main window, which has no single help.
#include "core/commands.h"
#include "hosts/headless/headless_program.h"
#include "platform/dialog_layout.h"
#include "resources/dialogs.h"
#include "shell/view_navigation.h"

#include <gtest/gtest.h>
#include <string>

namespace kr {
namespace {

TEST(DialogHelp, ADialogGetsTheHelpOfTheViewBehindItButNotItsOwnAgain) {
    HeadlessProgram program;
    ui::Window& main = *program.Top();
    const std::string question(ui::Desktop::kTextQuestionName);
    for (const std::string& dialog :
         {std::string(ui::kMessageDialogName), question, std::string("ABOUT")}) {
        EXPECT_EQ(HelpCommandInDialog(main, dialog), 0) << dialog;
    }
    struct Case {
        const char* view;
        int opening;
        int help; // the menu's help item of that view
    };
    const Case cases[] = {
        {"Frequency Analyzer", idFrequencyAnalyses, cmHelpFrequencyAnalyzer},
        {"trend date", idArchives, cmHelpTrendDate},
        {"Random Generator", idRandomGenerator, cmHelpRandomGenerator},
    };
    for (const Case& c : cases) {
        HeadlessProgram on;
        ASSERT_TRUE(on.PressButton(c.opening)) << c.view;
        ui::Window& view = *on.Top();
        ASSERT_EQ(HelpCommandOf(view), c.help) << c.view;
        const std::string own = res::DialogForCommand(c.help);
        for (const std::string& dialog : {std::string(ui::kMessageDialogName), question}) {
            EXPECT_EQ(HelpCommandInDialog(view, dialog), c.help) << c.view << " " << dialog;
        }
        EXPECT_EQ(HelpCommandInDialog(view, own), 0) << c.view;
    }
}

} // namespace
} // namespace kr
