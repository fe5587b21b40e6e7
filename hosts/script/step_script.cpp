#include "hosts/script/step_script.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace kr::script {

namespace {

constexpr int kMaxId = 65535;
constexpr int kMinCoordinate = -32768;
constexpr int kMaxCoordinate = 32767;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words of a line up to a comment.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) {
            ++i;
        }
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
    if (ec != std::errc() || end != last || first == last || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// Parses one non-empty list of words into step; returns an empty text or what is wrong.
std::string ParseWords(const std::vector<std::string_view>& w, Step& step) {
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
    if (verb == "click") {
        step.kind = Step::Kind::Click;
        if (std::string e = wantArgs(2, "click X Y"); !e.empty()) {
            return e;
        }
        if (!ParseInt(w[1], kMinCoordinate, kMaxCoordinate, step.a) ||
            !ParseInt(w[2], kMinCoordinate, kMaxCoordinate, step.b)) {
            return "X and Y must be whole numbers -32768..32767";
        }
        return {};
    }
    if (verb == "paint") {
        step.kind = Step::Kind::Paint;
        return wantArgs(0, "paint");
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
        step.file = std::string(w[1]);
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

} // namespace

Script ParseScript(std::string_view text, std::string_view source) {
    Script script;
    int number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            continue;
        }
        Step step;
        step.line = number;
        step.text = std::string(line);
        if (std::string what = ParseWords(words, step); !what.empty()) {
            script.steps.clear();
            script.errorLine = number;
            script.error = std::string(source) + ":" + std::to_string(number) + ": " + what +
                           ": '" + std::string(line) + "'";
            return script;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

Script LoadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Script script;
        script.error = path + ": cannot read the script";
        return script;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), path);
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
    return "ok";
}

} // namespace kr::script
