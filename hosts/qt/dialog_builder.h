// Modal Qt dialogs built from our dialog templates. Positions and sizes are converted from
// dialog units with the base units of our own font, and texts are drawn with that font, so a
// text wraps inside its rectangle exactly as the layout intends. Push buttons are Qt's; the
// button with id 1 ("OK") is the default button. Escape, the button with id 2 and the close
// box end the dialog as well, each reported as such.
//
// A dialog is shown at the window's zoom (hosts/qt/zoom.h), as the client surface is: each
// of its pixels a block of zoom x zoom device pixels, its texts, frames and icons drawn in
// our pixels and enlarged by the whole number, its buttons' font scaled with them. At zoom 1
// on a screen of ratio 1 it is exactly as laid out.
#pragma once

#include "platform/dialog.h"
#include "platform/dialog_layout.h"
#include "platform/resource_types.h"
#include "platform/surface.h"
#include "resources/artwork.h"

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kr::qt {

// Name of the object property that carries a control's resource id.
inline constexpr const char* kControlIdProperty = "krControlId";

// A text control: wraps and draws its text with our font inside its own rectangle
// (left-aligned or centred line by line), transparent over the dialog's background.
class GlyphText : public QWidget {
    Q_OBJECT

public:
    GlyphText(std::string text, bool centered, QWidget* parent);
    const std::string& Text() const { return text_; }
    bool Centered() const { return centered_; }
    // The lines as drawn at the current width (the control's width in our pixels).
    std::vector<std::string> Lines() const;
    // The text as drawn, in our pixels: the ink on a transparent ground.
    QImage Picture() const;
    // Draws the text in a control of `pixels` (our pixels), each shown as zoom x zoom device
    // pixels; without, our pixels are the widget's logical ones.
    void SetZoom(int zoom, QSize pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string text_;
    bool centered_;
    int zoom_ = 1;
    QSize pixels_; // empty: the widget's own size
};

// An outline-only black frame, one pixel wide, on the control's edges.
class BlackFrame : public QWidget {
    Q_OBJECT

public:
    explicit BlackFrame(QWidget* parent);
    // As GlyphText::SetZoom: the frame is one of our pixels wide, zoom device pixels.
    void SetZoom(int zoom, QSize pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int zoom_ = 1;
    QSize pixels_;
};

// A dialog that reports how it ended as a kr::ui::DialogEnd through its result code.
class HostDialog : public QDialog {
    Q_OBJECT

public:
    explicit HostDialog(QWidget* parent);
    ui::DialogEnd End() const { return static_cast<ui::DialogEnd>(result()); }

    void reject() override; // Escape and other cancels

protected:
    void closeEvent(QCloseEvent* event) override;
};

// Looks up an icon resource by name; a null image when there is none.
using IconLookup = std::function<QImage(std::string_view name)>;

// Builds the dialog (not yet shown). Controls carry their id in kControlIdProperty; the
// dialog's client area is the template's size in pixels. A message box (ui::MessageDialog,
// the program's error and notice box) shows besides, as a desktop's message box does, the
// style's warning icon at its left, the box widened by the icon's column, and its text with
// a capital first letter (the messages begin with a path or a lower-case word, as they are
// written to standard error too). zoom is the window's: device pixels per dialog pixel.
std::unique_ptr<HostDialog> BuildDialog(const ui::DialogTemplate& dialog, QWidget* parent,
                                        const IconLookup& icons, int zoom = 1);

// text with its first letter, when it is a lower-case ASCII one, made a capital.
std::string WithCapital(std::string text);

// Draws text with our font into image at (x, y) in color ink; pixels outside the image are
// skipped.
void DrawGlyphText(QImage& image, int x, int y, std::string_view text, QRgb ink);

// A copy of a surface as a QImage (for icons and bitmaps that Qt keeps).
QImage ToImage(const gfx::Surface& surface);

// The program's own icon resource named name (resources/artwork.h) as an image with its
// background transparent, the IconLookup of the real window; a null image when there is none.
QImage ResourceIcon(std::string_view name);

// An icon picture as an image: its pixels, opaque where the picture is and fully transparent
// elsewhere (ARGB32).
QImage IconImage(const res::IconPicture& picture);

} // namespace kr::qt
