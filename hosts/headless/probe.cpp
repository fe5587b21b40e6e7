/*
 * Turns a step script into a run of the headless program and prints what its dump and hover steps
 * ask for, as JSON lines. ProbeMain settles everything that can fail beforehand, in the order
 * arguments, script, instance lock, data file, and then hands over to RunScript. That plays the
 * script into a ProbeTarget, which passes ordinary steps on to the program and answers the dump
 * steps through StateJson and WriteDrawJson. JSON goes to out, while errors and warnings go to
 * err, so a reader of out can parse it line by line.
 */
#include "hosts/headless/probe.h"

#include "app/hover_text.h"
#include "core/json_quote.h"
#include "core/message_text.h"
#include "hosts/headless/headless_target.h"
#include "platform/draw_json.h"

#include <cstdio>
#include <istream>
#include <ostream>

namespace kr::probe {

namespace {

constexpr const char* kToolName = "kestrana-probe";

// A JSON object written field by field on one line.
class JsonObject {
public:
    // The text starts with the opening brace and stays unclosed until Done, so a length of 1 means
    // that no field has been written.
    JsonObject() : text_("{") {}

    // The value is pasted in unchanged and must already be valid JSON, such as a nested object, an
    // array or null. The other writers end up here too: Int("id", 7) followed by Bool("enabled",
    // true) gives {"id":7,"enabled":true} after Done.
    JsonObject& Raw(std::string_view key, std::string_view json) {
        Key(key);
        text_ += json;
        return *this;
    }
    JsonObject& Int(std::string_view key, long long value) {
        return Raw(key, std::to_string(value));
    }
    JsonObject& Bool(std::string_view key, bool value) {
        return Raw(key, value ? "true" : "false");
    }
    JsonObject& String(std::string_view key, std::string_view value) {
        return Raw(key, Quote(value));
    }
    // Adds the brace to a copy, so the object itself remains open.
    std::string Done() const { return text_ + "}"; }

    static std::string Quote(std::string_view value) { return JsonQuote(value); }

private:
    void Key(std::string_view key) {
        // The comma belongs to the field about to be written, so the first gets none and no
        // trailing comma is left to remove.
        if (text_.size() > 1) {
            text_ += ',';
        }
        text_ += Quote(key);
        text_ += ':';
    }
    std::string text_;
};

// Elements are joined as they are, so strings must be quoted by the caller. An empty list gives
// [].
std::string JsonArray(const std::vector<std::string>& elements) {
    std::string out = "[";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += elements[i];
    }
    return out + "]";
}

// Numbers 1..5 of a 1-based set.
std::string SetJson(const std::array<std::uint8_t, 6>& set) {
    std::vector<std::string> numbers;
    // Starts at 1 to leave out the unused element 0: the six values 0, 0, 0, 7, 12, 30 print as
    // [0,0,7,12,30], with empty places as 0.
    for (std::size_t k = 1; k < set.size(); ++k) {
        numbers.push_back(std::to_string(set[k]));
    }
    return JsonArray(numbers);
}

// The order is left, top, right, bottom: the last two are edges, not a width and height.
std::string RectJson(const gfx::Rect& r) {
    return JsonArray({std::to_string(r.left), std::to_string(r.top), std::to_string(r.right),
                      std::to_string(r.bottom)});
}

const char* EndName(ui::DialogEnd end) {
    switch (end) {
    case ui::DialogEnd::Ok:
        return "ok";
    case ui::DialogEnd::Cancel:
        return "cancel";
    case ui::DialogEnd::CloseBox:
        return "close";
    case ui::DialogEnd::NotFound:
        return "notFound";
    }
    // Reached only by a value outside the enumerators, since each of the four returns from its own
    // case.
    return "ok";
}

// Buttons and menu items are turned into finished JSON first, because Raw takes a complete value
// for a field.
std::string WindowJson(const HeadlessWindow& w) {
    std::vector<std::string> buttons;
    for (const HeadlessButton& b : w.buttons) {
        buttons.push_back(JsonObject()
                              .Int("id", b.id)
                              .String("text", b.text)
                              .Raw("rect", RectJson(b.rect))
                              .Bool("enabled", b.enabled)
                              .Done());
    }
    std::vector<std::string> menu;
    for (const HeadlessMenuItem& m : w.menu) {
        menu.push_back(
            JsonObject().Int("id", m.id).String("text", m.text).Bool("enabled", m.enabled).Done());
    }
    return JsonObject()
        .String("class", w.className)
        .String("caption", w.caption)
        .Int("mode", w.mode)
        .Bool("enabled", w.enabled)
        .Bool("focused", w.focused)
        .Raw("buttons", JsonArray(buttons))
        .Raw("menu", JsonArray(menu))
        .Done();
}

std::string Usage() {
    return std::string("usage: ") + kToolName + " [--lock PATH] [--data FILE] [SCRIPT]\n";
}

// The texts of a dialog's text controls, in creation order.
std::string DialogTextsJson(const ui::DialogTemplate& dialog) {
    std::vector<std::string> texts;
    for (const ui::DialogControl& control : dialog.controls) {
        if (control.kind == ui::ControlKind::StaticText ||
            control.kind == ui::ControlKind::CenteredText) {
            // Quoted here because JsonArray adds no quotes of its own.
            texts.push_back(JsonObject::Quote(control.text));
        }
    }
    return JsonArray(texts);
}

} // namespace

// Gathers the application state, the open windows and the latest dialog into one object on one
// line, so that a reader can take each line as a complete dump.
std::string StateJson(const HeadlessProgram& program) {
    const AppState& s = program.State();
    std::vector<std::string> windows;
    for (const HeadlessWindow& w : program.Windows()) {
        windows.push_back(WindowJson(w));
    }
    // Stays the JSON word null when there has been no dialog. A dialog known without its template
    // still gives an object, with an empty list of texts.
    std::string dialog = "null";
    if (const HeadlessDialog* d = program.LastDialog()) {
        dialog = JsonObject()
                     .String("name", d->name)
                     .String("caption", d->caption)
                     .String("parent", d->parentCaption)
                     .String("answer", EndName(d->answer))
                     .Raw("texts", d->dialog ? DialogTextsJson(*d->dialog) : "[]")
                     .Done();
    }
    return JsonObject()
        .String("dump", "state")
        .Int("viewMode", s.viewMode)
        .Int("testedNumber", s.testedNumber)
        .Int("drawsToTest", s.drawsToTest)
        .Int("selectedDraw", s.selectedDraw)
        .Int("drawLimit", s.drawLimit)
        .Int("entrySlot", s.entrySlot)
        .Raw("entrySet", SetJson(s.entrySet))
        .Bool("entryInvalid", s.entryInvalid)
        .Raw("randomSet", SetJson(s.randomSet))
        .Int("drawCount", s.drawCount)
        .Int("clickX", s.clickX)
        .Int("clickY", s.clickY)
        .Int("conjunctionClickX", s.conjunctionClickX)
        .String("selectedDateText", s.selectedDateText)
        .String("selectedDateCountText", s.selectedDateCountText)
        .Bool("running", program.Running())
        .Raw("windows", JsonArray(windows))
        .Int("dialogCount", static_cast<long long>(program.Dialogs().size()))
        .Raw("dialog", dialog)
        .Done();
}

// Prints one line per draw entry, each repeating the details of its record so that it can be read
// alone. seq counts records, not entries: records with 2, 0 and 1 entries give lines with seq 0, 0
// and 2, the empty record taking a number but printing nothing.
void WriteDrawJson(const std::vector<ui::PaintRecord>& records, std::ostream& out) {
    int seq = 0;
    for (const ui::PaintRecord& record : records) {
        const std::string head =
            JsonObject()
                .String("record", record.kind == ui::PaintRecord::Kind::Paint ? "paint" : "panel")
                .Int("seq", seq)
                .String("window", record.caption)
                .String("class", record.className)
                .Done();
        for (const gfx::DrawEntry& entry : record.entries) {
            // Both are objects: drop the head's '}' and the entry's '{' and join them.
            const std::string call = gfx::ToJson(entry);
            // Joining {"seq":0} and {"x":5} in this way gives {"seq":0,"x":5}. It needs at least
            // one field on each side, or a stray comma would result. The views point into head and
            // call, which outlive the statement.
            out << std::string_view(head).substr(0, head.size() - 1) << ','
                << std::string_view(call).substr(1) << '\n';
        }
        ++seq;
    }
}

std::string CutNoteJson(std::size_t kept, std::size_t cut) {
    return JsonObject()
        .String("note", "cut")
        .Int("kept", static_cast<long long>(kept))
        .Int("leftOut", static_cast<long long>(cut))
        .Done();
}

// Draw calls are recorded only when a step will print them. The choice is made when the program is
// constructed, which is why the script has to be read before that.
HeadlessRecording RecordingFor(const script::Script& script) {
    HeadlessRecording recording;
    recording.on = script.Has(script::Step::Kind::DumpDraw);
    return recording;
}

namespace {

// The probe's target: the headless program, with the dump steps printed to out.
class ProbeTarget final : public HeadlessTarget {
public:
    ProbeTarget(HeadlessProgram& program, std::ostream& out) : HeadlessTarget(program), out_(out) {}

    void DumpState() override {
        // Flushed at once: a reader (the crash soak) takes a state printed after a save as
        // the save's acknowledgement, and a buffered line would reach it late or, when the
        // probe is killed, never.
        out_ << StateJson(Program()) << '\n' << std::flush;
    }

    void DumpDraw() override {
        // Read before the records are taken, so the count describes the same recording as the
        // records printed below it.
        const std::size_t cut = Program().CutEntries();
        const std::vector<ui::PaintRecord> records = Program().TakeRecords();
        WriteDrawJson(records, out_);
        // Without this note a shortened recording would look complete. The kept entries are summed
        // over the records: 4, 0 and 6 give 10.
        if (cut > 0) {
            std::size_t kept = 0;
            for (const ui::PaintRecord& record : records) {
                kept += record.entries.size();
            }
            out_ << CutNoteJson(kept, cut) << '\n';
        }
    }

    // {"hover":{"x":X,"y":Y,"text":"..."}}, "text" null where nothing is said.
    void Hover(int x, int y) override {
        // With no window open there is nothing to point at, so the text is null and the history is
        // not consulted.
        const ui::Window* top = Program().Top();
        const std::optional<std::string> text =
            top != nullptr ? HoverTextOf(Program().State(), Program().App().Store().History(), x, y) : std::nullopt;
        out_ << "{\"hover\":{\"x\":" << x << ",\"y\":" << y
             << ",\"text\":" << (text ? JsonQuoteUtf8(*text) : std::string("null")) << "}}\n";
    }

private:
    std::ostream& out_;
};

} // namespace

int RunScript(const script::Script& script, HeadlessProgram& program, std::ostream& out,
              std::ostream& err) {
    ProbeTarget target(program, out);
    const Status played = script::Play(script, target);
    // Flushed before any error is written, so the output of the steps that did run comes ahead of
    // the message about the one that failed.
    out.flush();
    if (!played) {
        err << kToolName << ": " << played.Message() << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

int ProbeMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, const EnvLookup& getenv, const LockPlace& place) {
    // Optionals keep "not given" apart from "given but empty": an empty --lock path still counts
    // as given and keeps the environment from being asked.
    std::optional<std::string> lockPath;
    std::optional<std::string> dataPath;
    std::optional<std::string> scriptPath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--lock") {
            if (i + 1 >= args.size()) {
                err << kToolName << ": --lock needs a path\n" << Usage();
                return kExitUsage;
            }
            lockPath = args[++i];
        } else if (arg.rfind("--lock=", 0) == 0) {
            // The prefix is 7 characters long, so "--lock=run/a" leaves "run/a".
            lockPath = arg.substr(7);
        } else if (arg == "--data") {
            // An empty file name is refused here, and "--data=" with nothing after it falls
            // through to the unexpected argument error. Otherwise an empty name would go on to be
            // opened as the data file.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << kToolName << ": --data needs a file\n" << Usage();
                return kExitUsage;
            }
            dataPath = args[++i];
        } else if (arg.rfind("--data=", 0) == 0 && arg.size() > 7) {
            dataPath = arg.substr(7);
        } else if (arg == "--help" || arg == "-h") {
            // Returns at once, before later arguments are looked at and before the script or the
            // lock is touched.
            out << Usage();
            return kExitOk;
        } else if ((arg.size() > 1 && arg[0] == '-') || scriptPath) {
            // A lone "-" has length 1 and is not taken for an option; it goes on as the script
            // name and stands for standard input. A second script name ends here as well.
            err << kToolName << ": unexpected argument " << QuoteForMessage(arg) << "\n" << Usage();
            return kExitUsage;
        } else {
            scriptPath = arg;
        }
    }

    // The script first: a bad one is an error even while another copy holds the lock.
    const Result<script::Script> script = scriptPath && *scriptPath != "-"
                                              ? script::LoadScript(*scriptPath)
                                              : script::ReadScript(in, "<stdin>");
    if (!script) {
        err << kToolName << ": " << script.Message() << '\n';
        return kExitUsage;
    }

    // The lock path comes from --lock, then from the environment, then from the default place. An
    // empty variable counts as unset, and the lookup itself may be an empty function, hence the
    // test before the call.
    if (!lockPath) {
        if (std::optional<std::string> fromEnv = getenv ? getenv("KESTRANA_LOCK") : std::nullopt;
            fromEnv && !fromEnv->empty()) {
            lockPath = std::move(fromEnv);
        }
    }
    // Held in a local of this function, so it stays in scope while the script plays.
    const InstanceLock::Attempt lock = lockPath ? InstanceLock::Acquire(*lockPath, place.user)
                                                : InstanceLock::AcquireDefault(place);
    switch (lock.outcome) {
    case InstanceLock::Outcome::Acquired:
        break;
    case InstanceLock::Outcome::HeldByOther:
        return kExitOk; // another copy runs: end silently, as the program does
    case InstanceLock::Outcome::Unprotected:
        // Being unable to protect the run is not fatal: the warning goes to err and the script is
        // still played.
        err << lock.Warning(kToolName) << '\n';
        break;
    }

    // Without --data the probe runs on the shipped history and writes nothing.
    if (!dataPath) {
        HeadlessProgram program(RecordingFor(script.Value()));
        return RunScript(script.Value(), program, out, err);
    }
    // Opened only after the lock is settled, so a copy that gives way to another never touches the
    // data file.
    Result<DrawData> data = OpenDrawData(*dataPath);
    if (!data) {
        err << kToolName << ": " << data.Message() << '\n';
        return kExitFailed;
    }
    // A notice comes with data that did open, so it is passed on and the run continues.
    if (!data.Value().notice.empty()) {
        err << kToolName << ": " << data.Value().notice << '\n';
    }
    // The data is moved into the program and must not be used from here on.
    HeadlessProgram program(std::move(data).Value(), RecordingFor(script.Value()));
    return RunScript(script.Value(), program, out, err);
}

} // namespace kr::probe
