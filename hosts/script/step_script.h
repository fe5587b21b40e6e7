// Step scripts: a small text language that plays input into a running program and asks for
// what it shows. The headless probe and the Qt host's --script option share it; each host
// carries the steps out in its own way (the probe prints, the Qt host takes a picture).
//
// One step a line. Words are separated by blanks; a '#' at the start of a word begins a
// comment that runs to the end of the line; blank lines are skipped. Steps:
//   button ID          press push button ID of the top window
//   menu ID            choose menu command ID of the top window
//   click X Y          left-button press at client pixel (X, Y) of the top window
//   send ID            send internal command ID to the main window (routed to the focus)
//   paint              run the desktop's paint pass now
//   uncover            the top window is uncovered, as when a window over it goes: it is
//                      invalidated whole, erase included, and repainted at the next paint
//   dump state         print the application state, the window stack and the last dialog
//   dump draw          print the drawing calls recorded since the last "dump draw"
//   png FILE           write the top window's client surface as a PNG (FILE has no blanks
//                      and no control characters)
//   dialog ok|cancel|close   how the next dialog asked for will be answered
//   hover X Y          the mouse rests at client pixel (X, Y) of the top window: the words
//                      shown there (app/hover_text.h); the probe prints them as one line
// IDs are whole numbers 0..65535; X and Y are -32768..32767. Anything else (an unknown word,
// a missing or extra argument, a number out of range) is an error naming the line.
// Lines longer than kMaxLineBytes are errors too: no step needs one, and the parser never holds
// more than one line of the text.
//
// A parsed script is compact (12 bytes a step; the text of a line is not kept): messages
// about a step spell it again from its fields (StepText).
#pragma once

#include "core/status.h"
#include "platform/dialog.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kr::script {

inline constexpr std::size_t kMaxLineBytes = 65536;

struct Step {
    enum class Kind : std::uint8_t {
        Button,
        Menu,
        Click,
        Send,
        Paint,
        Uncover,
        DumpState,
        DumpDraw,
        Png,
        Dialog,
        Hover
    };
    enum class Answer : std::uint8_t { Ok, Cancel, Close };

    std::int32_t a = 0; // Button, Menu, Send: the id; Click, Hover: x; Png: the file's index
    std::int16_t b = 0; // Click, Hover: y
    Kind kind = Kind::Paint;
    Answer answer = Answer::Ok; // Dialog
    std::int32_t line = 0;      // 1-based line of the source

    friend bool operator==(const Step&, const Step&) = default;
};

struct Script {
    std::vector<Step> steps;
    std::vector<std::string> files; // the png steps' paths, in order

    // The path of a Png step.
    const std::string& File(const Step& step) const { return files[step.a]; }
    // Whether any step is of kind.
    bool Has(Step::Kind kind) const;
};

// Parses text; source names it in the error message ("<stdin>", a file name). The error is
// the first bad line, in one line: "SOURCE:LINE: WHAT: 'TEXT'", TEXT escaped and cut as
// QuoteForMessage (core/message_text.h) does.
Result<Script> ParseScript(std::string_view text, std::string_view source);

// Reads in to its end and parses what it read; a read error is an error naming source.
Result<Script> ReadScript(std::istream& in, std::string_view source);

// Reads the file at path and parses it. Only a file that can be read is a script: a folder,
// a missing or an unreadable file is an error naming the path.
Result<Script> LoadScript(const std::string& path);

// The word of an answer as the language spells it: "ok", "cancel", "close".
const char* AnswerName(Step::Answer answer);

// How a dialog answered so ends: ok with its OK button, cancel as Escape, close with the
// system menu's Close.
ui::DialogEnd ToDialogEnd(Step::Answer answer);

// The step as the language spells it, for messages: "button 1001", "png out.png" (the path
// escaped as in messages), "dialog cancel".
std::string StepText(const Script& script, const Step& step);

} // namespace kr::script
