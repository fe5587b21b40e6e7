// kr_export_icon DIR: writes the program's icon "KR" for the desktop's icon theme under DIR,
// as the install puts it under share/icons:
//   DIR/hicolor/<size>x<size>/apps/kestrana.png   for each of res::kThemeIconSizes, with a
//                                                  transparent background (ARGB PNG), and
//   DIR/hicolor/scalable/apps/kestrana.svg         the 32 x 32 icon as one square per run of
//                                                  equal pixels, drawn without smoothing.
// Run by the build. Each file is written to a temporary file renamed into place.
#include "core/atomic_file.h"
#include "hosts/qt/dialog_builder.h"
#include "resources/artwork.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// "#rrggbb" of a color.
std::string HexColor(kr::gfx::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// The 32 x 32 picture as SVG: each horizontal run of opaque pixels of one color is a
// rectangle of whole units, so the drawing stays square-edged at any size.
std::string IconSvg(const kr::res::IconPicture& icon) {
    const int size = icon.pixels.Width();
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(size) + "\" height=\"" + std::to_string(size) +
                      "\" viewBox=\"0 0 " + std::to_string(size) + " " + std::to_string(size) +
                      "\" shape-rendering=\"crispEdges\">\n";
    const auto opaque = [&](int x, int y) {
        return icon.opaque[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                           static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < size; ++y) {
        int x = 0;
        while (x < size) {
            if (!opaque(x, y)) {
                ++x;
                continue;
            }
            const kr::gfx::Color c = icon.pixels.Pixel(x, y);
            int end = x + 1;
            while (end < size && opaque(end, y) && icon.pixels.Pixel(end, y) == c) {
                ++end;
            }
            svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                   "\" width=\"" + std::to_string(end - x) + "\" height=\"1\" fill=\"" +
                   HexColor(c) + "\"/>\n";
            x = end;
        }
    }
    svg += "</svg>\n";
    return svg;
}

bool Write(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "kr_export_icon: cannot create %s: %s\n",
                     path.parent_path().c_str(), error.message().c_str());
        return false;
    }
    if (const kr::Status written = kr::WriteFileAtomically(path.string(), bytes); !written) {
        std::fprintf(stderr, "kr_export_icon: %s\n", written.Message().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kr_export_icon DIR\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "hicolor";
    for (const int size : kr::res::kThemeIconSizes) {
        const kr::res::IconPicture icon = kr::res::LoadIconPicture("KR", size);
        if (icon.pixels.Width() != size) {
            std::fprintf(stderr, "kr_export_icon: the icon resource KR is empty\n");
            return 1;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!kr::qt::IconImage(icon).save(&buffer, "PNG")) {
            std::fprintf(stderr, "kr_export_icon: the %d x %d icon could not be encoded\n", size,
                         size);
            return 1;
        }
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        if (!Write(dir / name / "apps" / "kestrana.png",
                   std::string_view(png.constData(), static_cast<std::size_t>(png.size())))) {
            return 1;
        }
    }
    if (!Write(dir / "scalable" / "apps" / "kestrana.svg",
               IconSvg(kr::res::LoadIconPicture("KR", kr::res::kIconSize)))) {
        return 1;
    }
    return 0;
}
