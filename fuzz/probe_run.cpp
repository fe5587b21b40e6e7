// A whole probe run from any bytes: the script is parsed and, when it parses, played into a
// fresh headless program (its png steps left out, so nothing is written, and its length cut
// to keep each run short). Whatever it does, the program's invariants must hold afterwards
// (hosts/headless/monkey.h) and the run must end with a status of the probe's own.
#include "hosts/headless/monkey.h"
#include "hosts/headless/probe.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace {

constexpr std::size_t kMaxSteps = 400;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kr::Result<kr::script::Script> parsed = kr::script::ParseScript(text, "fuzz");
    if (!parsed.Ok()) {
        return 0;
    }
    kr::script::Script script = std::move(parsed).Value();
    std::erase_if(script.steps, [](const kr::script::Step& step) {
        return step.kind == kr::script::Step::Kind::Png;
    });
    if (script.steps.size() > kMaxSteps) {
        script.steps.resize(kMaxSteps);
    }
    kr::HeadlessRecording recording = kr::probe::RecordingFor(script);
    recording.maxEntries = 20000;
    kr::HeadlessProgram program(recording);
    std::ostringstream out;
    std::ostringstream err;
    const int status = kr::probe::RunScript(script, program, out, err);
    if (status != kr::probe::kExitOk) {
        std::fprintf(stderr, "status %d: %s\n", status, err.str().c_str());
        std::abort(); // without png steps no step can fail
    }
    if (program.Running()) {
        if (const std::string broken = kr::monkey::CheckInvariants(program); !broken.empty()) {
            std::fprintf(stderr, "invariant broken: %s\n", broken.c_str());
            std::abort();
        }
    }
    return 0;
}
