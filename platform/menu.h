// The model of one window's menu bar, built by value from a MenuTemplate. It holds the
// structure (popups, nested submenus, command items, separators), the enabled/grayed state
// of every command item and whether it carries a check mark, each stored once by command id. Hosts draw the bar from this
// model and never keep a state of their own; a listener hears of every change.
#pragma once

#include "core/commands.h"
#include "platform/resource_types.h"

#include <functional>
#include <string>
#include <vector>

namespace kr::ui {

struct MenuItem {
    std::string text;
    int id = 0;                     // command number; 0 for popups and separators
    std::vector<MenuItem> children; // the items of a popup, in order
    bool rightAligned = false;      // a top-level popup placed at the right end of the bar

    bool IsPopup() const { return id == 0 && !text.empty(); }
    bool IsSeparator() const { return id == 0 && text.empty(); }
};

class Menu {
public:
    // Called with the command id whose state changed, or 0 when the whole menu was replaced.
    using Listener = std::function<void(int id)>;

    Menu() = default;
    explicit Menu(const MenuTemplate& source);

    // Copies take the structure and the states, never the listener: a listener belongs to the
    // menu of one window.
    Menu(const Menu& other);
    Menu& operator=(const Menu& other);

    const std::string& Name() const { return name_; }
    const std::vector<MenuItem>& Items() const { return items_; } // the bar, left to right
    bool Empty() const { return items_.empty(); }

    // Whether some command item of the menu carries id.
    bool Contains(int id) const;
    // True only for a command item of this menu that is not grayed.
    bool IsEnabled(int id) const;
    // Enables or grays every item carrying id. Returns false, changing nothing, when the menu
    // has no such item. The listener is told only when the state actually changes.
    bool EnableItem(int id, bool enabled);

    // Whether the command item id carries a check mark (false for an id the menu lacks).
    bool IsChecked(int id) const;
    // Puts or takes away the check mark of every item carrying id; the command and its
    // enabled state are untouched. Returns false, changing nothing, when the menu has no such
    // item. The listener is told only when the mark actually changes.
    bool CheckItem(int id, bool checked);

    void SetListener(Listener listener) { listener_ = std::move(listener); }

private:
    enum class State : unsigned char { Absent, Enabled, Grayed };
    void AddStates(const std::vector<MenuItem>& items);

    std::string name_;
    std::vector<MenuItem> items_;
    std::vector<State> state_;  // indexed by command id
    std::vector<bool> checked_; // indexed by command id, as state_
    Listener listener_;
};

} // namespace kr::ui
