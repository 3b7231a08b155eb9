#include "frontend/tutorial.h"

TFTUTOR* FTUTOR = nullptr;

TFTUTOR::TFTUTOR() {}
