// The indicated number's text of the Patterns view (see patterns_analysis.h).
#include "views/patterns_analysis.h"

#include "core/text_format.h"

namespace kr {

std::string IndicatedNumberText(int number) {
    std::string text = FormatNumber(number, 0);
    if (text.size() == 1) {
        text.insert(0, 1, ' ');
    }
    text += ' ';
    return text;
}

} // namespace kr
