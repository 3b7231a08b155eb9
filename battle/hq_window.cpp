#include "battle/hq_window.h"

TF95_HQ* F95_HQ = nullptr;

TF95_HQ::TF95_HQ() {}
