#pragma once
// TF95_HQ: the headquarters window opened from the battle window.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF95_HQ : public Form {
public:
    TF95_HQ();
};

extern TF95_HQ* F95_HQ;
