#pragma once
// TF85_KRAJ: the end-of-game screen and campaign progress.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF85_KRAJ : public Form {
public:
    TF85_KRAJ();
};

extern TF85_KRAJ* F85_KRAJ;
