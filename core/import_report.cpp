/*
 * Words an import plan line by line: errors, conflicts, corrections, then a summary that is
 * written even when the plan is empty. Each line opens with the escaped file name, so the output
 * can be matched to its source.
 */
#include "core/import_report.h"

#include "core/draw_calendar.h"
#include "core/draw_validation.h"
#include "core/message_text.h"

namespace kr {

std::string FormatImportReport(const ImportPlan& plan) {
    const std::string name = EscapeForMessage(plan.fileName);
    const auto at = [&](std::int64_t line) {
        return line == 0 ? name + ": " : name + ":" + std::to_string(line) + ": ";
    };
    std::string text;
    for (const ImportError& error : plan.errors) {
        text += at(error.line) + error.message + "\n";
    }
    // The error count can exceed the list: 120 counted with 100 listed gives "20 more errors not
    // listed".
    const std::int64_t unlisted =
        plan.counts.errors - static_cast<std::int64_t>(plan.errors.size());
    if (unlisted > 0) {
        text += at(0) + Plural(unlisted, "more error", "more errors") + " not listed\n";
    }
    for (const DrawChange& conflict : plan.conflicts) {
        text += at(conflict.line) + "conflict: " + FormatDrawDate(conflict.date, " ") +
                " is stored as " + RecordText(conflict.stored.value_or(DrawRecord{})) +
                ", the file has " + RecordText(conflict.imported) + "; left alone\n";
    }
    for (const DrawChange& change : plan.changes) {
        // A change without a stored record replaces nothing, so it gets no line of its own.
        if (change.stored) {
            text += at(change.line) + "correction: " + FormatDrawDate(change.date, " ") + " was " +
                    RecordText(*change.stored) + ", becomes " + RecordText(change.imported) + "\n";
        }
    }
    const ImportCounts& c = plan.counts;
    // The closing note depends on the full error count, not on how many errors were listed.
    text += at(0) + std::to_string(c.unchanged) + " unchanged, " + std::to_string(c.added) +
            " added, " + std::to_string(c.corrected) + " corrected, " +
            Plural(c.conflicts, "conflict", "conflicts") + ", " +
            Plural(c.errors, "error", "errors") + (c.errors > 0 ? "; nothing is imported" : "") +
            "\n";
    return text;
}

} // namespace kr
