/*
 * Turns script text into a list of steps, and a step back into text. ParseScript, ReadScript and
 * LoadScript differ in where the bytes come from; all feed one Parser, which cuts them into lines,
 * splits each line into words and has ParseWords fill a Step. The first error sticks: Feed then
 * returns false and Finish hands out that error in place of the script. Finish must come last and
 * once, as it ends an unfinished last line and moves the script out.
 */
#include "hosts/script/step_script.h"

#include "core/file_descriptor.h"
#include "core/message_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <sys/stat.h>

namespace kr::script {

namespace {

constexpr int kMaxId = 65535;
constexpr int kMinCoordinate = -32768;
constexpr int kMaxCoordinate = 32767;

// The end of line is missing here because the Parser has already cut the text at it.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words of a line up to a comment.
std::vector<std::string_view> Words(std::string_view line) {
    // The words are views into line, so they last no longer than the buffer behind it.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) {
            ++i;
        }
        // A '#' counts at the start of a word alone: "png a#b" gives the words "png" and "a#b",
        // while "png a #b" gives "png" and "a".
        if (i >= line.size() || line[i] == '#') {
            break;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) {
            ++i;
        }
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A whole word as an integer in [low, high]; optional sign, decimal digits only.
bool ParseInt(std::string_view word, int low, int high, int& out) {
    int value = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (first != last && *first == '+') {
        ++first; // from_chars takes no plus sign
    }
    const auto [end, ec] = std::from_chars(first, last, value);
    // Checking end against last refuses trailing characters, as in "12x". A number too big for an
    // int shows up in ec; one that fits an int but not the range, such as 70000 for an id, fails
    // the comparison with high. On failure out keeps its old value.
    if (ec != std::errc() || end != last || first == last || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// Parses one non-empty list of words into step (a png step's path goes to files); returns an
// empty text or what is wrong.
std::string ParseWords(const std::vector<std::string_view>& w, Step& step,
                       std::vector<std::string>& files) {
    // The caller must pass at least one word; ParseLine skips lines that have none.
    const std::string_view verb = w[0];
    const std::size_t args = w.size() - 1;
    auto wantArgs = [&](std::size_t n, const char* usage) -> std::string {
        return args == n ? std::string() : std::string("expected '") + usage + "'";
    };
    if (verb == "button" || verb == "menu" || verb == "send") {
        step.kind = verb == "button" ? Step::Kind::Button
                    : verb == "menu" ? Step::Kind::Menu
                                     : Step::Kind::Send;
        if (std::string e = wantArgs(1, (std::string(verb) + " ID").c_str()); !e.empty()) {
            return e;
        }
        if (!ParseInt(w[1], 0, kMaxId, step.a)) {
            return "the id must be a whole number 0..65535";
        }
        return {};
    }
    if (verb == "click" || verb == "hover") {
        step.kind = verb == "click" ? Step::Kind::Click : Step::Kind::Hover;
        if (std::string e = wantArgs(2, (std::string(verb) + " X Y").c_str()); !e.empty()) {
            return e;
        }
        // Step keeps y in 16 bits, so it is read into an int first. The range check makes the cast
        // below lossless: 32767 fits, and 32768 has been refused by then.
        int y = 0;
        if (!ParseInt(w[1], kMinCoordinate, kMaxCoordinate, step.a) ||
            !ParseInt(w[2], kMinCoordinate, kMaxCoordinate, y)) {
            return "X and Y must be whole numbers -32768..32767";
        }
        step.b = static_cast<std::int16_t>(y);
        return {};
    }
    if (verb == "paint") {
        step.kind = Step::Kind::Paint;
        // The empty text wantArgs gives for a matching count doubles as this function's success.
        return wantArgs(0, "paint");
    }
    if (verb == "uncover") {
        step.kind = Step::Kind::Uncover;
        return wantArgs(0, "uncover");
    }
    if (verb == "dump") {
        if (args == 1 && w[1] == "state") {
            step.kind = Step::Kind::DumpState;
            return {};
        }
        if (args == 1 && w[1] == "draw") {
            step.kind = Step::Kind::DumpDraw;
            return {};
        }
        return "expected 'dump state' or 'dump draw'";
    }
    if (verb == "png") {
        step.kind = Step::Kind::Png;
        if (std::string e = wantArgs(1, "png FILE"); !e.empty()) {
            return e;
        }
        // A control character (a NUL above all, which would end the path early and write
        // another file) is never part of a file name given in a script.
        for (const char c : w[1]) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7F) {
                return "the file name has a control character";
            }
        }
        // The index is taken before the path is added, so the first png step gets 0 and the second
        // 1. A path named twice is stored twice.
        step.a = static_cast<std::int32_t>(files.size());
        files.emplace_back(w[1]);
        return {};
    }
    if (verb == "dialog") {
        step.kind = Step::Kind::Dialog;
        if (args == 1 && w[1] == "ok") {
            step.answer = Step::Answer::Ok;
        } else if (args == 1 && w[1] == "cancel") {
            step.answer = Step::Answer::Cancel;
        } else if (args == 1 && w[1] == "close") {
            step.answer = Step::Answer::Close;
        } else {
            return "expected 'dialog ok', 'dialog cancel' or 'dialog close'";
        }
        return {};
    }
    return "unknown step";
}

// Parses a text fed in pieces, one line at a time: only the line being read is held, and
// only up to kMaxLineBytes + 1 bytes of it.
class Parser {
public:
    explicit Parser(std::string_view source) : source_(source) {}

    // Takes the next bytes of the text; returns false once an error is found (the rest of
    // the text does not matter then).
    bool Feed(std::string_view bytes) {
        // One piece may hold many lines or part of one. Fed "paint\ncli" and then "ck 1 2\n", the
        // first call ends the line "paint" and keeps "cli"; the second completes it to "click 1
        // 2".
        while (!bytes.empty() && error_.Ok()) {
            const std::size_t end = bytes.find('\n');
            Append(bytes.substr(0, end));
            if (end == std::string_view::npos) {
                break;
            }
            EndLine();
            bytes.remove_prefix(end + 1);
        }
        return error_.Ok();
    }

    Result<Script> Finish() {
        // A text that ends in an end of line has nothing pending here, so no extra empty line is
        // counted.
        if (error_.Ok() && lineBytes_ > 0) {
            EndLine(); // a last line without its end of line
        }
        if (!error_.Ok()) {
            return error_;
        }
        script_.steps.shrink_to_fit();
        return std::move(script_);
    }

private:
    void Append(std::string_view piece) {
        lineBytes_ += piece.size();
        // One byte past the limit is kept at most, however long the line grows, while lineBytes_
        // goes on counting. With 65000 bytes held and 1000 arriving, room is 537: line_ stops at
        // 65537 and lineBytes_ reads 66000. The min keeps the unsigned subtraction from wrapping.
        const std::size_t room = kMaxLineBytes + 1 - std::min(line_.size(), kMaxLineBytes + 1);
        line_.append(piece.substr(0, room));
    }

    void EndLine() {
        // Tested before the increment, which would otherwise overflow the int.
        if (number_ == INT_MAX) {
            error_ = Status::Failure(EscapeForMessage(source_) + ": more than " +
                                     std::to_string(INT_MAX) + " lines");
            return;
        }
        ++number_;
        std::string_view line = line_;
        // The length is judged before the '\r' is taken off, so that byte counts towards the
        // limit.
        if (lineBytes_ > kMaxLineBytes) {
            Fail("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes", line,
                 lineBytes_);
        } else {
            // Words would skip the '\r' as a blank anyway; removing it keeps it out of the line
            // quoted in an error.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            ParseLine(line);
        }
        // Cleared last, because line is a view into line_ and the calls above still read it.
        line_.clear();
        lineBytes_ = 0;
    }

    void ParseLine(std::string_view line) {
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            return;
        }
        Step step;
        // EndLine has already counted this line, so the first line is 1. Blank and comment lines
        // count too, which keeps the numbers those of the source.
        step.line = number_;
        if (std::string what = ParseWords(words, step, script_.files); !what.empty()) {
            Fail(what, line, line.size());
            return;
        }
        script_.steps.push_back(step);
    }

    // The error of the current line; text holds the start of it, bytes its whole length.
    void Fail(const std::string& what, std::string_view text, std::size_t bytes) {
        // Setting error_ is what stops the parse: Feed's loop tests it before taking another line.
        error_ = Status::Failure(EscapeForMessage(source_) + ":" + std::to_string(number_) + ": " +
                                 what + ": " + QuoteStartForMessage(text, bytes));
    }

    std::string source_;
    Script script_;
    std::string line_;          // the start of the line being read
    std::size_t lineBytes_ = 0; // its whole length so far
    int number_ = 0;            // lines ended so far
    Status error_;
};

// Has no bearing on the line limit: a line may span several chunks, and the Parser joins the
// parts.
constexpr std::size_t kReadChunk = 1 << 16;

Status CannotRead(const std::string& path, const std::string& reason) {
    return Status::Failure(EscapeForMessage(path) + ": cannot read the script: " + reason);
}

} // namespace

bool Script::Has(Step::Kind kind) const {
    for (const Step& step : steps) {
        if (step.kind == kind) {
            return true;
        }
    }
    return false;
}

Result<Script> ParseScript(std::string_view text, std::string_view source) {
    Parser parser(source);
    // The result can be dropped, since Finish returns the same error.
    parser.Feed(text);
    return parser.Finish();
}

Result<Script> ReadScript(std::istream& in, std::string_view source) {
    Parser parser(source);
    std::string chunk(kReadChunk, '\0');
    while (in) {
        // The last read usually comes up short and sets the stream's fail state, yet gcount still
        // tells how many bytes arrived. They are fed before the loop tests the stream again.
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        if (!parser.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())))) {
            break;
        }
    }
    // Asked before Finish, so that a text cut off by a read error is reported as such and not
    // taken for a whole script.
    if (in.bad()) {
        return CannotRead(std::string(source), "read error");
    }
    return parser.Finish();
}

Result<Script> LoadScript(const std::string& path) {
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) {
        return CannotRead(path, std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0) {
        return CannotRead(path, std::strerror(errno));
    }
    // Opening a folder for reading succeeds, so it has to be told apart here to get a plain
    // message.
    if (S_ISDIR(st.st_mode)) {
        return CannotRead(path, "it is a folder");
    }
    Parser parser(path);
    // The callback passes on Feed's answer, which is false once a line is wrong.
    const int error = ReadChunks(file.Get(), kReadChunk,
                                 [&](std::string_view piece) { return parser.Feed(piece); });
    if (error != 0) {
        return CannotRead(path, std::strerror(error));
    }
    return parser.Finish();
}

const char* AnswerName(Step::Answer answer) {
    switch (answer) {
    case Step::Answer::Ok:
        return "ok";
    case Step::Answer::Cancel:
        return "cancel";
    case Step::Answer::Close:
        return "close";
    }
    // Reached by a value outside the enumeration alone; the switch covers each named answer.
    return "ok";
}

ui::DialogEnd ToDialogEnd(Step::Answer answer) {
    switch (answer) {
    case Step::Answer::Ok:
        return ui::DialogEnd::Ok;
    case Step::Answer::Cancel:
        return ui::DialogEnd::Cancel;
    case Step::Answer::Close:
        return ui::DialogEnd::CloseBox;
    }
    return ui::DialogEnd::Ok;
}

std::string StepText(const Script& script, const Step& step) {
    using Kind = Step::Kind;
    // Built from the fields, so the spelling is the plain one and not that of the source: "click
    // +3 4 # x" comes back as "click 3 4".
    switch (step.kind) {
    case Kind::Button:
        return "button " + std::to_string(step.a);
    case Kind::Menu:
        return "menu " + std::to_string(step.a);
    case Kind::Click:
        return "click " + std::to_string(step.a) + " " + std::to_string(step.b);
    case Kind::Send:
        return "send " + std::to_string(step.a);
    case Kind::Paint:
        return "paint";
    case Kind::Uncover:
        return "uncover";
    case Kind::DumpState:
        return "dump state";
    case Kind::DumpDraw:
        return "dump draw";
    case Kind::Png:
        return "png " + EscapeForMessage(script.File(step));
    case Kind::Dialog:
        return std::string("dialog ") + AnswerName(step.answer);
    case Kind::Hover:
        return "hover " + std::to_string(step.a) + " " + std::to_string(step.b);
    }
    return {};
}

} // namespace kr::script
