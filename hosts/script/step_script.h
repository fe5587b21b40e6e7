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
//   dump state         print the application state, the window stack and the last dialog
//   dump draw          print the drawing calls recorded since the last "dump draw"
//   png FILE           write the top window's client surface as a PNG (FILE has no blanks)
//   dialog ok|cancel|close   how the next dialog asked for will be answered
// IDs are whole numbers 0..65535; X and Y are -32768..32767. Anything else (an unknown word,
// a missing or extra argument, a number out of range) is an error naming the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kr::script {

struct Step {
    enum class Kind { Button, Menu, Click, Send, Paint, DumpState, DumpDraw, Png, Dialog };
    enum class Answer { Ok, Cancel, Close };

    Kind kind = Kind::Paint;
    int a = 0;                  // Button, Menu, Send: the id; Click: x
    int b = 0;                  // Click: y
    std::string file;           // Png: the path
    Answer answer = Answer::Ok; // Dialog
    int line = 0;               // 1-based line of the source
    std::string text;           // the line as written, without its end of line

    friend bool operator==(const Step&, const Step&) = default;
};

struct Script {
    std::vector<Step> steps;
    // Empty when the whole text parsed; otherwise the first error, one line:
    //   SOURCE:LINE: WHAT: 'TEXT'
    std::string error;
    int errorLine = 0; // the 1-based line of the error; 0 when there is none
};

// Parses text; source names it in the error message ("<stdin>", a file name).
Script ParseScript(std::string_view text, std::string_view source);

// Reads the file at path and parses it; a file that cannot be read is an error with line 0.
Script LoadScript(const std::string& path);

// The word of an answer as the language spells it: "ok", "cancel", "close".
const char* AnswerName(Step::Answer answer);

} // namespace kr::script
