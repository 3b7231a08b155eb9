#include "frontend/briefing.h"

TF08_UVOD* F08_UVOD = nullptr;

TF08_UVOD::TF08_UVOD() {}
