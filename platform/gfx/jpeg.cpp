/*
 * Decodes a JPEG held in memory into a Bitmap, with LoadJpeg reading the file first. libjpeg
 * reports a fatal error by jumping back to the setjmp point, which skips destructors, so the
 * bitmap and the row buffer are held by plain pointers and freed by hand on each way out that
 * follows.
 */
#include "platform/gfx/jpeg.h"

#include <csetjmp>
#include <cstdio>

#include "platform/gfx/file_bytes.h"
#include "platform/gfx/jpeg_errors.h"

namespace {

void OnMessage(j_common_ptr, int) {}  // warnings are not shown

// Both limits are needed: 16384 x 16384 passes the side limit but has four times the allowed
// pixels, while 8192 x 8192 is exactly at the pixel limit and is accepted.
constexpr unsigned MaxSide = 16384;
// The most pixels a Bitmap holds; refused here, before the decoder has
// taken any memory that a later error would have to give back.
constexpr unsigned long long MaxPixels = 64ULL * 1024 * 1024;

}  // namespace

Bitmap DecodeJpeg(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    if (bytes.empty()) throw PictureError("cannot read JPEG file " + name + ": the file is empty");
    jpeg_decompress_struct info{};
    JpegErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    // libjpeg's own error_exit ends the whole process; this one jumps back here instead.
    err.base.error_exit = OnJpegError;
    err.base.emit_message = OnMessage;
    // Everything that must survive the jump lives outside this frame's
    // automatic variables touched after setjmp, or is volatile.
    Bitmap* volatile result = new Bitmap();
    std::vector<JSAMPLE>* volatile row = new std::vector<JSAMPLE>();
    // setjmp returns 0 when first called and 1 when OnJpegError jumps back. It has to come before
    // the first libjpeg call that can fail, since the jump needs a filled-in target.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        delete result;
        delete row;
        throw PictureError("cannot read JPEG file " + name + ": " + err.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > MaxSide ||
        info.image_height > MaxSide ||
        static_cast<unsigned long long>(info.image_width) * info.image_height > MaxPixels) {
        jpeg_destroy_decompress(&info);
        delete result;
        delete row;
        throw PictureError("cannot read JPEG file " + name + ": picture size is out of range");
    }
    // Asking for RGB gives three samples a pixel, also for a grey picture, and the copying loop
    // below relies on that. It must be set after the header is read, which fills in a default, and
    // before decompression starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    result->SetSize(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    row->resize(static_cast<std::size_t>(info.output_width) * info.output_components);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, because jpeg_read_scanlines moves output_scanline on.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[1] = {row->data()};
        jpeg_read_scanlines(&info, rows, 1);
        std::uint32_t* dst = result->Row(y);
        for (unsigned x = 0; x < info.output_width; ++x) {
            const JSAMPLE* p = row->data() + static_cast<std::size_t>(x) * 3;
            dst[x] = (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // The pixels are moved into a local so that the heap object can be deleted before returning.
    Bitmap out = std::move(*result);
    delete result;
    delete row;
    return out;
}

Bitmap LoadJpeg(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadPictureFile(path, "cannot open JPEG file ");
    return DecodeJpeg(bytes, path);
}
