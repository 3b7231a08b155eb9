// Stand-in until the pictures and sounds are drawn.
#include "tools/art.h"

void MakePictures(const std::string&) {}
void MakeSounds(const std::string&) {}
void CheckPictures(const std::string&, std::vector<std::string>&) {}
