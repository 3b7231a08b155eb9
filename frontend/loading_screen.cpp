#include "frontend/loading_screen.h"

TF0_KARA* F0_KARA = nullptr;

TF0_KARA::TF0_KARA() {}
