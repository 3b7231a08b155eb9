// Decodes fuzzed bytes as a BMP file: a picture or a PictureError, nothing else.
#include <cstdlib>
#include <vector>

#include "platform/gfx/bmp.h"
#include "platform/gfx/picture_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    try {
        const Bitmap picture = DecodeBmp(bytes, "fuzz.bmp");
        if (picture.Width() < 0 || picture.Height() < 0) std::abort();
    } catch (const PictureError&) {
    }
    return 0;
}
