#pragma once
// TF6_KUPI: unit production: buying and returning units with production points.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF6_KUPI : public Form {
public:
    TF6_KUPI();
};

extern TF6_KUPI* F6_KUPI;
