/*
 * Shows one of two help pictures, chosen by the window's Tag. Activation fits the window to the
 * picture, painting loads and draws it, and a click closes the window, so Tag has to be set before
 * the window is shown.
 */
#include "battle/help_pictures.h"

#include "battle/picture_loading.h"

TFhelp* Fhelp = nullptr;

namespace {

struct HelpPicture {
    int tag;
    int width;
    int height;
    const char* picture;
};

constexpr HelpPicture kHelpPictures[] = {
    {1, 606, 540, "\\BMP\\MENI\\GAMEHELP.bmp"},
    {2, 667, 492, "\\BMP\\MENI\\HELPBUY.bmp"},
};

// Gives null for a tag not in the table; callers must test for it, and then keep the size, paint
// nothing or return an empty name.
const HelpPicture* PictureOfTag(int tag) {
    for (const HelpPicture& h : kHelpPictures)
        if (h.tag == tag) return &h;
    return nullptr;
}

}  // namespace

TFhelp::TFhelp() : Form({0, 0, 606, 540}, FormPlacement::Centred) {
    Font.Name = "MS Sans Serif";
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    OnClick = [this] { FormClick(); };
}

std::string TFhelp::PictureFor(int tag) {
    const HelpPicture* h = PictureOfTag(tag);
    return h ? h->picture : "";
}

void TFhelp::FormActivate() {
    // Another tag keeps the size the window has.
    if (const HelpPicture* h = PictureOfTag(Tag)) SetBounds(Left, Top, h->width, h->height);
}

void TFhelp::FormPaint() {
    // Read at every paint and not kept: the pictures are large and seldom shown.
    const HelpPicture* h = PictureOfTag(Tag);
    if (!h) return;
    Bitmap picture;
    picture.LoadFromFile(PicturePath(h->picture));
    Canvas->Draw(0, 0, picture);
}

void TFhelp::FormClick() { Close(); }
