#pragma once
// TF70_PORUKA: the message window: every message the game shows by its message number.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF70_PORUKA : public Form {
public:
    TF70_PORUKA();
};

extern TF70_PORUKA* F70_PORUKA;
