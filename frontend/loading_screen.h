#pragma once
// TF0_KARA: the loading screen: display mode check and picture loading.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF0_KARA : public Form {
public:
    TF0_KARA();
};

extern TF0_KARA* F0_KARA;
