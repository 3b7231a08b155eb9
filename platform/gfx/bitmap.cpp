#include "platform/gfx/bitmap.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>

#include "platform/gfx/bmp.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/file_bytes.h"
#include "platform/gfx/jpeg.h"

namespace {

// Pictures larger than this are refused rather than allocated: no picture of
// the game comes near it, and a corrupt header must not exhaust memory.
constexpr long long MaxPixels = 64LL * 1024 * 1024;

void CheckSize(int width, int height) {
    // The product is taken in 64 bits, so two large int sizes cannot overflow past the limit. 8192
    // x 8192 is exactly 64 * 1024 * 1024 and passes; 8192 x 8193 throws.
    if (width < 0 || height < 0 || static_cast<long long>(width) * height > MaxPixels)
        throw PictureError("bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                           " is out of range");
}

bool EndsWithCaseBlind(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    // Compares backwards from both ends, which needs the length check above to stay inside s.
    return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                  std::tolower(static_cast<unsigned char>(b)); });
}

std::uint64_t NextBitmapId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

}  // namespace

Bitmap::Bitmap() : id_(NextBitmapId()) {}

Bitmap::Bitmap(int width, int height) : id_(NextBitmapId()) { SetSize(width, height); }

Bitmap::Bitmap(const Bitmap& other)
    : Transparent(other.Transparent),
      TransparentMode(other.TransparentMode),
      TransparentColor(other.TransparentColor),
      width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_),
      id_(NextBitmapId()) {}

// The canvas refers to its bitmap, so a moved-to bitmap gets a fresh one.
Bitmap::Bitmap(Bitmap&& other) noexcept
    : Transparent(other.Transparent),
      TransparentMode(other.TransparentMode),
      TransparentColor(other.TransparentColor),
      width_(other.width_),
      height_(other.height_),
      pixels_(std::move(other.pixels_)),
      id_(NextBitmapId()) {
    other.width_ = other.height_ = 0;
    other.pixels_.clear();
    ++other.changes_;
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this != &other) {
        Transparent = other.Transparent;
        TransparentMode = other.TransparentMode;
        TransparentColor = other.TransparentColor;
        width_ = other.width_;
        height_ = other.height_;
        pixels_ = other.pixels_;
        ++changes_;
    }
    return *this;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this != &other) {
        Transparent = other.Transparent;
        TransparentMode = other.TransparentMode;
        TransparentColor = other.TransparentColor;
        width_ = other.width_;
        height_ = other.height_;
        pixels_ = std::move(other.pixels_);
        other.width_ = other.height_ = 0;
        other.pixels_.clear();
        ++changes_;
        ++other.changes_;
    }
    return *this;
}

Bitmap::~Bitmap() = default;

void Bitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    CheckSize(width, height);
    if (width == width_ && height == height_) return;
    ++changes_;
    if (pixels_.empty()) {
        // Still all white: it stays so at the new size, stored when first used.
        width_ = width;
        height_ = height;
        return;
    }
    std::vector<std::uint32_t> fresh(static_cast<std::size_t>(width) * height, Colors::White.Value);
    const int w = std::min(width, width_);
    const int h = std::min(height, height_);
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels_.data() + static_cast<std::size_t>(y) * width_, w,
                    fresh.data() + static_cast<std::size_t>(y) * width);
    pixels_ = std::move(fresh);
    width_ = width;
    height_ = height;
}

Color Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Colors::Black;
    if (pixels_.empty()) return Colors::White;
    return Color(Row(y)[x]);
}

void Bitmap::StoreWhite() const { pixels_.assign(static_cast<std::size_t>(width_) * height_, Colors::White.Value); }

void Bitmap::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = c.Value;
}

::Canvas* Bitmap::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<::Canvas>(*this);
    return canvas_.get();
}

void Bitmap::ReleasePixels() {
    if (pixels_.empty()) return;
    std::vector<std::uint32_t>().swap(pixels_);
    ++changes_;
}

void Bitmap::Fill(Color c) {
    ++changes_;
    if (pixels_.empty() && c == Colors::White) return;
    if (pixels_.empty())
        pixels_.assign(static_cast<std::size_t>(width_) * height_, c.Value);
    else
        std::fill(pixels_.begin(), pixels_.end(), c.Value);
}

Color Bitmap::KeyColor() const {
    if (TransparentMode == ::TransparentMode::Fixed) return TransparentColor;
    // With no rows or no columns this falls outside the picture and gives black.
    return Pixel(0, height_ - 1);
}

void Bitmap::LoadFromFile(const std::string& path) {
    static const std::string cannotOpen = "cannot open picture file ";
    // The content decides before the name; a bitmap is read a row at a time.
    unsigned char magic[2] = {0, 0};
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw PictureError(cannotOpen + path);
        in.read(reinterpret_cast<char*>(magic), 2);
        if (in.gcount() != 2) magic[0] = magic[1] = 0;
    }
    const bool bmp = magic[0] == 'B' && magic[1] == 'M';
    const bool jpeg = magic[0] == 0xFF && magic[1] == 0xD8;
    Bitmap loaded;
    if (bmp)
        loaded = ReadBmpFile(path, cannotOpen);
    else if (jpeg || EndsWithCaseBlind(path, ".jpg") || EndsWithCaseBlind(path, ".jpeg"))
        loaded = DecodeJpeg(ReadPictureFile(path, cannotOpen), path);
    else
        loaded = DecodeBmp(ReadPictureFile(path, cannotOpen), path);
    width_ = loaded.width_;
    height_ = loaded.height_;
    pixels_ = std::move(loaded.pixels_);
    ++changes_;
}

void Bitmap::SaveToFile(const std::string& path) const { SaveBmp(*this, path); }
