// JSON form of recorded drawing calls; the format is described in draw_json.h.
#include "platform/draw_json.h"

#include "core/json_quote.h"

#include <cstdio>

namespace kr::gfx {
namespace {

// Turns one recorded drawing call into a JSON object by appending pieces to a single string.
// ToJson writes the call name, then the fields that call uses, then the clip, which closes the
// object. The helpers append a key with its value, or a value alone, without a comma on either
// side, so the caller places the commas between fields.
void AppendInts(std::string& out, std::initializer_list<int> values) {
    out += '[';
    bool first = true;
    for (int v : values) {
        if (!first)
            out += ',';
        first = false;
        out += std::to_string(v);
    }
    out += ']';
}

// The channels widen to int here, so they print as numbers: light gray becomes [192,192,192].
void AppendColor(std::string& out, Color c) {
    AppendInts(out, {c.r, c.g, c.b});
}

// The surrounding quote marks come from JsonQuote; the key written before the call opens none.
void AppendString(std::string& out, std::string_view text) {
    out += JsonQuote(text);
}

void AppendPen(std::string& out, const Pen& pen) {
    out += R"("pen":{"style":)";
    out += pen.style == PenStyle::Dot ? R"("dot")" : R"("solid")";
    out += R"(,"width":)";
    out += std::to_string(pen.width);
    out += R"(,"color":)";
    AppendColor(out, pen.color);
    out += '}';
}

void AppendBrush(std::string& out, const Brush& brush) {
    out += R"("brush":{"color":)";
    AppendColor(out, brush.color);
    out += '}';
}

void AppendRect(std::string& out, const Rect& r) {
    AppendInts(out, {r.left, r.top, r.right, r.bottom});
}

void AppendBackground(std::string& out, const DrawEntry& e) {
    out += R"("bkColor":)";
    AppendColor(out, e.bkColor);
    out += R"(,"bkMode":)";
    out += e.bkMode == BkMode::Opaque ? R"("opaque")" : R"("transparent")";
}

} // namespace

std::string ToJson(const DrawEntry& e) {
    std::string out = R"({"call":")";
    out += CallName(e.call);
    out += R"(",)";
    // Each case starts right after a comma and ends without one, because the clip below brings its
    // own.
    switch (e.call) {
    case DrawEntry::Call::MoveTo:
        out += R"("to":)";
        AppendInts(out, {e.p1.x, e.p1.y});
        break;
    case DrawEntry::Call::LineTo:
        out += R"("from":)";
        AppendInts(out, {e.p1.x, e.p1.y});
        out += R"(,"to":)";
        AppendInts(out, {e.p2.x, e.p2.y});
        out += ',';
        AppendPen(out, e.pen);
        // Widths of 1 and less pass, so a dotted pen of width 1 adds the background, while one of
        // width 2 is written as "dot" without it.
        if (e.pen.style == PenStyle::Dot && e.pen.width <= 1) {
            out += ',';
            AppendBackground(out, e);
        }
        break;
    case DrawEntry::Call::Rectangle:
        out += R"("rect":)";
        AppendRect(out, e.rect);
        out += ',';
        AppendPen(out, e.pen);
        out += ',';
        AppendBrush(out, e.brush);
        break;
    case DrawEntry::Call::TextOut:
        out += R"("at":)";
        AppendInts(out, {e.p1.x, e.p1.y});
        out += R"(,"text":)";
        AppendString(out, e.text);
        out += R"(,"textColor":)";
        AppendColor(out, e.textColor);
        out += ',';
        AppendBackground(out, e);
        break;
    // Here rect is the area copied from and p1 is where it lands.
    case DrawEntry::Call::BitBlt:
        out += R"("to":)";
        AppendInts(out, {e.p1.x, e.p1.y});
        out += R"(,"source":)";
        AppendRect(out, e.rect);
        break;
    case DrawEntry::Call::FillRect:
        out += R"("rect":)";
        AppendRect(out, e.rect);
        out += ',';
        AppendBrush(out, e.brush);
        break;
    }
    out += R"(,"clip":)";
    AppendRect(out, e.clip);
    out += '}';
    return out;
}

} // namespace kr::gfx
