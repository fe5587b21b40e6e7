// The probe tool: plays a step script (hosts/script/step_script.h) into a headless program
// and prints what it is asked to, as JSON Lines on standard output (one object a line).
//
//   dump state  one object: {"dump":"state", the AppState fields under their own names,
//               "running", "windows":[...] bottom to top, each {"class","caption","mode",
//               "enabled","focused","buttons":[{"id","text","rect":[l,t,r,b],"enabled"}],
//               "menu":[{"id","text","enabled"}]}, "dialogCount", "dialog":{"name",
//               "caption","parent","answer","texts"} (the last dialog asked for, texts
//               those of its text controls) or null}; flushed at once, so a state dumped
//               after a step (a save) is out before the next step begins
//   dump draw   one object per drawing call recorded since the previous "dump draw" (the
//               start-up paint included): {"record":"paint"|"panel","seq":N,"window":caption,
//               "class":..., then the call as platform/draw_json.h writes it}; seq numbers
//               the records within one dump. One dump holds at most the first 200000
//               calls (HeadlessRecording); when more were drawn, a note line ends it
//               (CutNoteJson). Drawing is recorded only when the script has a "dump draw".
//   png FILE    writes the top window's client surface
//
// Draws: with --data FILE the probe runs on that draw file (created at the first save when
// it does not exist) and a file that cannot be loaded ends it with status 1 and one line on
// standard error; without --data it runs on the shipped history and writes no file.
//
// The script is read and checked first: an unreadable or malformed script exits 2 with one
// message, whatever else runs. Like the program, the probe then runs only once per user at a
// time: it takes the instance lock (--lock PATH, else $KESTRANA_LOCK, else the default
// place) and, when another copy holds it, exits 0 at once without printing anything or
// creating a window. A lock that cannot be used is said once on standard error, and the
// script runs without it.
#pragma once

#include "hosts/headless/headless_program.h"
#include "hosts/script/step_script.h"
#include "shell/single_instance.h"
#include "storage/data_location.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace kr::probe {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // the draw file cannot be loaded, or a step could not
                                      // be carried out (png not written)
inline constexpr int kExitUsage = 2;  // bad arguments, unreadable or malformed script

// The "dump state" object of program, on one line without the end of line.
std::string StateJson(const HeadlessProgram& program);

// Writes the "dump draw" lines of records to out, each with its end of line.
void WriteDrawJson(const std::vector<ui::PaintRecord>& records, std::ostream& out);

// The note line that ends a "dump draw" the recording limit cut, without the end of line:
// {"note":"cut","kept":K,"leftOut":N}, K the drawing calls printed, N those left out.
std::string CutNoteJson(std::size_t kept, std::size_t cut);

// What a run of script records: the drawing only when the script has a "dump draw" (so a
// long script that never asks for it runs in constant memory), up to the default limit.
HeadlessRecording RecordingFor(const script::Script& script);

// Carries out script's steps in order, printing to out; stops at the first step that fails
// with a message on err naming its line. Returns an exit status.
int RunScript(const script::Script& script, HeadlessProgram& program, std::ostream& out,
              std::ostream& err);

// The whole tool: args are the arguments after the program name ([--lock PATH] [--data FILE]
// [SCRIPT]); the script is read from in when no SCRIPT is given. getenv looks up
// KESTRANA_LOCK; place is where the lock lives when neither the option nor the variable
// names one.
using storage::EnvLookup;
int ProbeMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, const EnvLookup& getenv, const LockPlace& place);

} // namespace kr::probe
