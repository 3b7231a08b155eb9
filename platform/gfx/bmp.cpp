#include "platform/gfx/bmp.h"

#include <algorithm>
#include <fstream>

#include "platform/gfx/file_bytes.h"

namespace {

// A reader over the file's bytes that never reads outside them.
class ByteReader {
public:
    // Keeps references, not copies, so the byte vector and the name must both outlive the reader.
    ByteReader(const std::vector<std::uint8_t>& bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    // Compares by subtraction because pos + count could wrap around. The first test makes the
    // subtraction valid, and it also lets a position already past the end simply answer false.
    bool Has(std::size_t pos, std::size_t count) const { return pos <= bytes_.size() && count <= bytes_.size() - pos; }
    void Need(std::size_t pos, std::size_t count, const char* what) const {
        if (!Has(pos, count)) Fail(std::string("truncated ") + what);
    }
    std::uint8_t U8(std::size_t pos) const { return bytes_[pos]; }
    // Multi-byte values are little-endian and are put together byte by byte, so neither alignment
    // nor the byte order of the machine matters.
    std::uint16_t U16(std::size_t pos) const { return static_cast<std::uint16_t>(bytes_[pos] | (bytes_[pos + 1] << 8)); }
    std::uint32_t U32(std::size_t pos) const {
        return static_cast<std::uint32_t>(bytes_[pos]) | (static_cast<std::uint32_t>(bytes_[pos + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[pos + 2]) << 16) | (static_cast<std::uint32_t>(bytes_[pos + 3]) << 24);
    }
    std::int32_t S32(std::size_t pos) const { return static_cast<std::int32_t>(U32(pos)); }
    std::size_t Size() const { return bytes_.size(); }

    [[noreturn]] void Fail(const std::string& why) const {
        throw PictureError("cannot read bitmap file " + name_ + ": " + why);
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    const std::string& name_;
};

constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiRle8 = 1;
constexpr std::uint32_t BiBitfields = 3;
// No picture of the game is anywhere near this; a larger header is corrupt.
constexpr std::int64_t MaxSide = 16384;
// A second limit besides MaxSide: 16384 x 4096 is exactly 67108864 pixels and passes, while 16384
// x 16384 passes the side test but fails here.
constexpr std::int64_t MaxPixels = 64LL * 1024 * 1024;

// Extracts a channel described by a bit mask and scales it to 0..255.
int MaskedChannel(std::uint32_t value, std::uint32_t mask) {
    // A zero mask means the channel is absent. It has to return here, since the loop below looks
    // for a set bit and would not find one.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1u)) ++shift;
    std::uint32_t bits = mask >> shift;
    std::uint32_t v = (value & mask) >> shift;
    // Counts the bits of the mask. For mask 0x7C00 the shift is 10 and the width 5.
    int width = 0;
    while (bits & 1u) {
        ++width;
        bits >>= 1;
    }
    // Wide channels drop their low bits, so 10 bits lose 2. Narrow ones are stretched so that the
    // largest value becomes 255: with 5 bits, 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
    if (width >= 8) return static_cast<int>(v >> (width - 8));
    return static_cast<int>(v * 255u / ((1u << width) - 1u));
}

}  // namespace

namespace {

// What the headers say: enough to decode the pixels.
struct BmpLayout {
    int width = 0;
    int height = 0;
    int bpp = 0;
    std::uint32_t compression = BiRgb;
    bool topDown = false;
    std::uint32_t dataOffset = 0;
    std::size_t stride = 0;  // bytes a row of uncompressed pixels
    std::vector<std::uint32_t> palette;
    std::uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};

    // An index beyond the palette shows black rather than reading past it.
    std::uint32_t PaletteColor(unsigned index) const { return index < palette.size() ? palette[index] : 0u; }
};

// The file and info headers and the palette, checked. Reads nothing past
// 14 + 1024 + 12 + 1024 bytes (the longest header, its masks, a full
// palette), so a prefix of that length answers as the whole file does.
BmpLayout ReadLayout(const ByteReader& in) {
    BmpLayout layout;
    in.Need(0, 14, "file header");
    if (in.U8(0) != 'B' || in.U8(1) != 'M') in.Fail("not a bitmap file");
    layout.dataOffset = in.U32(10);

    in.Need(14, 4, "info header");
    const std::uint32_t headerSize = in.U32(14);
    if (headerSize < 12 || headerSize > 1024) in.Fail("malformed info header");
    in.Need(14, headerSize, "info header");

    std::int64_t width = 0, height = 0;
    int bpp = 0;
    std::uint32_t compression = BiRgb;
    std::uint32_t colorsUsed = 0;
    std::size_t paletteEntrySize = 4;
    bool hasMasks = false;
    if (headerSize == 12) {  // the old core header
        width = in.U16(18);
        height = static_cast<std::int16_t>(in.U16(20));
        bpp = in.U16(24);
        paletteEntrySize = 3;
    } else {
        if (headerSize < 40) in.Fail("malformed info header");
        width = in.S32(18);
        height = in.S32(22);
        bpp = in.U16(28);
        compression = in.U32(30);
        colorsUsed = in.U32(46);
        if (compression == BiBitfields) {
            // The masks follow a 40-byte header and sit inside longer ones.
            std::size_t at = 14 + 40;
            in.Need(at, 12, "colour masks");
            for (int i = 0; i < 3; ++i) layout.masks[i] = in.U32(at + 4 * i);
            hasMasks = true;
        }
    }
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || width * height > MaxPixels)
        in.Fail("picture size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range");
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        in.Fail(std::to_string(bpp) + " bits a pixel is not supported");
    if (compression == BiRle8 ? bpp != 8 : compression == BiBitfields ? bpp != 32 : compression != BiRgb)
        in.Fail("compression " + std::to_string(compression) + " is not supported");
    if (compression == BiRle8 && topDown) in.Fail("a compressed picture cannot be top-down");

    if (bpp <= 8) {
        std::uint32_t count = colorsUsed ? colorsUsed : (1u << bpp);
        if (count > 256) in.Fail("malformed palette size");
        std::size_t at = 14 + headerSize + (hasMasks && headerSize == 40 ? 12 : 0);
        in.Need(at, count * paletteEntrySize, "palette");
        layout.palette.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::size_t p = at + i * paletteEntrySize;
            layout.palette[i] = (static_cast<std::uint32_t>(in.U8(p + 2)) << 16) |
                                (static_cast<std::uint32_t>(in.U8(p + 1)) << 8) | in.U8(p);
        }
    }
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.bpp = bpp;
    layout.compression = compression;
    layout.topDown = topDown;
    layout.stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    return layout;
}

constexpr std::size_t LongestHeaders = 14 + 1024 + 12 + 1024;

// One uncompressed row as it stands in the file (`stride` bytes).
void DecodeRow(const BmpLayout& layout, const std::uint8_t* src, std::uint32_t* dst) {
    for (int x = 0; x < layout.width; ++x) {
        std::uint32_t c = 0;
        switch (layout.bpp) {
        case 1: c = layout.PaletteColor((src[x / 8] >> (7 - x % 8)) & 1u); break;
        case 4: c = layout.PaletteColor((src[x / 2] >> (x % 2 ? 0 : 4)) & 0xFu); break;
        case 8: c = layout.PaletteColor(src[x]); break;
        case 24: {
            const std::uint8_t* q = src + 3 * static_cast<std::size_t>(x);
            c = (static_cast<std::uint32_t>(q[2]) << 16) | (static_cast<std::uint32_t>(q[1]) << 8) | q[0];
            break;
        }
        case 32: {
            const std::uint8_t* q = src + 4 * static_cast<std::size_t>(x);
            const std::uint32_t v = static_cast<std::uint32_t>(q[0]) | (static_cast<std::uint32_t>(q[1]) << 8) |
                                    (static_cast<std::uint32_t>(q[2]) << 16) | (static_cast<std::uint32_t>(q[3]) << 24);
            c = (static_cast<std::uint32_t>(MaskedChannel(v, layout.masks[0])) << 16) |
                (static_cast<std::uint32_t>(MaskedChannel(v, layout.masks[1])) << 8) |
                static_cast<std::uint32_t>(MaskedChannel(v, layout.masks[2]));
            break;
        }
        }
        dst[x] = c;
    }
}

Bitmap DecodeRle8(const BmpLayout& layout, const ByteReader& in) {
    const int w = layout.width, h = layout.height;
    Bitmap out(w, h);
    // Pixels the data skip keep palette colour 0.
    out.Fill(Color(layout.PaletteColor(0)));
    std::size_t p = layout.dataOffset;
    int x = 0, row = 0;  // row counts from the bottom
    auto put = [&](unsigned index) {
        if (x < w && row < h) out.Row(h - 1 - row)[x] = layout.PaletteColor(index);
        ++x;
    };
    for (;;) {
        in.Need(p, 2, "compressed pixel data");
        const unsigned count = in.U8(p), value = in.U8(p + 1);
        p += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i) put(value);
        } else if (value == 0) {  // end of line
            x = 0;
            ++row;
        } else if (value == 1) {  // end of picture
            break;
        } else if (value == 2) {  // move right and up
            in.Need(p, 2, "compressed pixel data");
            x += in.U8(p);
            row += in.U8(p + 1);
            p += 2;
        } else {  // a run of literal indices, padded to a word
            in.Need(p, value, "compressed pixel data");
            for (unsigned i = 0; i < value; ++i) put(in.U8(p + i));
            p += value + (value & 1u);
        }
        if (row >= h) break;  // nothing more can land in the picture
    }
    return out;
}

}  // namespace

Bitmap DecodeBmp(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    ByteReader in(bytes, name);
    const BmpLayout layout = ReadLayout(in);
    if (layout.dataOffset >= in.Size()) in.Fail("truncated pixel data");
    if (layout.compression == BiRle8) return DecodeRle8(layout, in);
    Bitmap out(layout.width, layout.height);
    in.Need(layout.dataOffset, layout.stride * layout.height, "pixel data");
    for (int row = 0; row < layout.height; ++row)
        DecodeRow(layout, bytes.data() + layout.dataOffset + layout.stride * row,
                  out.Row(layout.topDown ? row : layout.height - 1 - row));
    return out;
}

Bitmap ReadBmpFile(const std::string& path, const std::string& cannotOpen) {
    // The big pictures are read a row at a time: the whole file beside the
    // decoded picture would double what loading one takes. Only a plain
    // file has a size to go by; a compressed one is small and read whole.
    const std::uintmax_t size = PlainFileSize(path);
    if (size == 0) return DecodeBmp(ReadPictureFile(path, cannotOpen), path);
    std::ifstream file(path, std::ios::binary);
    if (!file) throw PictureError(cannotOpen + path);
    std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uintmax_t>(size, LongestHeaders)));
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    if (static_cast<std::size_t>(file.gcount()) != head.size())
        return DecodeBmp(ReadPictureFile(path, cannotOpen), path);
    ByteReader in(head, path);
    const BmpLayout layout = ReadLayout(in);
    if (layout.dataOffset >= size) in.Fail("truncated pixel data");
    if (layout.compression == BiRle8) return DecodeBmp(ReadPictureFile(path, cannotOpen), path);
    const std::uintmax_t need = static_cast<std::uintmax_t>(layout.stride) * layout.height;
    if (size - layout.dataOffset < need) in.Fail("truncated pixel data");
    Bitmap out(layout.width, layout.height);
    file.clear();
    file.seekg(layout.dataOffset);
    std::vector<std::uint8_t> row(layout.stride);
    for (int r = 0; r < layout.height; ++r) {
        file.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size()));
        // The file shrank while it was read.
        if (static_cast<std::size_t>(file.gcount()) != row.size()) in.Fail("truncated pixel data");
        DecodeRow(layout, row.data(), out.Row(layout.topDown ? r : layout.height - 1 - r));
    }
    return out;
}

Bitmap LoadBmp(const std::string& path) { return ReadBmpFile(path, "cannot open bitmap file "); }

// The buffer starts as zeros, so the row padding and the header fields not set here, such as the
// compression, are already right. The pixels start at byte 54, after 14 bytes of file header and
// 40 of info header.
std::vector<std::uint8_t> EncodeBmp(const Bitmap& picture) {
    const int w = picture.Width(), h = picture.Height();
    const std::size_t stride = ((static_cast<std::size_t>(w) * 24 + 31) / 32) * 4;
    const std::size_t dataSize = stride * h;
    std::vector<std::uint8_t> out(54 + dataSize, 0);
    auto put16 = [&](std::size_t at, std::uint32_t v) {
        out[at] = v & 0xFF;
        out[at + 1] = (v >> 8) & 0xFF;
    };
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<std::uint32_t>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    put16(26, 1);
    put16(28, 24);
    put32(34, static_cast<std::uint32_t>(dataSize));
    put32(38, 3780);  // 96 pixels an inch
    put32(42, 3780);
    for (int row = 0; row < h; ++row) {
        const std::uint32_t* src = picture.Row(h - 1 - row);
        std::uint8_t* dst = out.data() + 54 + stride * row;
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = src[x] & 0xFF;
            dst[3 * x + 1] = (src[x] >> 8) & 0xFF;
            dst[3 * x + 2] = (src[x] >> 16) & 0xFF;
        }
    }
    return out;
}

void SaveBmp(const Bitmap& picture, const std::string& path) {
    // Encoding comes before opening, since opening truncates the file: an exception while encoding
    // leaves an existing file as it was.
    std::vector<std::uint8_t> bytes = EncodeBmp(picture);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw PictureError("cannot create bitmap file " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the test after it also catches a write that fails
    // only at that point.
    out.close();
    if (!out) throw PictureError("cannot write bitmap file " + path);
}
