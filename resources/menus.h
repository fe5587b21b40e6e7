// The menu bars of the program as constant data: "MENUM" of the main window, "MENU0" to
// "MENU9" of the first-level views and "MENU_1" to "MENU_3" of the second-level views.
// Each is a list of top-level popups, left to right; the "Help" popup is always the last
// and right-aligned. Enabling and graying at run time belong to the window layer, which
// copies a template when it loads a menu.
#pragma once

#include "platform/resource_types.h"

#include <span>
#include <string_view>

namespace kr::res {

// The menu named name ("menum", "menu1", "menu_2", ...), compared case-insensitively;
// nullptr when there is none.
const ui::MenuTemplate* FindMenu(std::string_view name);

// The names of all menus as the resources spell them: "MENUM", "MENU0".."MENU9",
// "MENU_1".."MENU_3".
std::span<const std::string_view> MenuNames();

} // namespace kr::res
