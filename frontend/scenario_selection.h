#pragma once
// TF04_SIDE: the scenario selection with its map preview.
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF04_SIDE : public Form {
public:
    TF04_SIDE();
    // The mission components the menu shows for a death match or mission and hides for a campaign.
    Label LbVS{this, {175, 220, 0, 0}, "VS"};
    Image IM2zastava{this, {258, 216, 50, 35}};
    Label lbHUMAN{this, {74, 270, 0, 0}, "HUMAN"};
    Label lbPC{this, {273, 269, 0, 0}, "PC"};
    Label lbOBJ1{this, {52, 300, 0, 0}, "OBJECTIVE:"};
    Label lbCILJ1{this, {51, 318, 0, 0}};
    Label lbOBJ2{this, {50, 335, 0, 0}, "OBJECTIVE 2:"};
    Label lbCILJ2{this, {50, 351, 0, 0}};
    Label lbTIME{this, {49, 367, 0, 0}, "TIME:"};
    Label lbVREME{this, {143, 367, 0, 0}};
    Label Label1{this, {51, 393, 0, 0}, "RESOURCE:"};
    Label lbPARE{this, {143, 392, 0, 0}};
    SpeedButton SBtNEXT{this, {572, 560, 217, 33}, "START GAME"};
};

extern TF04_SIDE* F04_SIDE;
