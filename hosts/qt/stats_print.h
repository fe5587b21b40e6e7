// The statistics on paper: the report the statistics window prints ("Print…", "Export PDF…")
// and `kestrana stats --pdf FILE` writes, the same pages for the same figures.
//
// What it holds, in order: the range; the numbers' table whole (all 38 rows, every column of
// numbers.csv) with its sentence and the bar chart of the counts; the 20 pairs and the 20
// triples with the highest counts (the library's top lists; all 703 and 8,436 are in the window
// and in pairs.csv and triples.csv); the gaps' and the repeats' tables; the simulated
// statistics when the figures have simulated histories; the 'OVERDUE' back-test; the ticket's
// matches and the draws that matched 3 or more when there is a ticket; the table of tests; each
// with its sentence, and the closing sentence that nothing here predicts a draw. The cells are the
// tables' figures to five significant digits, as the window shows them (the CSV files carry them
// whole).
//
// Every page's footer holds the provenance (the program, the history's SHA-256 and draws, the
// range and the choices) and "page i of n". A page break never cuts a row: a table that goes on
// to the next page repeats its header there; a heading never ends a page.
#pragma once

#include "app/exports.h"
#include "stats/report.h"

#include <QString>
#include <string>

class QPagedPaintDevice;

namespace kr::qt {

// A cell as the report shows it: a real to five significant digits (blank for none or NaN),
// anything else as its CSV field.
QString ReportCellText(const FigureValue& value);

// Paints the report's pages on device (a QPdfWriter or a QPrinter, its page already set up);
// false when the painter could not start on it. `tables` are StatsFigureTables(report, ...).
bool PaintStatsReport(QPagedPaintDevice& device, const stats::StatsReport& report,
                      const FigureSet& tables, const ExportProvenance& provenance);

// The report as the bytes of a PDF: A4 landscape at 300 dpi. The same figures give the same
// text and pictures (QPdfWriter adds its own date and document ID). Needs a Qt GUI application.
std::string StatsReportPdf(const stats::StatsReport& report, const FigureSet& tables,
                           const ExportProvenance& provenance);

// The same for `kestrana stats --pdf`, without a display: a Qt GUI application on the offscreen
// platform is started for the painting when none is running.
std::string StatsReportPdfWithoutDisplay(const stats::StatsReport& report, const FigureSet& tables,
                                         const ExportProvenance& provenance);

} // namespace kr::qt
