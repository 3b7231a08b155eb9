#pragma once
// TFTUTOR: the seven-page tutorial.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TFTUTOR : public Form {
public:
    TFTUTOR();
};

extern TFTUTOR* FTUTOR;
