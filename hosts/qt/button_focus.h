// The keyboard focus on the push buttons of the window shown. Tab and Shift+Tab walk the
// buttons in the order the window made them (and only them: the client view takes the focus
// from a click alone), Space presses the focused one. A newly shown window starts with the
// focus on its first button that takes input, and the focus frame is shown at once, as the
// keyboard is how a person reaches a button without the mouse.
//
// Enter presses no button: the buttons are neither default nor auto-default, so Enter goes on
// to the window, where data entry takes it to end a typed number.
#pragma once

#include <QPushButton>
#include <utility>
#include <vector>

class QWidget;

namespace kr::qt {

// The buttons of one window with their ids, in the order the window made them.
using ButtonList = std::vector<std::pair<int, QPushButton*>>;

// Chains the buttons' tab order in list order (Tab from the last goes to the first).
void ChainTabOrder(const ButtonList& buttons);

// The button that a newly shown window focuses: the one with keepId when it is there and
// takes input (the same window rebuilt keeps its focus), else the first that takes input;
// nullptr when none does.
QPushButton* ButtonToFocus(const ButtonList& buttons, int keepId);

// The id of the list's button that has the focus in its window, 0 when none has.
int FocusedButtonId(const ButtonList& buttons);

// Gives button the keyboard focus in its window (it must be visible, or Qt forgets the
// focus), with the focus frame shown as after a Tab.
void FocusWithFrame(QPushButton& button);

// Takes the focus from whichever of the buttons has it, stops showing the frame when one
// takes it, and hides the focus frame of `window` (its pictures then show none).
void DropButtonFocus(const ButtonList& buttons, QWidget& window);

} // namespace kr::qt
