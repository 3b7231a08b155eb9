#pragma once
// The error handling that reading and writing JPEG files share. libjpeg
// reports errors through a callback that must not return; we jump back out
// of the library and turn the message into a PictureError.
#include <csetjmp>
#include <cstdio>  // jpeglib.h wants FILE declared first

#include <jpeglib.h>

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

inline void OnJpegError(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}
