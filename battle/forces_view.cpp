#include "battle/forces_view.h"

TF90_FLOTA* F90_FLOTA = nullptr;

TF90_FLOTA::TF90_FLOTA() {}
