// kr_export_icon OUT.png: writes the program's icon "KR" (32 x 32) as a PNG for the
// desktop's icon theme. Run by the build; the installed file is share/icons/hicolor/32x32/
// apps/kestrana.png.
#include "resources/artwork.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kr_export_icon OUT.png\n");
        return 2;
    }
    const kr::gfx::Bitmap icon = kr::res::LoadIcon("KR");
    if (icon.Width() == 0) {
        std::fprintf(stderr, "kr_export_icon: the icon resource KR is empty\n");
        return 1;
    }
    if (const kr::Status written = icon.pixels.WritePng(argv[1]); !written) {
        std::fprintf(stderr, "kr_export_icon: %s\n", written.Message().c_str());
        return 1;
    }
    return 0;
}
