#pragma once
// TF_TECH: the technology centre: buying technology levels for unit classes.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF_TECH : public Form {
public:
    TF_TECH();
};

extern TF_TECH* F_TECH;
