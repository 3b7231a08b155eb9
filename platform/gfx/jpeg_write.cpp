/*
 * Encodes a Bitmap to a JPEG file row by row, unpacking each 0x00RRGGBB pixel into three bytes. As
 * in decoding, a libjpeg error jumps back to the setjmp point, where the compressor, the file and
 * the row buffer are released by hand before a PictureError is thrown.
 */
#include "platform/gfx/jpeg_write.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/gfx/jpeg_errors.h"

void SaveJpeg(const Bitmap& picture, const std::string& path, int quality) {
    if (picture.Empty()) throw PictureError("cannot write JPEG file " + path + ": the picture is empty");
    // The pointer itself is volatile, so its value is still dependable after the jump, when the
    // file has to be closed.
    std::FILE* volatile file = std::fopen(path.c_str(), "wb");
    if (!file) throw PictureError("cannot create JPEG file " + path);
    jpeg_compress_struct info{};
    JpegErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnJpegError;
    std::vector<JSAMPLE>* volatile row = new std::vector<JSAMPLE>(static_cast<std::size_t>(picture.Width()) * 3);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::fclose(file);
        delete row;
        throw PictureError("cannot write JPEG file " + path + ": " + err.message);
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(picture.Width());
    info.image_height = static_cast<JDIMENSION>(picture.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Must follow in_color_space, from which it chooses the colour space of the file, and come
    // before the quality, which it would reset.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const std::uint32_t* src = picture.Row(static_cast<int>(info.next_scanline));
        for (int x = 0; x < picture.Width(); ++x) {
            (*row)[3 * x] = static_cast<JSAMPLE>((src[x] >> 16) & 0xFF);
            (*row)[3 * x + 1] = static_cast<JSAMPLE>((src[x] >> 8) & 0xFF);
            (*row)[3 * x + 2] = static_cast<JSAMPLE>(src[x] & 0xFF);
        }
        JSAMPROW rows[1] = {row->data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    delete row;
    // Read before fclose, after which the stream may not be touched. fclose is checked as well,
    // because it writes out the last buffered bytes and can fail then, for instance on a full
    // disk.
    const bool failed = std::ferror(file) != 0;
    if (std::fclose(file) != 0 || failed) throw PictureError("cannot write JPEG file " + path);
}
