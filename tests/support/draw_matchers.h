// Helpers for tests that assert on recorded drawing calls: picking lines and texts out of a
// paint's entries, comparing them with readable failure output, and comparing surfaces pixel
// for pixel. Header only; every test folder includes it as "tests/support/draw_matchers.h".
#pragma once

#include "platform/device_context.h"
#include "platform/draw_json.h"
#include "shell/chart_parts.h"
#include "shell/palette.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace kr::gfx {

inline void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
inline void PrintTo(const DrawEntry& e, std::ostream* os) {
    *os << ToJson(e);
}

} // namespace kr::gfx

namespace kr {

inline void PrintTo(const ChartBar& b, std::ostream* os) {
    *os << "{number " << b.number << ", x " << b.x << ", top " << b.top
        << (b.guideLine ? ", guide line}" : "}");
}

} // namespace kr

namespace kr::test {

using gfx::DrawEntry;

// n drawn in two characters, a space before a number below 10 (" 7", "12"), as the number
// labels, the calendar's days and the trend graph's steps are drawn. Appended piece by
// piece: GCC 12 at -O3 reports a false -Wrestrict overlap in the inlined
// `" " + std::string&&`.
inline std::string TwoCharacters(int n) {
    std::string text = n < 10 ? " " : "";
    text += std::to_string(n);
    return text;
}

// A line-to drawn with a pen of this style, width and color.
inline bool IsLine(const DrawEntry& e, gfx::PenStyle style, int width, gfx::Color color) {
    return e.call == DrawEntry::Call::LineTo && e.pen.style == style && e.pen.width == width &&
           e.pen.color == color;
}
inline bool IsSolidLine(const DrawEntry& e, int width, gfx::Color color) {
    return IsLine(e, gfx::PenStyle::Solid, width, color);
}

// The entries of one kind of call, in order.
inline std::vector<DrawEntry> Calls(const std::vector<DrawEntry>& entries, DrawEntry::Call call) {
    std::vector<DrawEntry> out;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(out),
                 [&](const DrawEntry& e) { return e.call == call; });
    return out;
}

// The text outputs drawn in `color`, in order.
inline std::vector<DrawEntry> TextEntries(const std::vector<DrawEntry>& entries, gfx::Color color) {
    std::vector<DrawEntry> out;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(out), [&](const DrawEntry& e) {
        return e.call == DrawEntry::Call::TextOut && e.textColor == color;
    });
    return out;
}

// A text as drawn: where, what, in which color.
struct Text {
    gfx::Point at;
    std::string text;
    gfx::Color color;
    friend bool operator==(const Text&, const Text&) = default;
};
inline void PrintTo(const Text& t, std::ostream* os) {
    *os << "(" << t.at.x << ", " << t.at.y << ") \"" << t.text << "\" ";
    gfx::PrintTo(t.color, os);
}

// Every text output, in order.
inline std::vector<Text> Texts(const std::vector<DrawEntry>& entries) {
    std::vector<Text> out;
    for (const DrawEntry& e : entries) {
        if (e.call == DrawEntry::Call::TextOut) {
            out.push_back({e.p1, e.text, e.textColor});
        }
    }
    return out;
}

// The text outputs with their top at y (one line of texts), in order.
inline std::vector<Text> TextsAtY(const std::vector<DrawEntry>& entries, int y) {
    std::vector<Text> out;
    for (const Text& t : Texts(entries)) {
        if (t.at.y == y) {
            out.push_back(t);
        }
    }
    return out;
}

// A line segment as drawn, start to end.
struct Segment {
    gfx::Point from;
    gfx::Point to;
    friend bool operator==(const Segment&, const Segment&) = default;
};
inline void PrintTo(const Segment& s, std::ostream* os) {
    *os << "(" << s.from.x << ", " << s.from.y << ")-(" << s.to.x << ", " << s.to.y << ")";
}

// The segments of the lines drawn with a pen of this style, width and color, in order.
inline std::vector<Segment> Segments(const std::vector<DrawEntry>& entries, gfx::PenStyle style,
                                     int width, gfx::Color color) {
    std::vector<Segment> out;
    for (const DrawEntry& e : entries) {
        if (IsLine(e, style, width, color)) {
            out.push_back({e.p1, e.p2});
        }
    }
    return out;
}

// The frames drawn with DrawFrame in a solid pen of this width and color, in order: a
// move-to followed by four line-tos with that pen that go right, down, left and back up to
// the start. Each as (left, top, right, bottom) in the coordinates passed.
inline std::vector<gfx::Rect> Frames(const std::vector<DrawEntry>& entries, int width,
                                     gfx::Color color) {
    std::vector<gfx::Rect> out;
    for (std::size_t i = 0; i + 4 < entries.size(); ++i) {
        const DrawEntry& m = entries[i];
        if (m.call != DrawEntry::Call::MoveTo) {
            continue;
        }
        bool framed = true;
        for (std::size_t k = 1; k <= 4; ++k) {
            framed = framed && IsSolidLine(entries[i + k], width, color);
        }
        if (!framed) {
            continue;
        }
        const gfx::Point a = m.p1;
        const gfx::Point b = entries[i + 1].p2;
        const gfx::Point c = entries[i + 2].p2;
        const gfx::Point d = entries[i + 3].p2;
        const gfx::Point e = entries[i + 4].p2;
        if (b.y == a.y && c.x == b.x && d.y == c.y && d.x == a.x && e == a) {
            out.push_back({a.x, a.y, c.x, c.y});
            i += 4;
        }
    }
    return out;
}

// The bars of a bar chart, in paint order: vertical solid lines of width 3 in `color` rising
// from the base line y = 355 (the stub of a zero bar ends at 356).
inline std::vector<Segment> BarSegments(const std::vector<DrawEntry>& entries, gfx::Color color) {
    std::vector<Segment> out;
    for (const Segment& s : Segments(entries, gfx::PenStyle::Solid, 3, color)) {
        if (s.from.y == 355 && s.from.x == s.to.x) {
            out.push_back(s);
        }
    }
    return out;
}

// The text drawn last with its top-left corner at `at`; nullptr when none was.
inline const DrawEntry* TextAt(const std::vector<DrawEntry>& entries, gfx::Point at) {
    const DrawEntry* found = nullptr;
    for (const DrawEntry& e : entries) {
        if (e.call == DrawEntry::Call::TextOut && e.p1 == at) {
            found = &e;
        }
    }
    return found;
}

// The dotted magenta guides of a bar chart, in paint order.
inline std::vector<Segment> GuideSegments(const std::vector<DrawEntry>& entries) {
    return Segments(entries, gfx::PenStyle::Dot, 1, kMagenta);
}

// Two surfaces of the same size with the same pixels.
inline bool SamePixels(const gfx::Surface& a, const gfx::Surface& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + 3 * a.Width() * a.Height(), b.Data());
}

} // namespace kr::test
