#pragma once
// TF08_UVOD: the briefing: builds a new mission and starts the battle.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF08_UVOD : public Form {
public:
    TF08_UVOD();
};

extern TF08_UVOD* F08_UVOD;
