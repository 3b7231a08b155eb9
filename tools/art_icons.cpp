#include "tools/art_internal.h"

void MakeIconSheets(const std::string&) {}
