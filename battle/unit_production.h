#pragma once
// TF6_KUPI: unit production: buying and returning units with production points.
#include <cstdint>

#include "platform/gfx/bitmap.h"
#include "platform/rtl/array.h"
#include "platform/ui/components.h"
#include "platform/ui/draw_grid.h"
#include "platform/ui/form.h"

// The catalogue the player buys from: 57 rows of a type and a colour group.
constexpr int CatalogueCount = 57;
// With a row of 1..CatalogueCount: that row's type (and its colour group,
// 1 or 2, into *group). With row 0: the row of type, 0 when it is not listed.
int LookupCatalogue(int row, int type, int* group = nullptr);

// The purchase list of one visit. PurchaseIcons[slot][row] holds the
// picture index (into UnitImagesOwn) of each unit bought, in the order
// bought; a two-cell unit takes two slots, rear then front.
constexpr std::uint16_t EmptyPurchaseSlot = 20000;
constexpr int LastPurchaseSlot = 28;
extern Array<std::uint8_t, 0, CatalogueCount> PurchaseCounts;
extern Array<Array<std::uint16_t, 0, CatalogueCount>, 0, LastPurchaseSlot> PurchaseIcons;
// The information panel is composed here, then copied to pbISPIS.
extern Bitmap PurchaseBitmap;

// Player records a bought unit may take: the records above count as the
// computer's.
constexpr int LastPurchaseRecord = 89;

// Buys one unit of the type (buy) or takes back the last one bought of it.
// A refusal shows its message and changes nothing. True when the list changed.
bool BuyOrReturnUnit(std::uint8_t type, bool buy);
// Makes the units of the purchase list in the lowest free records and
// switches deployment on while bought aircraft or installations wait.
void CreatePurchasedUnits();
void ClearPurchaseList();
// The picture index of a type in UnitImagesOwn (the front part of a
// two-cell type), and of a two-cell type's rear part.
int TypePictureIndex(int type);
int TypeRearPictureIndex(int type);
// The panel of a type on PurchaseBitmap, copied to the window's pbISPIS.
void DrawUnitTypeInfoPanel(std::uint8_t type);

class TF6_KUPI : public Form {
public:
    TF6_KUPI();
    Label Label1{this, {72, 20, 0, 0}, "Unit Production Command"};
    Label lbIMEZEM{this, {73, 5, 0, 0}};
    Image IMzastava{this, {7, 6, 50, 35}};
    DrawGrid DG1{this, {4, 42, 794, 335}};
    Label Label2{this, {9, 387, 0, 0}, "PRODUCTION POINTS:"};
    Label LbLOVA{this, {184, 387, 0, 0}};
    Label lbTXrest{this, {518, 388, 0, 0}, "RESTRICTION:"};
    Label lbREST1{this, {518, 407, 0, 0}};
    Label lbREST2{this, {518, 428, 0, 0}};
    PaintBox pbISPIS{this, {8, 438, 205, 135}};
    Button btKUPI{this, {224, 438, 108, 33}, "Purchase Unit"};
    Button btVRATI{this, {336, 438, 108, 33}, "Remove Unit"};
    Button btHELP{this, {449, 438, 33, 33}, "?"};
    Button BTfinish{this, {628, 565, 164, 26}, "FINISH"};

    void FormShow();
    void FormActivate();
    void FormPaint();
    void FormClose();
    void DG1DrawCell(int col, int row, const Rect& rect, GridDrawState state);
    void DG1SelectCell(int col, int row, bool& canSelect);
    void btKUPIClick();
    void btVRATIClick();
    void btHELPClick();
    void BTfinishClick();
    // One stat column (2 fire, 3 armor, 4 speed, 5 energy) of a data row.
    void DrawStatCell(int col, const Rect& rect, int value, int bonus);

    // The type of the grid's current row.
    std::uint8_t CurrentType();

private:
    // The set-up runs once per opening, not at every activation.
    bool setUpPending_ = false;
};

extern TF6_KUPI* F6_KUPI;
