// The step-script parser on any bytes: it never crashes, a failure says what is wrong, and a
// script it accepts spells again (StepText) into a script that parses to the same steps (a
// file name StepText has to escape for a message is compared only by its count).
#include "hosts/script/step_script.h"

#include "core/message_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kr::Result<kr::script::Script> parsed = kr::script::ParseScript(text, "fuzz");
    if (!parsed.Ok()) {
        if (parsed.Message().empty()) {
            std::abort(); // a failure always says what is wrong
        }
        return 0;
    }
    const kr::script::Script& script = parsed.Value();
    std::string again;
    for (const kr::script::Step& step : script.steps) {
        again += kr::script::StepText(script, step);
        again += '\n';
    }
    const kr::Result<kr::script::Script> reparsed = kr::script::ParseScript(again, "again");
    if (!reparsed.Ok() || reparsed.Value().steps.size() != script.steps.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
        const kr::script::Step& a = script.steps[i];
        const kr::script::Step& b = reparsed.Value().steps[i];
        if (a.kind != b.kind || a.b != b.b || a.answer != b.answer ||
            (a.kind != kr::script::Step::Kind::Png && a.a != b.a) ||
            (a.kind == kr::script::Step::Kind::Png &&
             kr::EscapeForMessage(script.File(a)) == script.File(a) &&
             script.File(a) != reparsed.Value().File(b))) {
            std::abort();
        }
    }
    return 0;
}
