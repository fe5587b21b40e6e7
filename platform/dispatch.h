// Message dispatch by table. Each window class owns a static table of {message kind,
// number range, handler} and links it to its base class's table; Lookup walks the chain
// from the most derived table to the base, so a derived class's entries take precedence and
// everything else is inherited. A missing entry means "not handled".
//
// Handlers are plain functions that receive the window that got the message. The Bind<>
// helpers turn a member function of a window class into such a handler; the downcast they
// do is sound because a class's entries are only ever found through the Table() of that
// class or of a class derived from it.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

namespace kr::ui {

class Window;

enum class MessageKind : std::uint8_t {
    Command,     // push buttons, menu items and internal commands, all by number
    LButtonDown, // left button pressed at a client position
    Destroy,     // the window is being destroyed (sent before the windows it owns go)
};

struct Message {
    MessageKind kind = MessageKind::Command;
    int number = 0; // the command number; 0 for the other kinds
    int x = 0;      // client coordinates of LButtonDown; 0 otherwise
    int y = 0;
};

using Handler = void (*)(Window& window, const Message& message);

// Matches messages of one kind whose number lies in [first, last]. For LButtonDown and
// Destroy the number is ignored.
struct DispatchEntry {
    MessageKind kind = MessageKind::Command;
    int first = 0;
    int last = 0;
    Handler handler = nullptr;
};

struct DispatchTable {
    const DispatchTable* base = nullptr; // the base class's table; nullptr ends the chain
    std::span<const DispatchEntry> entries;
};

// The first matching entry, searching table's own entries in order and then its bases;
// nullptr when none matches.
const DispatchEntry* Lookup(const DispatchTable& table, const Message& message);

namespace detail {

template <class T> struct MemberOf;
template <class C> struct MemberOf<void (C::*)()> { using type = C; };
template <class C> struct MemberOf<void (C::*)(const Message&)> { using type = C; };

template <auto Fn> void Thunk(Window& window, const Message& message) {
    using C = typename MemberOf<decltype(Fn)>::type;
    static_assert(std::is_base_of_v<Window, C>, "handlers are members of window classes");
    C& self = static_cast<C&>(window);
    if constexpr (std::is_invocable_v<decltype(Fn), C&, const Message&>) {
        (self.*Fn)(message);
    } else {
        (self.*Fn)();
    }
}

} // namespace detail

// Entries bound to a member function `void C::F()` or `void C::F(const Message&)`.
template <auto Fn> constexpr DispatchEntry OnCommand(int id) {
    return {MessageKind::Command, id, id, &detail::Thunk<Fn>};
}
template <auto Fn> constexpr DispatchEntry OnCommandRange(int first, int last) {
    return {MessageKind::Command, first, last, &detail::Thunk<Fn>};
}
template <auto Fn> constexpr DispatchEntry OnLButtonDown() {
    return {MessageKind::LButtonDown, 0, 0, &detail::Thunk<Fn>};
}
template <auto Fn> constexpr DispatchEntry OnDestroy() {
    return {MessageKind::Destroy, 0, 0, &detail::Thunk<Fn>};
}

} // namespace kr::ui
