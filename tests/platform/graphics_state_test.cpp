// Device context state: the start state, selections that return the previous object, the
// guards that select it back; and the recorder with the JSON form of its entries.
#include "graphics_test_art.h"
#include "platform/draw_json.h"
#include "platform/device_context.h"

#include <gtest/gtest.h>

namespace kr::gfx {
namespace {

// Sets state on a drawing context over tiny surfaces and reads it back through the getters and the
// setters' return values. The guard tests rest on scope: a selection lasts until its block ends,
// and the value read after the block must be the one from before it. The recorder tests pass a log
// to the context and check what the drawing calls leave in it. The JSON tests need no context:
// entries filled by hand are turned into text and compared with exact strings.
constexpr Color kA{1, 2, 3};
constexpr Color kB{4, 5, 6};

TEST(DeviceContextState, StartsWithTheOldPlatformDefaults) {
    Surface s(4, 4);
    DeviceContext dc(s, s.Bounds());
    EXPECT_EQ(dc.CurrentPen(), kStockBlackPen);
    EXPECT_EQ(dc.CurrentBrush(), kStockWhiteBrush);
    EXPECT_EQ(dc.TextColor(), (Color{0, 0, 0}));
    EXPECT_EQ(dc.BkColor(), (Color{255, 255, 255}));
    // The mode is read here through the setter's return value, so this check also leaves the
    // context transparent; the check after it does not depend on the mode.
    EXPECT_EQ(dc.SetBkMode(BkMode::Transparent), BkMode::Opaque);
    EXPECT_EQ(dc.CurrentPosition(), (Point{0, 0}));
}

TEST(DeviceContextState, SelectingReturnsThePreviousObject) {
    Surface s(4, 4);
    DeviceContext dc(s, s.Bounds());
    const Pen p1{PenStyle::Dot, 1, kA};
    const Pen p2{PenStyle::Solid, 3, kB};
    EXPECT_EQ(dc.SelectPen(p1), kStockBlackPen);
    EXPECT_EQ(dc.SelectPen(p2), p1);
    EXPECT_EQ(dc.CurrentPen(), p2);
    EXPECT_EQ(dc.SelectBrush(Brush{kA}), kStockWhiteBrush);
    EXPECT_EQ(dc.SelectBrush(Brush{kB}), Brush{kA});
    EXPECT_EQ(dc.SetTextColor(kA), (Color{0, 0, 0}));
    EXPECT_EQ(dc.SetTextColor(kB), kA);
    EXPECT_EQ(dc.SetBkColor(kA), (Color{255, 255, 255}));
    EXPECT_EQ(dc.SetBkColor(kB), kA);
    dc.SetBkMode(BkMode::Transparent);
    EXPECT_EQ(dc.SetBkMode(BkMode::Opaque), BkMode::Transparent);
}

TEST(DeviceContextState, GuardsSelectThePreviousObjectBack) {
    Surface s(4, 4);
    DeviceContext dc(s, s.Bounds());
    // This pen is not the stock one, so a guard that restored the defaults instead of the saved
    // pen would fail below.
    const Pen outer{PenStyle::Solid, 2, kA};
    dc.SelectPen(outer);
    {
        // The guards need names: an unnamed temporary would be destroyed, and the old object
        // selected back, at the end of its own statement, before the checks run.
        const PenSelection pen(dc, Pen{PenStyle::Dot, 1, kB});
        const BrushSelection brush(dc, Brush{kB});
        EXPECT_EQ(dc.CurrentPen(), (Pen{PenStyle::Dot, 1, kB}));
        EXPECT_EQ(dc.CurrentBrush(), Brush{kB});
    }
    EXPECT_EQ(dc.CurrentPen(), outer);
    EXPECT_EQ(dc.CurrentBrush(), kStockWhiteBrush);
}

TEST(MemoryContext, BitmapGuardSelectsThePreviousBitmapBack) {
    // The bitmaps are declared before the memory context and so outlive it and the guards. The
    // checks compare addresses: what is selected must be these very objects, not copies.
    const Bitmap first{Surface(2, 2, kA)};
    const Bitmap second{Surface(3, 1, kB)};
    MemoryDC memory;
    EXPECT_EQ(memory.Selected(), nullptr);
    {
        const BitmapSelection outer(memory, first);
        EXPECT_EQ(memory.Selected(), &first);
        {
            const BitmapSelection inner(memory, second);
            EXPECT_EQ(memory.Selected(), &second);
        }
        EXPECT_EQ(memory.Selected(), &first);
    }
    EXPECT_EQ(memory.Selected(), nullptr);
}

TEST(Recorder, KeepsOneEntryACallInOrderWithTheEffectiveParameters) {
    Surface s(50, 40);
    DrawLog log;
    // The clip reaches past the 50 x 40 surface at the left and the bottom. The entries must hold
    // it cut to the surface: -10 becomes 0 and 100 becomes 40, while 5 and 45 stay.
    DeviceContext dc(s, Rect{-10, 5, 45, 100}, &log);
    dc.SelectPen(Pen{PenStyle::Solid, 3, kA});
    dc.MoveTo(1, 2);
    dc.LineTo(30, 2);
    dc.SelectBrush(Brush{kB});
    dc.Rectangle(3, 4, 20, 10);
    dc.SetTextColor(kA);
    dc.SetBkColor(kB);
    // The count of 19 takes the two leading spaces and the 17 characters after them, and leaves
    // out the two trailing spaces of the 21 in the string.
    dc.TextOut(7, 8, "  Tested Number: 12  ", 19);
    Surface source(6, 5);
    // The source has 5 rows and the copy asks for 5 starting at row 1, so the entry's rectangle
    // ends at 6: it holds what was asked for, not what the source can give.
    dc.BitBlt(2, 3, 6, 5, source, 0, 1);
    dc.FillRect(Rect{0, 0, 9, 9}, Brush{kA});

    // Six drawing calls give six entries; the four state changes between them give none. The
    // assertion ends the test on a shorter log, before the indexing below could read past its end.
    ASSERT_EQ(log.entries.size(), 6u);
    const Rect clip{0, 5, 45, 40};
    const auto& e = log.entries;
    EXPECT_EQ(e[0].call, DrawEntry::Call::MoveTo);
    EXPECT_EQ(e[0].p1, (Point{1, 2}));
    EXPECT_EQ(e[1].call, DrawEntry::Call::LineTo);
    EXPECT_EQ(e[1].p1, (Point{1, 2}));
    EXPECT_EQ(e[1].p2, (Point{30, 2}));
    EXPECT_EQ(e[1].pen, (Pen{PenStyle::Solid, 3, kA}));
    EXPECT_EQ(e[2].call, DrawEntry::Call::Rectangle);
    EXPECT_EQ(e[2].rect, (Rect{3, 4, 20, 10}));
    EXPECT_EQ(e[2].brush, Brush{kB});
    EXPECT_EQ(e[3].call, DrawEntry::Call::TextOut);
    EXPECT_EQ(e[3].p1, (Point{7, 8}));
    EXPECT_EQ(e[3].text, "  Tested Number: 12");
    EXPECT_EQ(e[3].textColor, kA);
    EXPECT_EQ(e[3].bkColor, kB);
    EXPECT_EQ(e[4].call, DrawEntry::Call::BitBlt);
    EXPECT_EQ(e[4].p1, (Point{2, 3}));
    EXPECT_EQ(e[4].rect, (Rect{0, 1, 6, 6}));
    EXPECT_EQ(e[5].call, DrawEntry::Call::FillRect);
    EXPECT_EQ(e[5].brush, Brush{kA});
    for (const DrawEntry& entry : e)
        EXPECT_EQ(entry.clip, clip) << CallName(entry.call);
}

TEST(Recorder, DrawsTheSamePixelsAsWithoutOne) {
    auto paint = [](DeviceContext& dc) {
        dc.SelectPen(Pen{PenStyle::Dot, 1, kA});
        dc.MoveTo(0, 3);
        dc.LineTo(20, 9);
        dc.Rectangle(2, 2, 9, 7);
        dc.TextOut(1, 1, "x1");
    };
    Surface plain(24, 18);
    DeviceContext plainDc(plain, plain.Bounds());
    paint(plainDc);
    Surface recorded(24, 18);
    DrawLog log;
    DeviceContext recordedDc(recorded, recorded.Bounds(), &log);
    paint(recordedDc);
    EXPECT_EQ(testing::Art(recorded), testing::Art(plain));
    EXPECT_EQ(log.entries.size(), 4u);
}

struct JsonCase {
    const char* name;
    DrawEntry entry;
    const char* json;
};

// Fields not set here keep the defaults of a new entry, and the cases lean on that: textOut never
// sets its mode, yet expects "opaque".
DrawEntry Entry(DrawEntry::Call call) {
    DrawEntry e;
    e.call = call;
    e.clip = {0, 0, 638, 440};
    return e;
}

// Each push_back stores a copy, so the one entry can be refilled for the next case without
// changing those already stored.
std::vector<JsonCase> JsonCases() {
    std::vector<JsonCase> cases;
    DrawEntry e = Entry(DrawEntry::Call::MoveTo);
    e.p1 = {-3, 7};
    cases.push_back({"moveTo", e, R"({"call":"MoveTo","to":[-3,7],"clip":[0,0,638,440]})"});
    e = Entry(DrawEntry::Call::LineTo);
    e.p1 = {38, 357};
    e.p2 = {630, 357};
    e.pen = {PenStyle::Solid, 3, {0, 127, 0}};
    cases.push_back(
        {"lineTo", e,
         R"({"call":"LineTo","from":[38,357],"to":[630,357],)"
         R"("pen":{"style":"solid","width":3,"color":[0,127,0]},"clip":[0,0,638,440]})"});
    // The entry is not rebuilt here, so it keeps the points and clip of the solid line. With the
    // dotted pen the JSON gains bkColor and bkMode, which the solid line's text leaves out.
    e.pen = {PenStyle::Dot, 1, {255, 0, 255}};
    e.bkColor = {192, 192, 192};
    e.bkMode = BkMode::Transparent;
    cases.push_back({"dottedLineTo", e,
                     R"({"call":"LineTo","from":[38,357],"to":[630,357],)"
                     R"("pen":{"style":"dot","width":1,"color":[255,0,255]},)"
                     R"("bkColor":[192,192,192],"bkMode":"transparent","clip":[0,0,638,440]})"});
    e = Entry(DrawEntry::Call::Rectangle);
    e.rect = {1, 1, 637, 439};
    e.pen = {PenStyle::Solid, 3, {255, 0, 0}};
    e.brush = {{192, 192, 192}};
    cases.push_back({"rectangle", e,
                     R"({"call":"Rectangle","rect":[1,1,637,439],)"
                     R"("pen":{"style":"solid","width":3,"color":[255,0,0]},)"
                     R"("brush":{"color":[192,192,192]},"clip":[0,0,638,440]})"});
    e = Entry(DrawEntry::Call::TextOut);
    e.p1 = {10, 20};
    e.text = std::string(" say \"hi\" \\ \t\x01\xE9 ");
    e.textColor = {0, 0, 255};
    e.bkColor = {192, 192, 192};
    cases.push_back(
        {"textOut", e,
         R"({"call":"TextOut","at":[10,20],"text":" say \"hi\" \\ \u0009\u0001\u00e9 ",)"
         R"("textColor":[0,0,255],"bkColor":[192,192,192],"bkMode":"opaque",)"
         R"("clip":[0,0,638,440]})"});
    e = Entry(DrawEntry::Call::BitBlt);
    e.p1 = {100, 50};
    e.rect = {0, 0, 437, 231};
    cases.push_back({"bitBlt", e,
                     R"({"call":"BitBlt","to":[100,50],"source":[0,0,437,231],)"
                     R"("clip":[0,0,638,440]})"});
    e = Entry(DrawEntry::Call::FillRect);
    e.rect = {3, 3, 637, 394};
    e.brush = {{192, 192, 192}};
    cases.push_back({"fillRect", e,
                     R"({"call":"FillRect","rect":[3,3,637,394],"brush":{"color":[192,192,192]},)"
                     R"("clip":[0,0,638,440]})"});
    return cases;
}

class Json : public ::testing::TestWithParam<JsonCase> {};

TEST_P(Json, WritesOneObjectOnOneLine) {
    EXPECT_EQ(ToJson(GetParam().entry), GetParam().json);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Json, ::testing::ValuesIn(JsonCases()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CallName, NamesEveryCall) {
    EXPECT_STREQ(CallName(DrawEntry::Call::MoveTo), "MoveTo");
    EXPECT_STREQ(CallName(DrawEntry::Call::LineTo), "LineTo");
    EXPECT_STREQ(CallName(DrawEntry::Call::Rectangle), "Rectangle");
    EXPECT_STREQ(CallName(DrawEntry::Call::TextOut), "TextOut");
    EXPECT_STREQ(CallName(DrawEntry::Call::BitBlt), "BitBlt");
    EXPECT_STREQ(CallName(DrawEntry::Call::FillRect), "FillRect");
}

} // namespace
} // namespace kr::gfx
