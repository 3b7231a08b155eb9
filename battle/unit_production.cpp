#include "battle/unit_production.h"

TF6_KUPI* F6_KUPI = nullptr;

TF6_KUPI::TF6_KUPI() {}
