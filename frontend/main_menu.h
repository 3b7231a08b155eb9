#pragma once
// TF2_MENI: the main menu, the program's main window for the whole run.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF2_MENI : public Form {
public:
    TF2_MENI();
};

extern TF2_MENI* F2_MENI;
