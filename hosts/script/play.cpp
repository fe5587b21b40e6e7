/*
 * Carries a parsed script out on a Target. Play walks the steps and passes each to PlayStep, which
 * picks the matching call on the target by the step's kind; a failed step ends the walk, so the
 * steps after it are not carried out. The png step goes further than a call: it fetches the
 * picture and writes it here.
 */
#include "hosts/script/play.h"

#include "core/message_text.h"

#include <string>

namespace kr::script {

Status PlayStep(const Script& script, const Step& step, Target& target) {
    switch (step.kind) {
    case Step::Kind::Button:
        target.PressButton(step.a);
        break;
    case Step::Kind::Menu:
        target.ChooseMenu(step.a);
        break;
    case Step::Kind::Click:
        target.Click(step.a, step.b);
        break;
    case Step::Kind::Send:
        target.Send(step.a);
        break;
    case Step::Kind::Paint:
        target.Paint();
        break;
    case Step::Kind::Uncover:
        target.Uncover();
        break;
    case Step::Kind::DumpState:
        target.DumpState();
        break;
    case Step::Kind::DumpDraw:
        target.DumpDraw();
        break;
    case Step::Kind::Png: {
        // A png step holds an index into script.files, so step must come from this same script.
        const std::string& path = script.File(step);
        const gfx::Surface* picture = target.Picture();
        const Status written =
            picture == nullptr
                ? Status::Failure("cannot write " + EscapeForMessage(path) + ": no window is open")
                : picture->WritePng(path);
        return written.WithContext("line " + std::to_string(step.line) + ": ");
    }
    case Step::Kind::Dialog:
        target.AnswerNextDialog(ToDialogEnd(step.answer));
        break;
    case Step::Kind::Hover:
        target.Hover(step.a, step.b);
        break;
    }
    return Status::Success();
}

Status Play(const Script& script, Target& target) {
    for (const Step& step : script.steps) {
        if (Status played = PlayStep(script, step, target); !played) {
            return played;
        }
    }
    // A script without steps succeeds.
    return Status::Success();
}

} // namespace kr::script
