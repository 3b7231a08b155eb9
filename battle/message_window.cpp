#include "battle/message_window.h"

TF70_PORUKA* F70_PORUKA = nullptr;

TF70_PORUKA::TF70_PORUKA() {}
