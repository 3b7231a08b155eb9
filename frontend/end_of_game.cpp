#include "frontend/end_of_game.h"

TF85_KRAJ* F85_KRAJ = nullptr;

TF85_KRAJ::TF85_KRAJ() {}
