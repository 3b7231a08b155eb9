#include "battle/help_pictures.h"

TFhelp* Fhelp = nullptr;

TFhelp::TFhelp() {}
