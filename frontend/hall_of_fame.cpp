#include "frontend/hall_of_fame.h"

TF88_SKOR* F88_SKOR = nullptr;
std::uint8_t ScoreTableKind = 0;

TF88_SKOR::TF88_SKOR() {}
