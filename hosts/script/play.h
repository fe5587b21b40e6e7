// Playing a step script (step_script.h) into a running program. Play walks the steps in order
// and hands each to a Target, the host's side of the language: the headless driver
// (hosts/headless/headless_target.h) and the Qt host window (hosts/qt/screenshot.h) each
// implement one, and the monkey plays its random events through the same call. What a step
// does is decided here once, and so is every error a step can give: the same script fails
// the same way, with the same words, in every host.
#pragma once

#include "core/status.h"
#include "hosts/script/step_script.h"
#include "platform/dialog.h"
#include "platform/surface.h"

namespace kr::script {

// What a host does for each kind of step. Input goes to the top window as a person's input
// would (the id, or the client point); input that no window takes is ignored, as the program
// ignores it, and is no error. Once the program has ended every call does nothing and
// Picture returns nullptr.
class Target {
public:
    virtual ~Target() = default;

    virtual void PressButton(int id) = 0;                 // button ID
    virtual void ChooseMenu(int id) = 0;                  // menu ID
    virtual void Click(int x, int y) = 0;                 // click X Y
    virtual void Send(int id) = 0;                        // send ID
    virtual void Paint() = 0;                             // paint
    virtual void Uncover() = 0;                           // uncover
    virtual void AnswerNextDialog(ui::DialogEnd end) = 0; // dialog ok|cancel|close
    virtual void DumpState() = 0;                         // dump state
    virtual void DumpDraw() = 0;                          // dump draw
    virtual void Hover(int x, int y) = 0;                 // hover X Y
    // The surface a png step writes: the top window's client surface as the host shows it
    // now; nullptr when no window is open.
    virtual const gfx::Surface* Picture() = 0;
};

// Carries out one step of script on target. Only a png step can fail: "line N: cannot write
// PATH: WHY", PATH escaped as in messages, WHY "no window is open" or the reason the surface
// could not be written (Surface::WritePng).
Status PlayStep(const Script& script, const Step& step, Target& target);

// Carries out every step in order and stops at the first that fails: its failure is the
// result.
Status Play(const Script& script, Target& target);

} // namespace kr::script
