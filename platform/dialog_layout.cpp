#include "platform/dialog_layout.h"

#include "platform/window.h"

#include <algorithm>
#include <cstdlib>

namespace kr::ui {
namespace {

// Rounded a * b / c for c > 0, halves away from zero.
int MulDivRound(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    const long long q = (std::llabs(p) * 2 + c) / (2LL * c);
    return static_cast<int>(p < 0 ? -q : q);
}

// Appends the lines of one paragraph (no '\n' inside).
void WrapParagraph(const gfx::Font& font, std::string_view text, int width,
                   std::vector<std::string>& lines) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Spaces at the start of a continuation line are dropped; the first line keeps its
        // leading spaces (an author's indent).
        if (pos > 0) {
            while (pos < text.size() && text[pos] == ' ') {
                ++pos;
            }
            if (pos == text.size()) {
                break;
            }
        }
        // Longest prefix that fits, then back off to the last space inside it.
        int used = 0;
        std::size_t end = pos;
        while (end < text.size() && used + font.Advance(text[end]) <= width) {
            used += font.Advance(text[end]);
            ++end;
        }
        if (end == text.size()) {
            lines.emplace_back(text.substr(pos));
            return;
        }
        std::size_t cut = end;
        if (text[end] != ' ') {
            const auto space = text.substr(pos, end - pos).rfind(' ');
            if (space != std::string_view::npos && space > 0) {
                cut = pos + space;
            }
        }
        if (cut == pos) {
            cut = pos + 1; // not even one character fits: take it anyway
        }
        std::string_view line = text.substr(pos, cut - pos);
        while (line.size() > 1 && line.back() == ' ') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        pos = cut;
    }
}

} // namespace

BaseUnits DialogBaseUnits(const gfx::Font& font) {
    return {font.AverageCharWidth(), font.CellHeight()};
}

int DialogUnitsToPixelsX(int units, BaseUnits base) {
    return MulDivRound(units, base.x, 4);
}
int DialogUnitsToPixelsY(int units, BaseUnits base) {
    return MulDivRound(units, base.y, 8);
}

gfx::Rect DialogRectToPixels(int x, int y, int width, int height, BaseUnits base) {
    const int left = DialogUnitsToPixelsX(x, base);
    const int top = DialogUnitsToPixelsY(y, base);
    return {left, top, left + DialogUnitsToPixelsX(width, base),
            top + DialogUnitsToPixelsY(height, base)};
}

std::vector<std::string> WrapText(const gfx::Font& font, std::string_view text, int width) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos <= text.size() && !text.empty()) {
        std::size_t nl = text.find('\n', pos);
        const bool last = nl == std::string_view::npos;
        if (last) {
            nl = text.size();
        }
        const std::size_t before = lines.size();
        WrapParagraph(font, text.substr(pos, nl - pos), width, lines);
        if (lines.size() == before && !last) {
            lines.emplace_back(); // an empty paragraph is an empty line
        }
        if (last) {
            break;
        }
        pos = nl + 1;
    }
    return lines;
}

DialogTemplate MessageDialog(std::string caption, std::string text) {
    // In dialog units: a text column of 220 (about 55 average characters), margins of 8,
    // lines of 8 (one cell), the OK button 40 x 18 as in the program's other dialogs.
    constexpr int kWidth = 236;
    constexpr int kMargin = 8;
    constexpr int kTextWidth = kWidth - 2 * kMargin;
    constexpr int kLineHeight = 8;
    constexpr int kButtonWidth = 40;
    constexpr int kButtonHeight = 18;
    // The dialog is centred in a view's client area (kClientWidth x kClientHeight, window.h).

    const gfx::Font& font = gfx::Font::System();
    const BaseUnits base = DialogBaseUnits(font);
    const int lines = std::max<int>(
        1, static_cast<int>(WrapText(font, text, DialogUnitsToPixelsX(kTextWidth, base)).size()));
    const int textHeight = lines * kLineHeight;
    const int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;

    DialogTemplate dialog;
    dialog.name = kMessageDialogName;
    dialog.caption = std::move(caption);
    dialog.width = kWidth;
    dialog.height = height;
    // Pixels back to dialog units, truncated; a dialog taller than the view starts at its top.
    dialog.x = std::max(0, (kClientWidth - DialogUnitsToPixelsX(kWidth, base)) / 2 * 4 / base.x);
    dialog.y = std::max(0, (kClientHeight - DialogUnitsToPixelsY(height, base)) / 2 * 8 / base.y);
    dialog.controls.push_back(
        {ControlKind::StaticText, -1, kMargin, kMargin, kTextWidth, textHeight, std::move(text)});
    dialog.controls.push_back({ControlKind::DefPushButton, 1, (kWidth - kButtonWidth) / 2,
                               kMargin + textHeight + kMargin, kButtonWidth, kButtonHeight, "OK"});
    return dialog;
}

} // namespace kr::ui
