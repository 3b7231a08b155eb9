#pragma once
// TF90_FLOTA: the forces view: the order of battle and the losses of both sides.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF90_FLOTA : public Form {
public:
    TF90_FLOTA();
};

extern TF90_FLOTA* F90_FLOTA;
