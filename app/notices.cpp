/*
 * Words the one-sentence notices for a saved draw and for a finished import. Both texts are put
 * together from the values passed in, with no state kept between calls; the draw's date is worked
 * out from its index.
 */
#include "app/notices.h"

#include "core/draw_calendar.h"
#include "core/draw_validation.h"
#include "core/message_text.h"

namespace kr {
namespace {

// The draw's date in words, without the padding of the day that the views' fixed columns
// want: "Saturday March 1, 1997".
std::string DateInWords(std::int32_t index) {
    std::string date = FormatDrawDate(ComputeDrawDate(index), " ");
    // Each pass removes one space of a double one and searches again from the start, so a longer
    // run also shrinks to a single space.
    for (std::size_t at = date.find("  "); at != std::string::npos; at = date.find("  ")) {
        date.erase(at, 1);
    }
    return date;
}

// Just n = 1 takes the singular, so zero reads "0 draws added".
std::string Count(std::int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::string SaveNoticeText(const storage::HistoryChange& change) {
    const std::string draw = DateInWords(change.index) + " (index " +
                             std::to_string(change.index) + ")";
    const std::string numbers = change.after ? RecordText(*change.after) : std::string("none");
    // A missing `before` is what marks an addition; the same change with one reads as a
    // correction.
    if (!change.before) {
        return "Saved the new draw of " + draw + ": " + numbers + ".";
    }
    return "Corrected the draw of " + draw + ": " + numbers + ", was " +
           RecordText(*change.before) + ".";
}

std::string ImportNoticeText(const ImportPlan& plan) {
    const ImportCounts& c = plan.counts;
    std::string text = "Imported " + EscapeForMessage(plan.fileName) + ": " +
                       Count(c.added, "draw added", "draws added") + ", " +
                       std::to_string(c.corrected) + " corrected, " +
                       std::to_string(c.unchanged) + " unchanged";
    // The conflicts get a clause just when there are some, while the other three counts are
    // written even at zero.
    if (c.conflicts > 0) {
        text += ", " + Count(c.conflicts, "differing draw left as it was",
                             "differing draws left as they were");
    }
    return text + ".";
}

} // namespace kr
