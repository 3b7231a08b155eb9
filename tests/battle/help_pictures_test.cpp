// The help pictures: the window takes the size of the picture its Tag picks,
// shows it, and a click anywhere on it closes it.
#include <string>
#include <vector>

#include "battle/help_pictures.h"
#include "battle/picture_loading.h"
#include "tests/window_fixture.h"

namespace {

using HelpPictures = WindowTest;

// Reads the file through the window's own tag mapping, so a test can compare the screen with the
// picture's pixels without going through the window's drawing.
Bitmap PictureOnDisk(int tag) {
    Bitmap b;
    b.LoadFromFile(PicturePath(TFhelp::PictureFor(tag)));
    return b;
}

TEST_F(HelpPictures, EachTagShowsItsPictureCentredAtItsSize) {
    struct Case {
        int tag;
        int width, height;
    };
    // The purchase help, then the battle help: the window shrinks to the
    // battle help's size before it paints.
    for (const Case& c : {Case{2, 667, 492}, Case{1, 606, 540}}) {
        Fhelp->Tag = c.tag;
        int paints = 0;
        const auto paint = Fhelp->OnPaint;
        // The wrapper holds references to this iteration's locals, so the saved handler has to go
        // back before the iteration ends.
        Fhelp->OnPaint = [&] {
            if (paints++ == 0) {
                EXPECT_EQ(Fhelp->Width, c.width) << c.tag;
                EXPECT_EQ(Fhelp->Height, c.height) << c.tag;
            }
            paint();
        };
        // Queued before ShowModal, which returns only once the window has closed; the step runs
        // inside that loop and its click ends it.
        backend.Then([&] {
            // Centred on the 800 by 600 screen with integer division: the 667 by 492 picture lands
            // at 66, 54 and the 606 by 540 one at 97, 30.
            EXPECT_EQ(Fhelp->Left, (800 - c.width) / 2);
            EXPECT_EQ(Fhelp->Top, (600 - c.height) / 2);
            const Bitmap picture = PictureOnDisk(c.tag);
            ASSERT_EQ(picture.Width(), c.width);
            ASSERT_EQ(picture.Height(), c.height);
            for (Point p : {Point{0, 0}, Point{c.width / 2, c.height / 2}, Point{c.width - 1, c.height - 1}})
                EXPECT_EQ(Application.ScreenPixel(Fhelp->Left + p.X, Fhelp->Top + p.Y), picture.Pixel(p.X, p.Y))
                    << c.tag << " at " << p.X << "," << p.Y;
            SaveScreen("help-" + std::to_string(c.tag));
            backend.Click(400, 300);
        });
        Fhelp->ShowModal();
        Fhelp->OnPaint = paint;
        // Without a paint the size checks in the wrapper would never have run.
        EXPECT_GT(paints, 0);
        EXPECT_FALSE(Fhelp->Visible);
    }
}

TEST_F(HelpPictures, AnotherTagKeepsTheSizeAndShowsNoPicture) {
    Fhelp->Tag = 2;
    backend.Then([&] { backend.Click(400, 300); });
    Fhelp->ShowModal();
    // Tag 0 follows a showing with tag 2, so 667 by 492 is the size left over from that picture.
    Fhelp->Tag = 0;
    // A colour to recognise at the window's middle, where a picture would otherwise cover it.
    Fhelp->Color = Colors::Maroon;
    backend.Then([&] {
        EXPECT_EQ(Fhelp->Width, 667);
        EXPECT_EQ(Fhelp->Height, 492);
        EXPECT_EQ(Application.ScreenPixel(400, 300), Colors::Maroon);
        backend.Click(400, 300);
    });
    Fhelp->ShowModal();
    EXPECT_FALSE(Fhelp->Visible);
}

TEST_F(HelpPictures, AClickOnAnyPointOfThePictureClosesIt) {
    for (int tag : {1, 2}) {
        Fhelp->Tag = tag;
        const Bitmap picture = PictureOnDisk(tag);
        const int w = picture.Width(), h = picture.Height();
        for (Point p : {Point{0, 0}, Point{w - 1, h - 1}}) {
            // The position is read when the step runs, after the window has been sized and placed
            // for this tag.
            backend.Then([&] { backend.Click(Fhelp->Left + p.X, Fhelp->Top + p.Y); });
            Fhelp->ShowModal();
            EXPECT_FALSE(Fhelp->Visible) << "tag " << tag << " at " << p.X << "," << p.Y;
        }
    }
}

}  // namespace
