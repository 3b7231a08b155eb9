#pragma once
// An off-screen picture: 32 bits a pixel (0x00RRGGBB) in memory, with its
// own canvas for drawing into it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/picture_error.h"

class Canvas;

// Which colour a transparent bitmap leaves out when it is drawn.
enum class TransparentMode {
    BottomLeft,  // the colour of the bottom-left pixel, read at each draw
    Fixed,       // TransparentColor
};

class Bitmap {
public:
    Bitmap();
    Bitmap(int width, int height);
    Bitmap(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(const Bitmap& other);
    Bitmap& operator=(Bitmap&& other) noexcept;
    ~Bitmap();

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    Rect Bounds() const { return {0, 0, width_, height_}; }

    // Resizes keeping the pixels that still fit; new pixels are white.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }

    // Outside the bitmap a read gives black and a write does nothing.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    // Direct row access for the decoders and the canvas; no bounds check.
    // Asking for a row to write counts as a change.
    std::uint32_t* Row(int y) {
        Store();
        ++changes_;
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    const std::uint32_t* Row(int y) const {
        Store();
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }

    // The canvas that draws into this bitmap; it lives as long as the bitmap.
    ::Canvas* Canvas();

    // Fills the whole bitmap with one colour, ignoring the canvas's clip.
    void Fill(Color c);
    // Gives the pixels' memory back: the bitmap is all white again, at the
    // same size, until it is next drawn into.
    void ReleasePixels();
    // Whether the pixels are held in memory (a bitmap nobody has drawn into
    // holds none).
    bool HoldsPixels() const { return !pixels_.empty(); }

    // Goes up with every change of the pixels or the size, so a caller that
    // kept it can tell whether anything was drawn since.
    std::uint64_t Changes() const { return changes_; }
    // Tells this bitmap from every other one of the run, also from one made
    // later at the same address.
    std::uint64_t Id() const { return id_; }

    // BMP or JPEG, told apart by the file's first bytes (the extension
    // decides only when the content says neither). Throws PictureError.
    void LoadFromFile(const std::string& path);
    // Writes a 24-bit bottom-up BMP. Throws PictureError.
    void SaveToFile(const std::string& path) const;

    // Transparent drawing (Canvas::Draw, StretchDraw) leaves out KeyColor().
    bool Transparent = false;
    ::TransparentMode TransparentMode = ::TransparentMode::BottomLeft;
    Color TransparentColor = Colors::Fuchsia;
    Color KeyColor() const;

private:
    // A bitmap nobody has drawn into or read row by row is all white and
    // holds no pixels: every window and windowed control has a surface the
    // size of its bounds, and most of them stay hidden for the whole run.
    void Store() const {
        if (pixels_.empty() && !Empty()) StoreWhite();
    }
    void StoreWhite() const;
    int width_ = 0;
    int height_ = 0;
    mutable std::vector<std::uint32_t> pixels_;
    std::unique_ptr<::Canvas> canvas_;
    std::uint64_t changes_ = 0;
    std::uint64_t id_;
};
