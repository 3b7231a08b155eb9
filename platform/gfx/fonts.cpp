#include "platform/gfx/fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>

#include <SDL_ttf.h>

#include "platform/gfx/canvas.h"

namespace {

// Changes only the bytes A to Z, whatever the locale; accented Latin-1 letters pass through
// unchanged.
std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders = {
        "/usr/share/fonts/truetype/liberation",
        "/usr/share/fonts/truetype/liberation2",
        "/usr/share/fonts/liberation",
        "/usr/share/fonts/liberation-fonts",
        "/usr/share/fonts/TTF",
        "/usr/local/share/fonts",
    };
    // The user's own folder comes last, so a system-wide copy of the same file wins.
    if (const char* home = std::getenv("HOME")) folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
    return folders;
}

void EnsureTtf() {
    static bool ready = false;
    if (ready) return;
    if (TTF_Init() != 0) throw FontError(std::string("cannot start the font renderer: ") + TTF_GetError());
    // Set only after TTF_Init has succeeded, so a failed start is tried again on the next call.
    ready = true;
}

// The cache owns the fonts: callers share the pointer and must not close it. A font that fails to
// open throws before it is stored, so a later call searches the folders again.
TTF_Font* CachedFont(FontFamily family, int pixels, bool bold) {
    static std::map<std::tuple<FontFamily, int, bool>, TTF_Font*> cache;
    auto key = std::make_tuple(family, pixels, bold);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    EnsureTtf();
    const std::string path = FontFilePath(family, bold);
    // SDL_ttf sizes at 72 dots an inch, so the point size it takes is the em
    // height in pixels.
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
    if (!font) throw FontError("cannot open font " + path + ": " + TTF_GetError());
    cache.emplace(key, font);
    return font;
}

// Underline is not part of the cache key, so plain and underlined text share one TTF_Font and the
// style has to be put right before each use. Bold needs no style flag, because it has a font file
// of its own.
TTF_Font* FontFor(const Font& f) {
    TTF_Font* font = CachedFont(FamilyForFace(f.Name), f.PixelHeight(), f.Bold);
    const int style = f.Underline ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL;
    if (TTF_GetFontStyle(font) != style) TTF_SetFontStyle(font, style);
    return font;
}

}  // namespace

int Font::PixelHeight() const {
    // A negative size is already a height in pixels; a positive one is in points at 96 dots an
    // inch. So -13 gives 13, 10 points give 13.33 and round to 13, and 0 is raised to 1.
    int px = Size < 0 ? -Size : static_cast<int>(std::lround(Size * 96.0 / 72.0));
    return px < 1 ? 1 : px;
}

FontFamily FamilyForFace(std::string_view face) {
    const std::string name = LowerAscii(face);
    if (name == "times new roman") return FontFamily::Serif;
    if (name == "courier new" || name == "curier new") return FontFamily::Mono;
    return FontFamily::Sans;
}

std::string FontFilePath(FontFamily family, bool bold) {
    std::string file = family == FontFamily::Serif ? "LiberationSerif" : family == FontFamily::Mono ? "LiberationMono"
                                                                                                    : "LiberationSans";
    file += bold ? "-Bold.ttf" : "-Regular.ttf";
    std::string searched;
    for (const auto& folder : FontFolders()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / file, ec)) return (folder / file).string();
        searched += ' ';
        searched += folder.string();
    }
    throw FontError("font " + file + " not found (install the Liberation fonts); searched:" + searched);
}

std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            // Latin-1 codes equal the first 256 Unicode code points, so two bytes are enough: 0xE9
            // becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

void MeasureText(const Font& font, std::string_view latin1, int& width, int& height) {
    TTF_Font* f = FontFor(font);
    // The height is set before the empty check, so an empty line still measures one line high and
    // 0 wide.
    height = TTF_FontHeight(f);
    width = 0;
    if (latin1.empty()) return;
    const std::string utf8 = Latin1ToUtf8(latin1);
    int w = 0, h = 0;
    // When measuring fails the width stays 0, which RenderText takes as nothing to draw.
    if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0) width = w;
}

namespace {

// Sets the mask's bits where covered(row, x) finds the rendered surface
// covered, and frees the surface.
template <typename Covered>
void CopyCoverage(SDL_Surface* surface, TextMask& mask, Covered covered) {
    SDL_LockSurface(surface);
    // The surface need not match the measured box exactly. Taking the smaller of the two keeps
    // both the reads and the writes in bounds, and cells beyond the surface stay 0.
    const int w = std::min(surface->w, mask.Width);
    const int h = std::min(surface->h, mask.Height);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (covered(pixels + static_cast<std::size_t>(y) * surface->pitch, x))
                mask.Bits[static_cast<std::size_t>(y) * mask.Width + x] = 1;
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

}  // namespace

TextMask RenderText(const Font& font, std::string_view latin1) {
    TextMask mask;
    MeasureText(font, latin1, mask.Width, mask.Height);
    mask.Bits.assign(static_cast<std::size_t>(mask.Width) * mask.Height, 0);
    if (latin1.empty() || mask.Width == 0) return mask;
    const std::string utf8 = Latin1ToUtf8(latin1);
    // Solid rendering: no antialiasing, so transparent text leaves no fringe
    // or box; palette index 0 is the background.
    SDL_Surface* surface = TTF_RenderUTF8_Solid(FontFor(font), utf8.c_str(), SDL_Color{255, 255, 255, 255});
    // A failed rendering gives a blank mask of the measured size, not an exception; only a missing
    // or unopenable font throws.
    if (!surface) return mask;
    if (surface->format->BytesPerPixel != 1) {
        // Not the palette surface we expect: judge coverage by alpha instead.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return mask;
        // RGBA32 names the byte order in memory, so alpha is the fourth byte of each pixel on any
        // machine. From 128 up, about half covered, counts as set.
        CopyCoverage(rgba, mask, [](const std::uint8_t* row, int x) { return row[4 * x + 3] >= 128; });
        return mask;
    }
    CopyCoverage(surface, mask, [](const std::uint8_t* row, int x) { return row[x] != 0; });
    return mask;
}
