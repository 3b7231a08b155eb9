#include "frontend/scenario_selection.h"

TF04_SIDE* F04_SIDE = nullptr;

TF04_SIDE::TF04_SIDE() {}
