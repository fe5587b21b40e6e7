// The menu model: structure copied from a template, state kept once per command id.
#include "platform/menu.h"

#include <algorithm>

namespace kr::ui {

namespace {

// Copies a menu template into a tree of items and keeps the enabled, grayed and check states
// outside it, in two vectors indexed by command id. The constructor builds the tree first, since
// the vectors are sized from its largest id, and then fills in the states. Later queries and
// changes by id go through Contains, which guards the indexing.
MenuItem FromTemplate(const MenuTemplateItem& source) {
    MenuItem item;
    item.text = source.text;
    item.id = source.id;
    item.rightAligned = source.rightAligned;
    item.children.reserve(source.children.size());
    for (const MenuTemplateItem& child : source.children) {
        item.children.push_back(FromTemplate(child));
    }
    return item;
}

int MaxId(const std::vector<MenuItem>& items) {
    int result = 0;
    for (const MenuItem& item : items) {
        result = std::max({result, item.id, MaxId(item.children)});
    }
    return result;
}

void CollectGrayed(const std::vector<MenuTemplateItem>& items, std::vector<int>& out) {
    for (const MenuTemplateItem& item : items) {
        if (item.id > 0 && item.grayed) {
            out.push_back(item.id);
        }
        CollectGrayed(item.children, out);
    }
}

} // namespace

Menu::Menu(const MenuTemplate& source) : name_(source.name) {
    items_.reserve(source.items.size());
    for (const MenuTemplateItem& item : source.items) {
        items_.push_back(FromTemplate(item));
    }
    // One slot more than the largest id, so that id is itself a valid index: a largest id of 500
    // gives slots 0..500.
    state_.assign(static_cast<std::size_t>(std::max(kMaxCommand, MaxId(items_))) + 1,
                  State::Absent);
    checked_.assign(state_.size(), false);
    AddStates(items_);
    // One state per id: an id that appears grayed anywhere in the template starts grayed.
    std::vector<int> grayed;
    // This must follow AddStates, which sets every command id it meets to Enabled and would undo
    // the graying.
    CollectGrayed(source.items, grayed);
    for (int id : grayed) {
        state_[static_cast<std::size_t>(id)] = State::Grayed;
    }
}

Menu::Menu(const Menu& other)
    : name_(other.name_), items_(other.items_), state_(other.state_), checked_(other.checked_) {}

Menu& Menu::operator=(const Menu& other) {
    if (this != &other) {
        name_ = other.name_;
        items_ = other.items_;
        state_ = other.state_;
        checked_ = other.checked_;
        // Told last, so the listener reads the new menu; the listener already set here stays in
        // place.
        if (listener_) {
            listener_(0);
        }
    }
    return *this;
}

void Menu::AddStates(const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.id > 0) {
            state_[static_cast<std::size_t>(item.id)] = State::Enabled;
        }
        AddStates(item.children);
    }
}

// The sign test comes before the cast, which would turn -1 into a huge index. A default-built menu
// has no slots, so every id is refused.
bool Menu::Contains(int id) const {
    return id > 0 && static_cast<std::size_t>(id) < state_.size() &&
           state_[static_cast<std::size_t>(id)] != State::Absent;
}

bool Menu::IsEnabled(int id) const {
    return Contains(id) && state_[static_cast<std::size_t>(id)] == State::Enabled;
}

bool Menu::EnableItem(int id, bool enabled) {
    if (!Contains(id)) {
        return false;
    }
    State& state = state_[static_cast<std::size_t>(id)];
    const State wanted = enabled ? State::Enabled : State::Grayed;
    if (state != wanted) {
        state = wanted;
        if (listener_) {
            listener_(id);
        }
    }
    // True means the menu has the item, even when it was already in the wanted state.
    return true;
}

bool Menu::IsChecked(int id) const {
    return Contains(id) && checked_[static_cast<std::size_t>(id)];
}

bool Menu::CheckItem(int id, bool checked) {
    if (!Contains(id)) {
        return false;
    }
    // Only the mark is compared and stored, so a grayed item can be checked too.
    if (checked_[static_cast<std::size_t>(id)] != checked) {
        checked_[static_cast<std::size_t>(id)] = checked;
        if (listener_) {
            listener_(id);
        }
    }
    return true;
}

} // namespace kr::ui
