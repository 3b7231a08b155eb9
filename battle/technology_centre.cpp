#include "battle/technology_centre.h"

TF_TECH* F_TECH = nullptr;

TF_TECH::TF_TECH() {}
