#include "frontend/score_mail.h"

TFSUBMIT* FSUBMIT = nullptr;

TFSUBMIT::TFSUBMIT() {}
