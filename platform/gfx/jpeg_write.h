#pragma once
// JPEG encoding, for the data-set maker only (the game itself only decodes).
#include <string>

#include "platform/gfx/bitmap.h"

// quality 1..100. Throws PictureError.
void SaveJpeg(const Bitmap& picture, const std::string& path, int quality);
