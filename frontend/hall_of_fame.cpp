#include "frontend/hall_of_fame.h"

TF88_SKOR* F88_SKOR = nullptr;

TF88_SKOR::TF88_SKOR() {}
