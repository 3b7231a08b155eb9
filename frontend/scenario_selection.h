#pragma once
// TF04_SIDE: the scenario selection with its map preview.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF04_SIDE : public Form {
public:
    TF04_SIDE();
};

extern TF04_SIDE* F04_SIDE;
