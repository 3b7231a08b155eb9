#pragma once
// TFTUTOR: the seven-page tutorial.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TFTUTOR : public Form {
public:
    TFTUTOR();
    Button btBACK{this, {429, 6, 108, 27}, "BACK"};
    Button btNEXT{this, {539, 6, 102, 27}, "NEXT"};
    Button btCLOSE{this, {700, 4, 61, 27}, "CLOSE"};
    PageControl PC{this, {1, 43, 761, 443}};
    TabSheet papir0{&PC, "main"};
    TabSheet papir1{&PC, "map"};
    TabSheet papir2{&PC, "move"};
    TabSheet papir3{&PC, "find enemy"};
    TabSheet papir4{&PC, "radar"};
    TabSheet papir5{&PC, "game turn"};
    TabSheet papir6{&PC, "victory"};
    TabSheet TabSheet1{&PC};
};

extern TFTUTOR* FTUTOR;
