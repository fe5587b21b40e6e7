// Layout of dialog resources in pixels of our own font: the dialog base units and the
// word wrapping of static texts. Pure functions of the font, with no toolkit, so a host's
// dialogs use the same metrics as every window the program draws itself.
#pragma once

#include "platform/font.h"
#include "platform/resource_types.h"
#include "platform/surface.h"

#include <string>
#include <string_view>
#include <vector>

namespace kr::ui {

// The dialog base units of a font, in pixels: x is the average character width (of the 52
// Latin letters, rounded to nearest), y the cell height. One horizontal dialog unit is x/4
// pixels, one vertical unit y/8.
struct BaseUnits {
    int x = 0;
    int y = 0;
};

BaseUnits DialogBaseUnits(const gfx::Font& font);

// Dialog units to pixels, rounded to nearest (halves away from zero), as the old platform
// mapped dialog rectangles. Negative units map symmetrically.
int DialogUnitsToPixelsX(int units, BaseUnits base);
int DialogUnitsToPixelsY(int units, BaseUnits base);

// A dialog rectangle in pixels.
gfx::Rect DialogRectToPixels(int x, int y, int width, int height, BaseUnits base);

// Breaks text into lines no wider than width pixels. Lines break at spaces; the spaces at a
// break are dropped. A word wider than a whole line is broken between characters, so no
// text is lost; every line holds at least one character even when width is smaller than
// that character. '\n' forces a break. An empty text gives no lines.
std::vector<std::string> WrapText(const gfx::Font& font, std::string_view text, int width);

// The resource name every message dialog carries.
inline constexpr const char* kMessageDialogName = "MESSAGE";

// A dialog built at run time that shows one message: caption, text and an "OK" button (id
// 1, the default), for the errors the program must report (a save that failed, a draw file
// that cannot be loaded). The text, wrapped with WrapText at the text control's width in
// our font, sets the height, so every line shows; the dialog stands centred in a view's
// client area. Run it like any template: desktop.RunDialog(window, MessageDialog(...)).
DialogTemplate MessageDialog(std::string caption, std::string text);

} // namespace kr::ui
