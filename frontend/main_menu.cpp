#include "frontend/main_menu.h"

TF2_MENI* F2_MENI = nullptr;

TF2_MENI::TF2_MENI() {}
