#include "tools/art_internal.h"

void MakeScreenPictures(const std::string&) {}
