#include "frontend/difficulty_screen.h"

TF130_TEKST* F130_TEKST = nullptr;

TF130_TEKST::TF130_TEKST() {}
