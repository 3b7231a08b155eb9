// A bitmap counts every change of its pixels, so the window layer can tell
// a surface drawn into from one only looked at.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

namespace {

TEST(BitmapChanges, EveryWriteCountsAndReadsDoNot) {
    Bitmap source(4, 4);
    source.Fill(Colors::Red);
    struct Case {
        const char* what;
        bool changes;
        std::function<void(Bitmap&)> act;
    };
    const std::vector<Case> cases{
        {"a pixel set", true, [](Bitmap& b) { b.SetPixel(1, 1, Colors::Blue); }},
        {"a row written", true, [](Bitmap& b) { b.Row(2)[3] = Colors::Lime.Value; }},
        {"filled", true, [](Bitmap& b) { b.Fill(Colors::Black); }},
        {"resized", true, [](Bitmap& b) { b.SetSize(10, 12); }},
        {"drawn on by its canvas", true, [](Bitmap& b) { b.Canvas()->FillRect({0, 0, 3, 3}); }},
        {"a picture drawn on it", true, [&](Bitmap& b) { b.Canvas()->Draw(0, 0, source); }},
        {"assigned", true, [&](Bitmap& b) { b = source; }},
        {"its pixels given back", true, [](Bitmap& b) { b.ReleasePixels(); }},
        {"a pixel read", false, [](Bitmap& b) { (void)b.Pixel(1, 1); }},
        {"a row read", false, [](Bitmap& b) { (void)static_cast<const Bitmap&>(b).Row(1); }},
        {"drawn elsewhere", false, [](Bitmap& b) { Bitmap other(8, 8); other.Canvas()->Draw(0, 0, b); }},
        {"resized to its size", false, [](Bitmap& b) { b.SetSize(8, 8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap b(8, 8);
        b.Fill(Colors::Gray);
        const std::uint64_t before = b.Changes();
        c.act(b);
        EXPECT_EQ(b.Changes() != before, c.changes);
    }
    // A bitmap made later never takes an earlier one's identity.
    Bitmap a(2, 2), copy(a);
    EXPECT_NE(a.Id(), copy.Id());
}

}  // namespace
