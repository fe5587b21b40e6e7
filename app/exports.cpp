// The exports (see exports.h). Sections: the views, from the catalogue; provenance; the CSV
// and JSON writers of a FigureSet; ViewExporter; the command line's checks; writing a request.
#include "app/exports.h"

#include "app/chance_bands.h"
#include "app/export_figures.h"
#include "app/open_view.h"
#include "app/view_catalog.h"
#include "archives/date_panel.h"
#include "archives/trend_graph.h"
#include "core/atomic_file.h"
#include "core/date_navigation.h"
#include "core/draw_calendar.h"
#include "core/draw_store.h"
#include "core/history_csv.h"
#include "core/json_quote.h"
#include "core/message_text.h"
#include "core/random_set.h"
#include "core/results_import.h"
#include "core/sha256.h"
#include "platform/png_encoder.h"
#include "shell/draw_data.h"
#include "shell/main_window.h"
#include "views/skipping_habit_analysis.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <tuple>
#include <type_traits>

namespace kr {

// --- The views ------------------------------------------------------------------------------

std::vector<ExportView> ExportViewsOf(std::span<const CatalogView> views) {
    // Catalogue order is kept, and FindExportView and ViewNames go through the list in that order.
    std::vector<ExportView> exports;
    for (const CatalogView& view : views) {
        exports.push_back({view.exported, view.mode, true});
    }
    // The history goes last, with no mode and no picture. The rest of the code knows it by its
    // missing mode: CheckExportArguments then accepts CSV alone, and WriteExport writes the draws
    // without starting a program.
    exports.push_back({{.name = "history"}, std::nullopt, false});
    return exports;
}

std::span<const ExportView> ExportViews() {
    // The vector lives until the program ends, so a pointer found in this span stays valid after
    // the call that found it, as the one kept in an ExportRequest must.
    static const std::vector<ExportView> views = ExportViewsOf(ProgramViews()); // made once
    return views;
}

// The result points into `views`, so the caller must keep that storage alive and unchanged while
// using it. Names match exactly, case included, and an unknown or empty one gives null unless a
// view bears it.
const ExportView* FindExportView(std::string_view name, std::span<const ExportView> views) {
    for (const ExportView& view : views) {
        if (view.name == name) {
            return &view;
        }
    }
    return nullptr;
}

const ExportView* ExportViewOfMode(ViewMode mode, std::span<const ExportView> views) {
    for (const ExportView& view : views) {
        // `mode` is an optional on the left side: an empty one equals no ViewMode, so the history
        // entry can never be returned here.
        if (view.mode == mode) {
            return &view;
        }
    }
    return nullptr;
}

// --- Provenance -----------------------------------------------------------------------------

std::string HistorySha256(std::span<const DrawRecord> history) {
    // The digest is taken over the CSV text written without provenance comments. It therefore
    // depends on the draws alone, and a history file exported with comment lines does not itself
    // hash to this value.
    return Sha256Hex(ComputeSha256(WriteHistoryCsv(history)));
}

namespace {

std::string DrawText(std::int32_t index) {
    return std::to_string(index) + " (" + FormatIsoDate(ComputeDrawDate(index)) + ")";
}

std::string DrawsText(std::int64_t count) {
    return std::to_string(count) + (count == 1 ? " draw" : " draws");
}

// The choices the view reads, as (name, value) in the order span, number, draw, seed.
std::vector<std::pair<std::string, std::int64_t>> ChoiceList(const ExportChoices& c) {
    // A choice that is not set leaves no entry at all, so the text and JSON forms of the
    // provenance list the same choices in the same order.
    std::vector<std::pair<std::string, std::int64_t>> list;
    if (c.span) {
        list.emplace_back("span", *c.span);
    }
    if (c.number) {
        list.emplace_back("number", *c.number);
    }
    if (c.draw) {
        list.emplace_back("draw", *c.draw);
    }
    if (c.seed) {
        list.emplace_back("seed", *c.seed);
    }
    return list;
}

} // namespace

// One list serves three outputs: the "# " lines of a figures CSV, the comments of the history CSV
// and the text entries of a PNG. A change of key or order here shows in all of them, while
// ProvenanceJson builds its own structure and must be changed separately.
std::vector<std::pair<std::string, std::string>> ProvenanceFields(const ExportProvenance& p) {
    std::string choices;
    for (const auto& [name, value] : ChoiceList(p.choices)) {
        // The separator depends on whether anything has been written yet, so span 2 and number 7
        // give "span=2 number=7" with no blank at either end.
        choices += (choices.empty() ? "" : " ") + name + "=" + std::to_string(value);
    }
    for (const auto& [name, value] : p.moreChoices) {
        // A text is taken as it stands, because CsvField would put quotes round an empty text or
        // one with a comma, and this is not a CSV field. Other kinds have no quoting, so CsvField
        // gives their plain form.
        const std::string* text = std::get_if<std::string>(&value);
        choices += (choices.empty() ? "" : " ") + name + "=" + (text ? *text : CsvField(value));
    }
    std::string history = DrawsText(p.historyDraws);
    // With no draws there is no index 0 and no last index to date, so the text stays "0 draws".
    if (p.historyDraws > 0) {
        history += ", " + DrawText(0) + " to " + DrawText(p.historyDraws - 1);
    }
    std::string range = "none";
    if (p.range) {
        // Both ends belong to the span, hence the + 1: draws 3 to 5 are 3 draws. The subtraction
        // is done in 64 bits so that it cannot overflow.
        range = DrawText(p.range->first) + " to " + DrawText(p.range->last) + ", " +
                DrawsText(static_cast<std::int64_t>(p.range->last) - p.range->first + 1);
    }
    return {{"program", p.program},
            {"view", p.view},
            {"choices", choices.empty() ? "none" : choices},
            {"history-sha256", p.historySha256},
            {"history", history},
            {"range", range}};
}

// --- Writers ------------------------------------------------------------------------------

std::string RealText(double value) {
    // Values that are not finite get fixed spellings here, since the library's own text for a NaN
    // may carry a sign or a suffix that differs between platforms.
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    std::array<char, 32> buffer{};
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // whatever the locale: 0.1 gives "0.1" and 1.0 gives "1". The longest such text has 24
    // characters, so the buffer suffices. No terminator is written, so the end comes from
    // result.ptr.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// RFC 4180: a field with a separator, a quote, a line end or spaces at its ends (which some
// readers trim), or an empty text (an empty field is a missing value), is quoted, its quotes
// doubled.
std::string CsvField(const FigureValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return "";
    }
    if (const bool* flag = std::get_if<bool>(&value)) {
        return *flag ? "true" : "false";
    }
    if (const std::int64_t* whole = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*whole);
    }
    if (const double* real = std::get_if<double>(&value)) {
        return RealText(*real);
    }
    const std::string& text = std::get<std::string>(value);
    // The empty test must come first, because front() and back() are undefined on an empty string.
    // It also makes an empty text come out as a pair of quotes, distinct from the bare empty field
    // of a missing value.
    const bool quoted = text.empty() || text.front() == ' ' || text.back() == ' ' ||
                        text.find_first_of(",\"\r\n") != std::string::npos;
    if (!quoted) {
        return text;
    }
    // Each inner quote is written twice between the outer ones: the text a"b becomes "a""b".
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

std::string JsonValue(const FigureValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return "null";
    }
    // A double is handled before the fallback to CsvField, which would write nan or inf as bare
    // words and make the JSON invalid. The CSV keeps those words, so the two formats differ for
    // such a value.
    if (const double* real = std::get_if<double>(&value)) {
        return std::isfinite(*real) ? RealText(*real) : "null"; // JSON has no NaN or infinity
    }
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return JsonQuote(*text);
    }
    // Only truth values and whole numbers get this far, and their CSV text is also valid JSON.
    return CsvField(value);
}

namespace {

// The fields are joined as given. FiguresCsv passes cells through CsvField first but hands over
// column names untouched, so a column name must not hold a comma, a quote or a line end.
std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i == 0 ? "" : ",") + fields[i];
    }
    return line + "\n";
}

} // namespace

// The text has the provenance lines, then each table as a header line and its rows. Table names
// are not written, so a reader tells the tables apart by their order and headers.
std::string FiguresCsv(const FigureSet& figures, const ExportProvenance& provenance) {
    std::string text;
    for (const auto& [key, value] : ProvenanceFields(provenance)) {
        text += "# " + key + ": " + value + "\n";
    }
    for (std::size_t t = 0; t < figures.size(); ++t) {
        // A blank line separates two tables. None comes before the first, whose header directly
        // follows the provenance.
        if (t > 0) {
            text += "\n";
        }
        text += CsvLine(figures[t].columns);
        for (const std::vector<FigureValue>& row : figures[t].rows) {
            std::vector<std::string> fields;
            for (const FigureValue& value : row) {
                fields.push_back(CsvField(value));
            }
            text += CsvLine(fields);
        }
    }
    return text;
}

namespace {

std::string JsonRow(const FigureTable& table, const std::vector<FigureValue>& row) {
    std::string text = "{";
    // The loop stops at the shorter of the two lists: a row with fewer cells than columns leaves
    // out the last keys, and cells beyond the columns are dropped.
    for (std::size_t i = 0; i < table.columns.size() && i < row.size(); ++i) {
        text += (i == 0 ? "" : ", ") + JsonQuote(table.columns[i]) + ": " + JsonValue(row[i]);
    }
    return text + "}";
}

std::string JsonDraw(std::int32_t index) {
    return "{\"index\": " + std::to_string(index) +
           ", \"date\": " + JsonQuote(FormatIsoDate(ComputeDrawDate(index))) + "}";
}

} // namespace

// The result is a member for an enclosing object, indented by two blanks, with no comma or line
// end after it. The caller supplies the outer braces and whatever follows, as FiguresJson does.
std::string ProvenanceJson(const ExportProvenance& p) {
    std::string choices = "{";
    for (const auto& [name, value] : ChoiceList(p.choices)) {
        // The text starts as a lone "{", so a size of 1 means nothing has been added yet and no
        // comma is due. Span 2 and number 7 give {"span": 2, "number": 7}.
        choices +=
            (choices.size() == 1 ? "" : ", ") + JsonQuote(name) + ": " + std::to_string(value);
    }
    for (const auto& [name, value] : p.moreChoices) {
        // JsonValue keeps the kind of each value, so a number stays a number and a text is quoted,
        // unlike the single line of text in ProvenanceFields.
        choices += (choices.size() == 1 ? "" : ", ") + JsonQuote(name) + ": " + JsonValue(value);
    }
    choices += "}";
    // With an empty history the last index would be -1, which is no draw, so both ends are written
    // as null.
    const bool any = p.historyDraws > 0;
    std::string text = "  \"provenance\": {\n";
    text += "    \"program\": " + JsonQuote(p.program) + ",\n";
    text += "    \"view\": " + JsonQuote(p.view) + ",\n";
    text += "    \"choices\": " + choices + ",\n";
    text += "    \"history\": {\"sha256\": " + JsonQuote(p.historySha256) +
            ", \"draws\": " + std::to_string(p.historyDraws) +
            ", \"first\": " + (any ? JsonDraw(0) : "null") +
            ", \"last\": " + (any ? JsonDraw(p.historyDraws - 1) : "null") + "},\n";
    text += "    \"range\": ";
    if (p.range) {
        text += "{\"draws\": " +
                std::to_string(static_cast<std::int64_t>(p.range->last) - p.range->first + 1) +
                ", \"first\": " + JsonDraw(p.range->first) +
                ", \"last\": " + JsonDraw(p.range->last) + "}";
    } else {
        text += "null";
    }
    return text + "\n  }";
}

namespace {

// The JSON file: an object with "provenance" and "figures", the figures an object of the
// tables by name, a one-row table as an object, any other as an array of objects, one a line.
std::string FiguresJson(const FigureSet& figures, const ExportProvenance& provenance) {
    std::string text = "{\n" + ProvenanceJson(provenance) + ",\n  \"figures\": {";
    for (std::size_t t = 0; t < figures.size(); ++t) {
        const FigureTable& table = figures[t];
        // The comma goes before every table but the first, so none trails. The explicit
        // std::string is needed because two character pointers cannot be added.
        text += (t == 0 ? "\n" : ",\n") + std::string("    ") + JsonQuote(table.name) + ": ";
        // A table marked single that does not hold exactly one row is written as an array after
        // all, so no row is lost and an empty one becomes [].
        if (table.single && table.rows.size() == 1) {
            text += JsonRow(table, table.rows.front());
            continue;
        }
        text += "[";
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            text += (r == 0 ? "\n" : ",\n") + std::string("      ") + JsonRow(table, table.rows[r]);
        }
        text += table.rows.empty() ? "]" : "\n    ]";
    }
    // With no tables the object is closed on the same line, giving "figures": {}. Otherwise the
    // closing brace gets its own line.
    text += figures.empty() ? "}\n}\n" : "\n  }\n}\n";
    return text;
}

// The choices `view` reads, as `state` holds them; seed: that of the random set, if known.
ExportChoices ChoicesOf(const ExportView& view, const AppState& state,
                        std::optional<std::uint32_t> seed) {
    // The state holds a span, a number and a draw whatever the view, so only those the view is
    // declared to read are copied. The others stay unset and appear in neither the provenance nor
    // the file name.
    ExportChoices choices;
    if (view.lastSpan > 0) {
        choices.span = state.drawsToTest;
    }
    if (view.number) {
        choices.number = state.testedNumber;
    }
    if (view.draw) {
        choices.draw = state.selectedDraw;
    }
    if (view.seed) {
        // This may still be unset when no seed was given to the exporter, and then the provenance
        // simply has no seed.
        choices.seed = seed;
    }
    return choices;
}

std::string_view Extension(ExportFormat format) {
    switch (format) {
    case ExportFormat::Png:
        return "png";
    case ExportFormat::Csv:
        return "csv";
    // Json leaves the switch and returns below it, so every path through the function ends in a
    // return.
    case ExportFormat::Json:
        break;
    }
    return "json";
}

} // namespace

// --- ViewExporter ---------------------------------------------------------------------------

ViewExporter::ViewExporter(AnalyzerApplication& app, std::string version,
                           std::optional<std::uint32_t> seed, std::span<const ExportView> views)
    : app_(app), version_(std::move(version)), seed_(seed), views_(views) {}

const ExportView* ViewExporter::ViewOf(const ui::Window& window) const {
    // A window that is not on this application's desktop has no view, and this is settled before
    // the cast looks at its type. Null is also the answer for a window that is no MainWindow or
    // whose mode is not among the exporter's views.
    if (!app_.Desktop().Contains(&window)) {
        return nullptr;
    }
    const auto* program = dynamic_cast<const MainWindow*>(&window);
    return program == nullptr ? nullptr : ExportViewOfMode(program->Mode(), views_);
}

bool ViewExporter::HasFigures(const ui::Window& window) const {
    const ExportView* view = ViewOf(window);
    return view != nullptr && view->figures;
}

ExportProvenance ViewExporter::Provenance(const ui::Window& window) const {
    const ExportView* view = ViewOf(window);
    const AppState& state = app_.State();
    const DrawHistory& history = app_.Store().History();
    ExportProvenance p;
    p.program = "kestrana " + version_;
    p.view = view == nullptr ? "" : std::string(view->name);
    p.historySha256 = HistorySha256(history);
    p.historyDraws = static_cast<std::int32_t>(history.size());
    // A window with no view still gets the program and the history, with an empty view name, no
    // choices and no range.
    if (view == nullptr) {
        return p;
    }
    p.choices = ChoicesOf(*view, state, seed_);
    // A view may have no range function, which comes out the same as a function that finds no
    // draws: no range.
    p.range = view->range == nullptr ? std::nullopt : view->range(state, history);
    return p;
}

ExportProvenance ViewExporter::PictureProvenance(const ui::Window& window) const {
    ExportProvenance pictured = Provenance(window);
    const ExportView* view = ViewOf(window);
    // The band belongs to the picture and changes no figure, so it is noted here and left out of
    // the provenance of CSV and JSON. The mode is tested before it is read, since it is an
    // optional.
    if (view != nullptr && app_.ShowsChanceBands() && view->mode &&
        DrawsChanceBand(*view->mode)) {
        pictured.moreChoices.emplace_back("band", std::string("on"));
    }
    return pictured;
}

// Gives the whole content of the file in memory and writes nothing. A PNG takes the pixels the
// window has now, so pending painting must be done first, while the figures are computed anew from
// the state and the history.
Result<std::string> ViewExporter::Export(const ui::Window& window, ExportFormat format) const {
    const ExportView* view = ViewOf(window);
    if (view == nullptr) {
        return Status::Failure("the window " + QuoteForMessage(window.Caption()) +
                               " has nothing to export");
    }
    const ExportProvenance provenance = Provenance(window);
    if (format == ExportFormat::Png) {
        std::vector<gfx::PngText> texts;
        // The list is a temporary that lives as long as the loop and that nothing else reads, so
        // its strings can be moved out.
        for (auto& [key, value] : ProvenanceFields(PictureProvenance(window))) {
            texts.push_back({std::move(key), std::move(value)});
        }
        Result<std::vector<std::uint8_t>> png = gfx::EncodePng(window.Surface(), texts);
        if (!png) {
            return png.GetStatus();
        }
        // The string is used as a byte container: it keeps its length, so zero bytes within the
        // PNG do not cut it short.
        return std::string(png.Value().begin(), png.Value().end());
    }
    // Tested only after the PNG branch has returned, because a view without figures can still
    // export its picture.
    if (!view->figures) {
        return Status::Failure("the " + std::string(view->name) + " window has no figures");
    }
    const FigureSet figures = view->figures(app_.State(), app_.Store().History());
    return format == ExportFormat::Csv ? FiguresCsv(figures, provenance)
                                       : FiguresJson(figures, provenance);
}

Status ViewExporter::Save(const ui::Window& window, ExportFormat format,
                          const std::string& path) const {
    // The content is complete before the path is touched, so a failed export writes nothing.
    const Result<std::string> bytes = Export(window, format);
    if (!bytes) {
        return bytes.GetStatus().WithContext("cannot write " + EscapeForMessage(path) + ": ");
    }
    return WriteFileAtomically(path, bytes.Value());
}

std::string ExportFileName(std::string_view view, const ExportChoices& choices,
                           ExportFormat format) {
    std::string name(view);
    if (choices.span) {
        // The spans as their menu names them: 1..5 the recent 200, 100, 50, 25 and 10 draws,
        // 6 (the skipping table's last) every draw since the first.
        const int span = *choices.span;
        // Entry 0 of spanLength is no span, so the lower bound is 1. Span 1 adds
        // "-past-200-draws", while a value outside the known spans, such as 0 or 7, falls through
        // to "-span-0" or "-span-7" and never indexes past the table.
        if (span >= 1 && span < static_cast<int>(spanLength.size())) {
            name += "-past-" + std::to_string(spanLength[static_cast<std::size_t>(span)]) +
                    "-draws";
        } else if (span == 6) {
            name += "-all-draws";
        } else {
            name += "-span-" + std::to_string(span);
        }
    }
    if (choices.number) {
        name += "-number-" + std::to_string(*choices.number);
    }
    if (choices.draw) {
        // The draw by its date, as a person knows it, rather than its index in the history.
        name += "-draw-" + FormatIsoDate(ComputeDrawDate(*choices.draw));
    }
    if (choices.seed) {
        name += "-seed-" + std::to_string(*choices.seed);
    }
    return name + "." + std::string(Extension(format));
}

std::string ViewExporter::SuggestedFileName(const ui::Window& window, ExportFormat format) const {
    // The name and the choices only: no need of the history's digest or the figures' range.
    const ExportView* view = ViewOf(window);
    if (view == nullptr) {
        return "kestrana." + std::string(Extension(format));
    }
    return ExportFileName(view->name, ChoicesOf(*view, app_.State(), seed_), format);
}

// --- The command line -------------------------------------------------------------------

namespace {

std::string ViewNames(std::span<const ExportView> views) {
    std::string names;
    for (const ExportView& view : views) {
        names += (names.empty() ? "" : ", ") + std::string(view.name);
    }
    return names;
}

std::string ViewQuoted(const ExportView& view) {
    return "'" + std::string(view.name) + "'";
}


} // namespace

Result<std::int64_t> WholeNumber(std::string_view option, const std::string& text,
                                 std::int64_t first, std::int64_t last, std::string_view range) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars would accept a leading minus and stop quietly at a letter, so the text must
    // consist of digits alone. "-5", "+5", "5x" and an empty text are refused, while "007" passes
    // as 7.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    // A number too long for 64 bits is still a whole number, so that error is let through to the
    // range test. For 20 nines the message then says it is outside the range.
    if (!digits || (ec != std::errc() && ec != std::errc::result_out_of_range) || ptr != end) {
        return Status::Failure(std::string(option) + " " + QuoteForMessage(text) +
                               " is not a whole number");
    }
    // The error code is tested first, because from_chars leaves `value` at 0 on overflow, and 0
    // may lie within the range.
    if (ec == std::errc::result_out_of_range || value < first || value > last) {
        return Status::Failure(std::string(option) + " " + QuoteForMessage(text) + " is outside " +
                               std::string(range));
    }
    return value;
}

Result<ExportRequest> CheckExportArguments(const ExportArguments& args, std::int32_t historyDraws,
                                           std::span<const ExportView> views) {
    // The checks run in the order view, output, band, format and choices, and the first failure is
    // the one reported. The request keeps a pointer into `views`, which must therefore outlive it.
    ExportRequest request;
    request.view = FindExportView(args.view, views);
    if (request.view == nullptr) {
        return Status::Failure((args.view.empty() ? std::string("no view named")
                                                  : "unknown view " + QuoteForMessage(args.view)) +
                               ": the views are " + ViewNames(views));
    }
    const ExportView& view = *request.view;

    // The output: exactly one file in a format the view has.
    int outputs = 0;
    // Each entry holds a pointer to an optional path, hence the double dereference below. An
    // option given with an empty path fails at once, even beside a valid one.
    for (const auto& [option, path, format] :
         {std::tuple{"--png", &args.png, ExportFormat::Png},
          std::tuple{"--csv", &args.csv, ExportFormat::Csv},
          std::tuple{"--json", &args.json, ExportFormat::Json}}) {
        if (!path->has_value()) {
            continue;
        }
        if ((*path)->empty()) {
            return Status::Failure(std::string("option '") + option + "' requires a FILE argument");
        }
        ++outputs;
        // A second output would overwrite the first here, but the count then reaches 2 and the
        // request is refused after the loop.
        request.format = format;
        request.path = **path;
    }
    if (outputs != 1) {
        return Status::Failure(std::string(outputs == 0 ? "no output" : "more than one output") +
                               ": give one of --png FILE, --csv FILE, --json FILE");
    }
    if (!view.mode && request.format != ExportFormat::Csv) {
        return Status::Failure("the history is exported as CSV only: --csv FILE");
    }
    if (args.band) {
        if (!view.mode || !DrawsChanceBand(*view.mode)) {
            return Status::Failure("the view " + ViewQuoted(view) +
                                   " has no use for --band: only frequency and frequency-chart "
                                   "draw the band chance gives");
        }
        if (request.format != ExportFormat::Png) {
            return Status::Failure("--band draws over the picture: give --png FILE");
        }
        request.band = true;
    }
    const bool tables = view.figures != nullptr || !view.mode; // the history is a table itself
    // A PNG needs a picture, and the other formats need tables. The history passes here as CSV,
    // since JSON and PNG were already refused for it above.
    if (request.format == ExportFormat::Png ? !view.picture : !tables) {
        return Status::Failure("the view " + ViewQuoted(view) +
                               (view.picture ? " has no figures: export its picture with --png FILE"
                                             : " has no picture"));
    }

    // The choices: only those the view takes, each in its range.
    const auto take = [&view](std::string_view option, const std::optional<std::string>& given,
                              bool takes, std::int64_t first, std::int64_t last,
                              const std::string& range, auto& into) -> Status {
        // An option that was not given succeeds before `takes` is looked at, so a view refuses
        // only what the user actually typed.
        if (!given) {
            return {};
        }
        if (!takes) {
            return Status::Failure("the view " + ViewQuoted(view) + " has no use for " +
                                   std::string(option));
        }
        const Result<std::int64_t> value = WholeNumber(option, *given, first, last, range);
        if (!value) {
            return value.GetStatus();
        }
        // `into` is a reference to an optional, so the reference is stripped to reach the type it
        // holds. The range test comes before this narrowing, so the bounds passed to `take` must
        // fit that type.
        into = static_cast<typename std::remove_reference_t<decltype(into)>::value_type>(
            value.Value());
        return {};
    };
    ExportChoices& choices = request.choices;
    // For a view without spans this reads "1..0", but it is never shown, because `take` refuses
    // the option before it checks the range.
    const std::string spans = "1.." + std::to_string(view.lastSpan) + ", the spans of " +
                              ViewQuoted(view) + " (1 = the past 200 draws" +
                              (view.lastSpan == 6 ? ", 6 = every draw)" : ", 5 = the past 10)");
    // The entry-date and data entry views show the 200 most recent draws (slots 1..200).
    const bool recent = view.mode && ShowsRecentSlot(*view.mode);
    // With 1000 draws such a view accepts 800..999. With fewer than 200 the maximum keeps the
    // first index at 0 instead of letting it go negative.
    const std::int32_t firstDraw = recent ? std::max(historyDraws - kRingSlots, 0) : 0;
    const std::string draws = (recent ? "the draws the view " + ViewQuoted(view) + " shows, "
                                      : std::string("the history, ")) +
                              std::to_string(firstDraw) + ".." + std::to_string(historyDraws - 1);
    // Otherwise an empty history would be reported as the senseless range 0..-1. A view that takes
    // no draw skips this and gets the "no use for" message below.
    if (args.draw && view.draw && historyDraws <= 0) {
        return Status::Failure("--draw " + QuoteForMessage(*args.draw) +
                               ": the history holds no draws");
    }
    // All four calls run, in this order, before the loop looks at the first result. The earliest
    // failure is returned, and the partly filled request is dropped with it.
    for (const Status& taken :
         {take("--span", args.span, view.lastSpan > 0, 1, view.lastSpan, spans, choices.span),
          take("--number", args.number, view.number, kLowestNumber, kHighestNumber, "1..38",
               choices.number),
          take("--draw", args.draw, view.draw, firstDraw, historyDraws - 1, draws, choices.draw),
          take("--seed", args.seed, view.seed, 0, kLastSeed, "0.." + std::to_string(kLastSeed),
               choices.seed)}) {
        if (!taken) {
            return taken;
        }
    }
    return request;
}

// --- Writing a request ------------------------------------------------------------------

namespace {

// The time of day of a seed (the inverse of PackTimeOfDay), or the system clock's; either
// way the seed the random set was drawn with is kept.
class SeedClock final : public Clock {
public:
    explicit SeedClock(std::optional<std::uint32_t> seed) : seed_(seed) {}
    TimeOfDay Now() override {
        // Without a given seed the first call fixes the time, and later calls repeat it, so Seed()
        // reports the value the program really worked with.
        if (!seed_) {
            seed_ = PackTimeOfDay(SystemClock().Now());
        }
        const auto s = static_cast<int>(*seed_);
        // The seed counts hundredths of a second since midnight: 4529678 gives 12 hours, 34
        // minutes, 56 seconds and 78 hundredths.
        return TimeOfDay{s / 360000, s / 6000 % 60, s / 100 % 60, s % 100};
    }
    // Empty until Now() has been called, unless a seed was given at the start.
    std::optional<std::uint32_t> Seed() const { return seed_; }

private:
    std::optional<std::uint32_t> seed_;
};

} // namespace

Status WriteExport(const ExportRequest& request, const DrawStore& store, std::string_view version,
                   const ViewSet& set) {
    const ExportView& view = *request.view;
    if (!view.mode) {
        ExportProvenance p;
        p.program = "kestrana " + std::string(version);
        p.view = std::string(view.name);
        p.historySha256 = HistorySha256(store.History());
        p.historyDraws = store.DrawCount();
        // An empty history leaves the range unset, as there is no last index to name.
        if (p.historyDraws > 0) {
            p.range = DrawSpan{0, p.historyDraws - 1};
        }
        std::vector<std::string> comments;
        for (const auto& [key, value] : ProvenanceFields(p)) {
            comments.push_back(key + ": " + value);
        }
        return WriteFileAtomically(request.path, WriteHistoryCsv(store.History(), comments));
    }

    // A program of its own on a copy of the draws, with no draw file: it saves nothing.
    auto clock = std::make_unique<SeedClock>(request.choices.seed);
    // The reference is taken before the pointer is moved into the application. The clock object
    // itself does not move, so the seed can still be read through it while the application holds
    // the clock.
    SeedClock& seedClock = *clock;
    AnalyzerApplication app(WindowsOf(set.views), DrawData(DrawStore(store.History())),
                            std::move(clock), std::make_unique<StandardRandomSource>(), set.modes);
    // Set before the first window is made, so the band is already there whenever a view paints.
    if (request.band) {
        app.SetChanceBands(StatisticsChanceBandSource());
    }
    ui::Desktop& desktop = app.Desktop();
    AppState& state = app.State();
    ui::Window* window = &app.InitMainWindow();
    desktop.PaintPending();
    const ExportChoices& choices = request.choices;
    // Put in place before the view opens, so that its first painting already uses the number.
    if (choices.number) {
        state.testedNumber = static_cast<std::int16_t>(*choices.number); // no view resets it
    }
    // The main window is open already, and `window` points to it, so only other views have to be
    // opened.
    if (view.mode != ViewMode::Main) {
        // The draw is picked in the date view, so a second-level view opens on it.
        window = OpenViewOfMode(app, *view.mode, [&](ViewMode mode, ui::Window& opened) {
            if (!choices.draw || !IsDateSelectionMode(mode)) {
                return;
            }
            state.selectedDraw = *choices.draw;
            if (mode == ViewMode::EntryDate) {
                // Slot 200 is the newest draw and slot 1 the one 199 before it: with 1000 draws,
                // index 999 gives 200 and index 800 gives 1.
                state.entrySlot = static_cast<std::int16_t>(*choices.draw - state.drawCount + 201);
            }
            // The window has to be marked and painted again, since it was opened before the draw
            // was chosen and a PNG copies its surface.
            opened.InvalidateAll(true);
            desktop.PaintPending();
        });
        if (window == nullptr) {
            return Status::Failure("cannot write " + EscapeForMessage(request.path) +
                                   ": the view " + ViewQuoted(view) + " does not open");
        }
    }
    // This must stay after the opening, or the chosen span would be lost. The window is then
    // repainted so that the picture agrees with the span in its provenance.
    if (choices.span) { // the views reset the span as they open
        state.drawsToTest = static_cast<std::uint16_t>(*choices.span);
        window->InvalidateAll(true);
        desktop.PaintPending();
    }
    // The exporter keeps only a span over this list, so the list needs a name and must outlive it.
    // It is built from the given set, so that the modes of that set's windows are found.
    const std::vector<ExportView> exports = ExportViewsOf(set.views);
    // The seed is read only now, after the views have opened, because without a given one the
    // clock settles it when first asked for the time.
    const ViewExporter exporter(app, std::string(version),
                                view.seed ? seedClock.Seed() : std::nullopt, exports);
    return exporter.Save(*window, request.format, request.path);
}

CommandReport RunExport(const DrawStore& store, const ExportArguments& args,
                        std::string_view version) {
    const Result<ExportRequest> request = CheckExportArguments(args, store.DrawCount());
    if (!request) {
        // Only refused arguments set this last field. A failed write, or a draw file that cannot
        // be loaded, leaves it at its default.
        return {request.GetStatus(), "", true};
    }
    return {WriteExport(request.Value(), store, version), ""};
}

CommandReport RunExport(const storage::DrawFile& file, const ExportArguments& args,
                        std::string_view version) {
    // The file is loaded before the arguments are checked, because the range of draws depends on
    // its count. When both are bad, the failure of the file is the one reported.
    const Result<DrawStore> store = LoadDrawStore(file);
    if (!store) {
        return {store.GetStatus(), ""};
    }
    return RunExport(store.Value(), args, version);
}

} // namespace kr
