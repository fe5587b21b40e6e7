// Modal dialogs. The host supplies a DialogRunner that shows a dialog built from a resource
// template and returns when the user has ended it; Desktop::RunDialog disables the windows
// underneath for that time. Dialogs here return nothing that anyone reads besides how they
// ended.
#pragma once

#include "platform/resource_types.h"

#include <optional>
#include <string>

namespace kr::ui {

class Window;

enum class DialogEnd {
    Ok = 1,       // the button with id 1
    Cancel = 2,   // Escape, the default cancel key
    CloseBox = 3, // the system menu's Close
    NotFound = 4, // no resource of the name asked for; nothing was shown
};

// A question answered with one line of text (a date typed, say): not a resource template,
// the host asks it in a widget of its own.
struct TextQuestion {
    std::string caption; // the dialog's title
    std::string prompt;  // the line above the field
    std::string initial; // the field's text when it opens
};

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Shows the dialog over parent and returns when it has ended.
    virtual DialogEnd Run(const DialogTemplate& dialog, Window& parent) = 0;
    // Asks the question over parent and returns the text the user confirmed, or nothing
    // when he cancelled. A runner that asks no questions cancels each at once.
    virtual std::optional<std::string> Ask(const TextQuestion& question, Window& parent) {
        (void)question;
        (void)parent;
        return std::nullopt;
    }
};

// One dialog asked for, as the desktop keeps it for tests and the headless driver.
struct DialogRecord {
    std::string name;               // resource name as asked for (or the template's name)
    std::string caption;            // the template's caption; empty when not found
    const Window* parent = nullptr; // identity only; the window may be gone since
    DialogEnd end = DialogEnd::NotFound;
};

} // namespace kr::ui
