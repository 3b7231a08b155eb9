#pragma once
// TF88_SKOR: the hall of fame: the three tables of best scores (death match,
// mission, campaign), one shown at a time, cleared after confirmation; the
// way to the score mail.
#include <cstdint>
#include <string>

#include "engine/hall_of_fame_file.h"
#include "platform/gfx/image_list.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"

class TF88_SKOR : public Form {
public:
    TF88_SKOR();
    Label Label1{this, {293, 6, 214, 24}, "HALL OF FAME"};
    Label lbIME{this, {293, 31, 214, 24}};
    Button btOK{this, {696, 7, 97, 18}, "OK"};
    Button btCLEAN{this, {152, 8, 121, 17}, "CLEAR TABLE"};
    Button btSUBMIT{this, {477, 6, 209, 20}, "SUBMIT YOUR SCORE TO THE WEB"};
    Button btDM{this, {478, 32, 96, 20}, "DEATH MATCH"};
    Button ctMIS{this, {589, 32, 97, 20}, "MISSION"};
    Button btCAM{this, {697, 32, 96, 20}, "CAMPAIGN"};

    void FormShow();
    void FormActivate();
    void FormPaint();
    void btOKClick();
    void btCLEANClick();
    void btDMClick();
    void ctMISClick();
    void btCAMClick();
    void btSUBMITClick();
};

extern TF88_SKOR* F88_SKOR;

// The table the window shows: 1 death match, 2 mission, 3 campaign.
extern std::uint8_t ScoreTableKind;
// The table last loaded.
extern TScoreTable ScoreTable;
// The three medals, as the end screen has them.
extern ImageList ScoreMedalImages;

// Fills ScoreTable from the file of table kind. A file that is there but
// cannot be read raises InOutError naming it; FindScorePlace and
// AddScoreEntry let it through, so nothing is entered or written.
void LoadScoreTable(std::uint8_t kind);
// The place 1..15 score takes in the table of the current GameMode; 0 when
// it takes none.
std::uint8_t FindScorePlace(std::uint16_t score);
// Enters the finished game into table kind (the caller passes GameMode) with
// the name typed on the end screen, and rewrites the file.
void AddScoreEntry(std::uint8_t kind);
// Empties the file of table ScoreTableKind and repaints the window.
void ClearScoreTable();
// The rank's name (the same for every nation).
std::string GetRankName(std::uint8_t nation, std::uint8_t rank);
void DrawScoreTable(std::uint8_t kind);
void LoadScoreMedalImages();
