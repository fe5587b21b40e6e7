// The headless program as the target of a step script (hosts/script/play.h): each step
// becomes the HeadlessProgram call of the same name, and a png step writes the top window's
// surface as it stands (a paint runs only at a paint step). The dump and hover steps print
// nothing here; the probe's target (probe.h) prints them.
#pragma once

#include "hosts/headless/headless_program.h"
#include "hosts/script/play.h"

namespace kr {

class HeadlessTarget : public script::Target {
public:
    explicit HeadlessTarget(HeadlessProgram& program) : program_(program) {}

    void PressButton(int id) override { program_.PressButton(id); }
    void ChooseMenu(int id) override { program_.ChooseMenu(id); }
    void Click(int x, int y) override { program_.Click(x, y); }
    void Send(int id) override { program_.Send(id); }
    void Paint() override { program_.Paint(); }
    void Uncover() override { program_.Uncover(); }
    void AnswerNextDialog(ui::DialogEnd end) override { program_.AnswerNextDialog(end); }
    void DumpState() override {}
    void DumpDraw() override {}
    void Hover(int x, int y) override { (void)x, (void)y; }
    const gfx::Surface* Picture() override {
        return program_.Top() != nullptr ? &program_.TopSurface() : nullptr;
    }

protected:
    HeadlessProgram& Program() { return program_; }

private:
    HeadlessProgram& program_;
};

} // namespace kr
