#pragma once
// TFSUBMIT: the score mail: the hall of fame sent through the desktop's mail client.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TFSUBMIT : public Form {
public:
    TFSUBMIT();
};

extern TFSUBMIT* FSUBMIT;
