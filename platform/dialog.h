// Modal dialogs. The host supplies a DialogRunner that shows a dialog built from a resource
// template and returns when the user has ended it; Desktop::RunDialog disables the windows
// underneath for that time. Dialogs here return nothing that anyone reads besides how they
// ended.
#pragma once

#include "platform/resource_types.h"

#include <string>

namespace kr::ui {

class Window;

enum class DialogEnd {
    Ok = 1,       // the button with id 1
    Cancel = 2,   // Escape, the default cancel key
    CloseBox = 3, // the system menu's Close
    NotFound = 4, // no resource of the name asked for; nothing was shown
};

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Shows the dialog over parent and returns when it has ended.
    virtual DialogEnd Run(const DialogTemplate& dialog, Window& parent) = 0;
};

// One dialog asked for, as the desktop keeps it for tests and the headless driver.
struct DialogRecord {
    std::string name;               // resource name as asked for (or the template's name)
    std::string caption;            // the template's caption; empty when not found
    const Window* parent = nullptr; // identity only; the window may be gone since
    DialogEnd end = DialogEnd::NotFound;
};

} // namespace kr::ui
