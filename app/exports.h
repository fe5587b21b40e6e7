// Exports of the views, toolkit-free: the picture a view draws (its client surface, 638 x 440,
// as a PNG) and its figures (as CSV or JSON, from the view's own pure functions, see
// app/export_figures.h), and the whole draw history as CSV. The command line's
// `kestrana export` and the real window's context menu both go through here.
//
// Every file says where it came from (its provenance), in the same fields in every format:
//   program         "kestrana " and the program's version, which the caller passes in
//   view            the view's name on the command line ("frequency", see ExportViews)
//   choices         what the view was showing: span, number, draw, seed, as it reads them
//   history-sha256  the SHA-256 of the draw history the file was computed from (below)
//   history         how many draws it holds, and the first and last with their dates
//   range           the draws the figures read (for the random set and the main window:
//                   none)
// as PNG text chunks (tEXt), as comment lines "# key: value" at the top of a CSV file (the
// history reader, core/results_import.h, skips them), and as the "provenance" object of a
// JSON file. Nothing in a file depends on the time or the place it was written: the same
// history and choices give the same bytes.
//
// The hashed bytes: the history exactly as `kestrana export history --csv FILE` writes it
// without its comment lines, that is WriteHistoryCsv(history) with no comments: the header
// line "index,date,n1,n2,n3,n4,n5" and one line "373,1997-02-26,6,24,25,26,36" per draw,
// oldest first, numbers in stored order, each line ended by '\n'. So
//     grep -v '^#' history.csv | sha256sum
// prints the digest every file computed from that history carries.
//
// Every file is written with WriteFileAtomically (core/atomic_file.h).
#pragma once

#include "app/draw_commands.h"
#include "app/export_figures.h"
#include "app/view_catalog.h"
#include "core/draw_store.h"
#include "core/status.h"
#include "shell/application.h"
#include "storage/draw_file.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kr {

enum class ExportFormat { Png, Csv, Json };

// A view that can be exported, by its name on the command line: a view of the catalogue
// (app/view_catalog.h), with the choices it reads and its figures, or the draw history.
struct ExportView : ViewExport {
    std::optional<ViewMode> mode; // its view mode (Main the main window); none for the history
    bool picture = false;         // it has a picture (--png): every view, not the history
};

// Every name, in the order of the view modes, the history last:
//   main (0, picture only), frequency (1), regression (2), conjunction (3), overdue (4),
//   frequency-chart-date (5), patterns (6), entry-date (7), trend-date (8), skipping (9),
//   random (10), frequency-chart (11), trend (12), entry (13), history (CSV only).
std::span<const ExportView> ExportViews();
const ExportView* FindExportView(std::string_view name,
                                 std::span<const ExportView> views = ExportViews());
const ExportView* ExportViewOfMode(ViewMode mode,
                                   std::span<const ExportView> views = ExportViews());

// The export entries of a catalogue's views, in its order, the history last: ExportViews()
// is that of ProgramViews().
std::vector<ExportView> ExportViewsOf(std::span<const CatalogView> views);

// Seeds of the random set: the time of day in hundredths of a second (PackTimeOfDay).
inline constexpr std::uint32_t kLastSeed = 8640099;

// What a view shows, as far as it is the user's choice. Empty fields are not chosen: the view
// shows what it opens on (the span of 200 draws, the tested number 1, the date views' first
// draw, a seed from the time of day).
struct ExportChoices {
    std::optional<int> span;          // drawsToTest, 1..lastSpan
    std::optional<int> number;        // testedNumber, 1..38
    std::optional<std::int32_t> draw; // a history index: selectedDraw
    std::optional<std::uint32_t> seed;
};

struct ExportProvenance {
    std::string program;       // "kestrana 1.0.0"
    std::string view;          // ExportView::name
    ExportChoices choices;     // those the view reads, as it read them
    std::string historySha256; // HistorySha256 of the history
    std::int32_t historyDraws = 0;
    std::optional<DrawSpan> range; // the draws the figures read
    // Choices of figures that are no view's (the statistics' range, ticket and simulation),
    // after those above, in their order: a whole number, or a text without spaces
    // ("1997-02-26", "3,7,12,20,38"; a JSON string).
    std::vector<std::pair<std::string, FigureValue>> moreChoices;
};

// The SHA-256 of the hashed bytes described above, as 64 lower-case hex digits.
std::string HistorySha256(std::span<const DrawRecord> history);

// The provenance as (key, value) texts in the order listed above, one line each:
//   program: kestrana 1.0.0
//   view: frequency
//   choices: span=1                  ("none" when the view takes none)
//   history-sha256: 64 hex digits
//   history: 374 draws, 0 (1992-10-07) to 373 (1997-02-26)
//   range: 174 (1995-09-01) to 373 (1997-02-26), 200 draws      ("none")
std::vector<std::pair<std::string, std::string>> ProvenanceFields(const ExportProvenance& p);

// The provenance as the member of a JSON object, indented by two spaces:
//   "provenance": {"program": ..., "view": ..., "choices": {...}, "history": {...}, "range": ...}
std::string ProvenanceJson(const ExportProvenance& p);

// A double in its shortest text that reads back as the same double ("0.2", "19", "-0"; "nan",
// "inf", "-inf").
std::string RealText(double value);

// A cell as a CSV field (RFC 4180 quoting where needed; empty for no value) and as a JSON
// value (null for no value and for a NaN or an infinity).
std::string CsvField(const FigureValue& value);
std::string JsonValue(const FigureValue& value);

// The CSV file of `figures`: the provenance as "# key: value" lines, then each table as its
// header row and its rows, a blank line between two tables.
std::string FiguresCsv(const FigureSet& figures, const ExportProvenance& provenance);

// The whole number first..last given as `text` for the command-line option `option` ("--span");
// a failure, one line, quotes the text and says "is not a whole number" or "is outside " and
// `range` ("1..5").
Result<std::int64_t> WholeNumber(std::string_view option, const std::string& text,
                                 std::int64_t first, std::int64_t last, std::string_view range);

// The exports of the windows of a running program (the Qt host's context menu, and the
// command line on a program of its own). It reads the program's AppState, draw history and
// surfaces when asked, and changes nothing.
class ViewExporter {
public:
    // version: the program's version (the build's KR_VERSION). seed: the seed of the random
    // set when it is known (the command line's); the real window's is not recorded. views:
    // the export entries of the program's catalogue.
    ViewExporter(AnalyzerApplication& app, std::string version,
                 std::optional<std::uint32_t> seed = std::nullopt,
                 std::span<const ExportView> views = ExportViews());

    // The export entry of `window`, a window of the program (the main window or a view);
    // nullptr for any other window.
    const ExportView* ViewOf(const ui::Window& window) const;
    bool HasFigures(const ui::Window& window) const;

    // What `window` shows now, with the choices as the AppState holds them.
    ExportProvenance Provenance(const ui::Window& window) const;

    // The provenance of the window's picture: Provenance, and "band=on" in its choices while
    // a chart shows the band chance gives (the picture's own choice).
    ExportProvenance PictureProvenance(const ui::Window& window) const;

    // The file's bytes: Png the window's client surface with the provenance as text chunks,
    // Csv and Json its figures. A window without figures (or no export entry) is a failure. A
// picture of a chart showing the band chance gives says so in its choices ("band=on").
    Result<std::string> Export(const ui::Window& window, ExportFormat format) const;

    // Export, written to path with WriteFileAtomically.
    Status Save(const ui::Window& window, ExportFormat format, const std::string& path) const;

    // A file name for a save dialog: ExportFileName of the window's view and choices;
    // "kestrana.png" (or .csv, .json) for a window without an export entry.
    std::string SuggestedFileName(const ui::Window& window, ExportFormat format) const;

private:
    AnalyzerApplication& app_;
    std::string version_;
    std::optional<std::uint32_t> seed_;
    std::span<const ExportView> views_;
};

// A file name a person reads: the view's export name, then its choices in words, then the
// format's extension: "frequency-past-25-draws.png", "regression-number-17.png",
// "skipping-all-draws-number-3.csv", "trend-number-5-draw-1997-02-26.json",
// "random-seed-4711.csv". A span outside 1..6 is named by its number ("span-9").
std::string ExportFileName(std::string_view view, const ExportChoices& choices,
                           ExportFormat format);

// The arguments of `kestrana export VIEW [--span K] [--number N] [--draw I] [--seed S]
// --png FILE | --csv FILE | --json FILE`, as given on the command line (values unchecked).
struct ExportArguments {
    std::string view;
    std::optional<std::string> span;
    std::optional<std::string> number;
    std::optional<std::string> draw;
    std::optional<std::string> seed;
    std::optional<std::string> png;
    std::optional<std::string> csv;
    std::optional<std::string> json;
    bool band = false; // --band: the band chance gives over the picture
};

// A checked export: a view, choices it takes, one format it has, a file.
struct ExportRequest {
    const ExportView* view = nullptr;
    ExportChoices choices;
    ExportFormat format = ExportFormat::Png;
    std::string path;
    bool band = false; // the picture shows the band chance gives
};

// Checks the arguments against the views and a history of `historyDraws` draws. A failure is
// a usage error, one line naming what is wrong: an unknown view (the message lists the
// names), a choice the view has no use for, a span outside the view's spans, a number
// outside 1..38, a draw outside the history (the entry-date and data entry views: outside the
// 200 most recent draws), a seed outside 0..8640099, a value that is not a whole number, no output
// or more than one, a format the view does not have, an empty FILE, --band on a view that does
// not draw the band (only frequency and frequency-chart do) or without --png.
// `views`: the export entries the view is looked up in.
Result<ExportRequest> CheckExportArguments(const ExportArguments& args, std::int32_t historyDraws,
                                           std::span<const ExportView> views = ExportViews());

// Carries out a checked request on `store` (the program's draws): the history as CSV; or a
// program of its own, without any window system and saving nothing, opens the view as a user
// does (the main window's button, for a second-level view the date view's), takes the
// choices (the draw in the date view, before its second-level view opens), paints, and the
// file is written from its window. A failure (the file cannot be written) names the file.
// `set`: the views the program is made of, those the request's entry was checked against.
Status WriteExport(const ExportRequest& request, const DrawStore& store, std::string_view version,
                   const ViewSet& set = {});

// `kestrana export VIEW ...` on the draws of `store`: CheckExportArguments, then WriteExport.
// A failure of the check is a usage error (CommandReport::usage: exit status 2); one of the
// write is not (exit status 1). Prints nothing: the report's text is empty.
CommandReport RunExport(const DrawStore& store, const ExportArguments& args,
                        std::string_view version);

// The same on the draws of `file`: its history, or the shipped one when there is no file yet
// (as the program runs). The file is only read; a file that cannot be loaded is a failure
// naming it.
CommandReport RunExport(const storage::DrawFile& file, const ExportArguments& args,
                        std::string_view version);

} // namespace kr
