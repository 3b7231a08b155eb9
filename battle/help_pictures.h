#pragma once
// TFhelp: the help pictures shown from the battle window's "?" button.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TFhelp : public Form {
public:
    TFhelp();
};

extern TFhelp* Fhelp;
