#pragma once
// TFhelp: the help pictures: the battle help (the battle window's "?") and
// the purchase help (unit production). The caller picks the picture with
// the window's Tag and shows it modally; a click on the picture closes it.
#include <string>

#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TFhelp : public Form {
public:
    TFhelp();

    void FormActivate();
    void FormPaint();
    void FormClick();

    // The picture of a tag, relative to GamePath; empty for any other tag.
    static std::string PictureFor(int tag);
};

extern TFhelp* Fhelp;
