#pragma once
// TF130_TEKST: the difficulty screen: cadet, captain or admiral.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF130_TEKST : public Form {
public:
    TF130_TEKST();
};

extern TF130_TEKST* F130_TEKST;
