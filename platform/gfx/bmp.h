#pragma once
// Windows bitmap files: reading 1/4/8/24/32-bit uncompressed (bottom-up or
// top-down) and RLE8; writing 24-bit bottom-up.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"

// `name` is used in error messages. Throws PictureError.
Bitmap DecodeBmp(const std::vector<std::uint8_t>& bytes, const std::string& name);
Bitmap LoadBmp(const std::string& path);
// A bitmap file read a row at a time, with DecodeBmp's checks and errors;
// `cannotOpen` starts the message for a file that cannot be opened.
Bitmap ReadBmpFile(const std::string& path, const std::string& cannotOpen);
std::vector<std::uint8_t> EncodeBmp(const Bitmap& picture);
void SaveBmp(const Bitmap& picture, const std::string& path);
