// The indicated number's text of the Patterns view (see patterns_analysis.h).
#include "views/patterns_analysis.h"

#include "core/text_format.h"

namespace kr {

std::vector<PatternsMark> ComputePatternsMarks(const RecentDraws& recent, int indicated) {
    std::vector<PatternsMark> marks;
    marks.reserve(kRingSlots * kNumbersPerDraw);
    for (int s = 1; s <= kRingSlots; ++s) {
        for (int j = 1; j <= kNumbersPerDraw; ++j) {
            const int v = recent.Number(s, j);
            if (v < kLowestNumber || v > kHighestNumber) {
                continue; // no row to mark it in
            }
            marks.push_back({s, v, PatternsColumnX(s), PatternsMarkTop(v), v == indicated});
        }
    }
    return marks;
}

std::string IndicatedNumberText(int number) {
    std::string text = FormatNumber(number, 0);
    if (text.size() == 1) {
        text.insert(0, 1, ' ');
    }
    text += ' ';
    return text;
}

} // namespace kr
