// Resource tables: menus and dialog templates compiled into the program and looked up by
// name, as the old platform loaded them from the executable's resources. Texts are data;
// everything dispatches on the numbers.
#pragma once

#include <string>
#include <vector>

namespace kr::ui {

// One menu item: a command item (id > 0, no children) or a popup (id 0, children).
// A separator is a command item with id 0 and no text.
struct MenuTemplateItem {
    std::string text;
    int id = 0;
    std::vector<MenuTemplateItem> children;
    bool rightAligned = false; // a top-level popup placed at the right end of the bar
    bool grayed = false;       // initial state
};

struct MenuTemplate {
    std::string name; // resource name, e.g. "MENUM"; looked up case-insensitively
    std::vector<MenuTemplateItem> items; // the menu bar's popups, left to right
};

enum class ControlKind {
    StaticText,   // left-aligned text that wraps inside its rectangle
    CenteredText, // centred text that wraps inside its rectangle
    PushButton,   // push button; id 1 is "OK"
    DefPushButton,
    Icon,       // text names the icon resource
    BlackFrame, // outline only
};

// Positions and sizes in dialog units (horizontal: 1/4 of the font's average character
// width; vertical: 1/8 of its height).
struct DialogControl {
    ControlKind kind = ControlKind::StaticText;
    int id = -1;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string text;
};

struct DialogTemplate {
    std::string name;    // resource name, e.g. "DIALOG_2"
    std::string caption; // exact, spaces kept ("About " ends with one)
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<DialogControl> controls; // in creation order
};

} // namespace kr::ui
