#pragma once
// TF88_SKOR: the hall of fame: the three tables of best scores.
#include <cstdint>

#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF88_SKOR : public Form {
public:
    TF88_SKOR();
};

extern TF88_SKOR* F88_SKOR;

// The table the window shows: 1 death match, 2 mission, 3 campaign.
extern std::uint8_t ScoreTableKind;
