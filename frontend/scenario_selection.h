#pragma once
// TF04_SIDE: the scenario selection: the scenario file's records of the
// chosen game mode, with the flags, the map preview, the objectives and the
// technology the player starts with.
#include <cstdint>
#include <string>

#include "platform/rtl/array.h"
#include "platform/ui/components.h"
#include "platform/ui/draw_grid.h"
#include "platform/ui/form.h"

// One listed record. Map and production points are filled for death matches
// and missions, the first mission for campaigns.
struct TScenarioListEntry {
    std::uint16_t RecordNo = 0;
    std::string Name;    // at most 25 characters
    std::string Hidden;  // the never-visible column's header text
    std::uint16_t MissionId = 0;
    std::uint16_t PlayerNation = 0;
    std::uint16_t EnemyNation = 0;
    std::uint16_t MapNo = 0;
    std::uint16_t StartPP = 0;
    std::uint16_t FirstMission = 0;
};

constexpr int MaxScenarioListEntries = 56;
// Entry 0 holds the grid's header texts.
extern Array<TScenarioListEntry, 0, MaxScenarioListEntries> ScenarioList;
extern int ScenarioListCount;
// Pixels per map cell of the preview; kept from one preview to the next.
extern std::int32_t PreviewScale;

// Empties the list, reads it for GameMode and sets the header texts.
void ReloadScenarioList();
// Fills the list from the scenario file and sets the grid's row count.
void ReadScenarioList();

class TF04_SIDE : public Form {
public:
    TF04_SIDE();

    Label Label2{this, {52, 12, 0, 0}, "SELECT GAME:"};
    Label LBtipIGRE{this, {50, 27, 0, 0}};
    DrawGrid dg1{this, {51, 46, 278, 153}};
    Image IM1zastava{this, {71, 216, 50, 35}};
    Label LbVS{this, {175, 220, 0, 0}, "VS"};
    Image IM2zastava{this, {258, 216, 50, 35}};
    Label lbIME1{this, {16, 252, 167, 16}};
    Label lbIME2{this, {196, 252, 167, 16}};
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
    SpeedButton SBtBACK{this, {330, 560, 217, 33}, "BACK TO MENU"};
    SpeedButton SBtNEXT{this, {572, 560, 217, 33}, "START GAME"};

    void FormShow();
    void FormActivate() {}
    void FormPaint();
    void dg1DrawCell(int col, int row, const Rect& rect, GridDrawState state);
    void dg1SelectCell(int col, int row, bool& canSelect);
    void SBtNEXTClick();
    void SBtBACKClick();

    void SelectScenarioRow(int row);
    void ShowScenarioSummary(std::uint8_t recordNo);
    void DrawScenarioMapPreview();
    void DrawMissionTechnology();
    void DrawSideFlags(std::uint8_t playerNation, std::uint8_t enemyNation);
    void SetScenarioGridColumns();
};

extern TF04_SIDE* F04_SIDE;
