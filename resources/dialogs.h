// The dialog templates of the program: the About box and the sixteen help dialogs, with
// their captions, placements and controls in dialog units, and the map from each help or
// About menu command to the dialog it shows. The tables are constant program data; running
// a dialog is the window layer's business.
#pragma once

#include "platform/resource_types.h"

#include <span>
#include <string_view>

namespace kr::res {

// The template named name ("ABOUT", "DIALOG_5A", ...), compared case-insensitively;
// nullptr when there is none.
const ui::DialogTemplate* FindDialog(std::string_view name);

// Every dialog template, "ABOUT" first, then DIALOG_0..DIALOG_9 and the lettered ones.
std::span<const ui::DialogTemplate> AllDialogs();

// The dialog resource shown by menu command command (12 -> "ABOUT", 109 -> "DIALOG_1", ...,
// 1162 -> "DIALOG_8B"); nullptr for any other command.
const char* DialogForCommand(int command);

// One row of the command -> dialog map.
struct DialogCommand {
    int command;
    const char* dialog;
};

// The whole command -> dialog map, in the order of the help commands' numbers.
std::span<const DialogCommand> DialogCommands();

} // namespace kr::res
