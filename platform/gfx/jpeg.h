#pragma once
// JPEG decoding through libjpeg.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"

// `name` is used in error messages. Throws PictureError.
Bitmap DecodeJpeg(const std::vector<std::uint8_t>& bytes, const std::string& name);
Bitmap LoadJpeg(const std::string& path);
