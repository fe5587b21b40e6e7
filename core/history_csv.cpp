/*
 * Writes the draws as CSV text: comment lines, a header, then one row per draw. Dates are not
 * stored, so each is computed from the draw's position in the span, which must therefore start at
 * the first draw.
 */
#include "core/history_csv.h"

#include "core/draw_calendar.h"

#include <cstdint>

namespace kr {

std::string WriteHistoryCsv(std::span<const DrawRecord> history,
                            std::span<const std::string> comments) {
    std::string text;
    text.reserve(64 * (comments.size() + 1) + 32 * history.size());
    for (const std::string& comment : comments) {
        text += "# ";
        for (char c : comment) {
            // Where char is signed, bytes from 0x80 up would be negative and count as control
            // characters; the cast keeps UTF-8 text intact.
            const auto b = static_cast<unsigned char>(c);
            text += b < 0x20 || b == 0x7F ? ' ' : c;
        }
        text += '\n';
    }
    text += "index,date,n1,n2,n3,n4,n5\n";
    for (std::size_t i = 0; i < history.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        text += std::to_string(index);
        text += ',';
        text += FormatIsoDate(ComputeDrawDate(index));
        for (std::uint8_t n : history[i].numbers) {
            text += ',';
            text += std::to_string(n);
        }
        text += '\n';
    }
    return text;
}

} // namespace kr
