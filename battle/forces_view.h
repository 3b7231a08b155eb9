#pragma once
// TF90_FLOTA: the forces view: the order of battle (the player's units in
// eight groups of fixed slots) or the losses of both sides, as
// ForcesViewMode says. It changes no game state.
#include <cstdint>

#include "platform/rtl/array.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"

// One group of the order of battle.
struct TForceGroup {
    std::int32_t X = 0;  // left edge of the group's first slot
    std::int32_t Y = 0;  // top edge of the group's first slot
    std::uint8_t Count = 0;  // slots filled so far during one drawing
};

constexpr int ForceGroupCount = 8;
extern Array<TForceGroup, 1, ForceGroupCount> ForceGroups;

// Sets x and y of the eight groups.
void SetForceGroupLayout();
// The group (1..8) a unit type is shown in; 0 for types view 1 leaves out.
int ForceGroupOfType(int type);
// The slots of a group, and how many lie in one row of it.
int ForceGroupSlots(int group);
// The top-left of slot c (from 0) of a group.
Point ForceSlotPosition(int group, int slot);

class TF90_FLOTA : public Form {
public:
    TF90_FLOTA();
    SpeedButton btOK{this, {618, 3, 175, 33}, "OK"};

    void FormPaint();
    void FormActivate();
    void btOKClick();
    void DrawForceCaptions();
    void DrawForceFrames();
    void DrawForceUnits();
    void DrawDestroyedUnits();
};

extern TF90_FLOTA* F90_FLOTA;
