#include "frontend/scenario_selection.h"

#include <string>

#include "battle/cell_painters.h"
#include "battle/picture_loading.h"
#include "battle/unit_classes.h"
#include "engine/campaign.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/map_file.h"
#include "engine/map_grid.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "engine/unit_factory.h"
#include "engine/unit_types.h"
#include "frontend/briefing.h"
#include "frontend/loading_screen.h"
#include "frontend/mission_texts.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/typed_file.h"

TF04_SIDE* F04_SIDE = nullptr;
Array<TScenarioListEntry, 0, MaxScenarioListEntries> ScenarioList;
int ScenarioListCount = 0;
std::int32_t PreviewScale = 0;

namespace {

const ::Color PanelColor = RGB(52, 55, 80);

// Halves go to the even neighbour: with a FontScale of 1.5, size 11 gives 16.5 and becomes 16,
// while size 8 gives exactly 12.
int ScaledSize(int n) { return static_cast<int>(RoundHalfEven(FontScale * n)); }

// Draws a nation's flag into an image's picture. A nation without a flag
// clears the picture, so the previous row's flag does not stay.
bool HasFlag(std::uint8_t nation) { return nation >= 1 && nation - 1 < FlagImages.Count(); }

// Nations count from 1 and flag images from 0, so nation 1 uses image 0. Nation 0, or one past the
// last image, has no flag.
void DrawFlag(Image& image, std::uint8_t nation) {
    if (!HasFlag(nation)) {
        image.Picture.Fill(Colors::Black);
        return;
    }
    FlagImages.Draw(*image.Canvas, 0, 0, nation - 1);
}

}  // namespace

// Keeps the records whose GameKind equals GameMode, in file order, and stops at the end of the
// file or at 56 entries. They go in from index 1, because entry 0 is the header. Entries past the
// new count are not touched here; ReloadScenarioList empties them first.
void ReadScenarioList() {
    FileOf<TScenarioRecord> file(ScenarioFilePath());
    file.Reset();
    int count = 0;
    while (!file.Eof() && count < MaxScenarioListEntries) {
        TScenarioRecord r{};
        file.Read(r);
        if (r.GameKind != GameMode) continue;
        ++count;
        TScenarioListEntry& e = ScenarioList[count];
        e.RecordNo = r.RecordNo;
        e.Name = r.Name.str();
        e.MissionId = r.MissionId;
        e.PlayerNation = r.PlayerNation;
        e.EnemyNation = r.EnemyNation;
        // A campaign entry takes its first mission from index 1 of CampaignMissions; map and
        // production points stay as they were in the entry.
        if (GameMode == 3) {
            e.FirstMission = r.CampaignMissions[1];
        } else {
            e.MapNo = r.MapNo;
            e.StartPP = r.StartPP;
        }
    }
    file.Close();
    ScenarioListCount = count;
    // One row more than the records, for the header: 12 records give 13 rows, and an empty list
    // leaves the header row alone. The form may not exist yet when the list is read.
    if (F04_SIDE) F04_SIDE->dg1.RowCount = count + 1;
}

void ReloadScenarioList() {
    // The bound is inclusive because the array runs from 0 to 56. This also wipes the header texts
    // in entry 0, which is why they are set again below.
    for (long i = 0; i <= MaxScenarioListEntries; ++i) ScenarioList[i] = TScenarioListEntry{};
    ScenarioListCount = 0;
    if (F04_SIDE) F04_SIDE->dg1.Invalidate();
    ReadScenarioList();
    ScenarioList[0].Name = "Name";
    ScenarioList[0].Hidden = "Res.";
}

TF04_SIDE::TF04_SIDE() {
    Color = Colors::Black;
    Font.Name = "Arial";
    Label2.Font.SetBold("Arial", 13, Colors::Yellow);
    LBtipIGRE.Font.SetBold("Courier New", 19, Colors::Blue);
    LBtipIGRE.Alignment = Alignment::Center;
    LBtipIGRE.Transparent = true;
    dg1.Color = Colors::Black;
    dg1.Font.Name = "Courier New";
    dg1.Font.SetPixelHeight(16);
    dg1.Font.Bold = true;
    dg1.Font.Color = Colors::Yellow;
    dg1.RowSelect = true;
    dg1.ScrollBars = GridScrollBars::Vertical;
    dg1.FixedRows = 1;
    dg1.FixedCols = 0;
    dg1.ColCount = 5;
    dg1.RowCount = 2;
    dg1.Col = 0;  // no fixed column: the row number's column is the first in view
    dg1.Hint = "SELECT GAME";
    IM1zastava.Hint = "PLAYER SIDE";
    IM2zastava.Hint = "ENEMY SIDE";
    LbVS.Font.Name = "MS Sans Serif";
    LbVS.Font.SetPixelHeight(19);
    LbVS.Font.Bold = true;
    LbVS.Font.Color = Colors::White;
    LbVS.Transparent = true;
    lbIME1.Font.SetBold("Arial", 13, Colors::Aqua);
    lbIME2.Font.SetBold("Arial", 13, Colors::Red);
    // AutoSize goes off so that both name labels keep a fixed width of 167 pixels and names of
    // different length stay centred in it.
    for (Label* l : {&lbIME1, &lbIME2}) {
        l->AutoSize = false;
        l->SetBounds(l->Left, l->Top, 167, 16);
        l->Alignment = Alignment::Center;
        l->Transparent = true;
    }
    for (Label* l : {&lbHUMAN, &lbPC, &lbOBJ1, &lbCILJ1, &lbOBJ2, &lbCILJ2, &lbTIME, &lbVREME, &Label1, &lbPARE}) {
        l->Font.SetBold("Arial", 13, Colors::Yellow);
        l->Transparent = true;
    }
    Label2.Transparent = true;
    lbTIME.Hint = lbVREME.Hint = "NUMBER OF GAME TURNS FOR SELECTED MISSION";
    Label1.Hint = lbPARE.Hint = "AMOUNT OF PRODUCTION POINTS FOR SELECTED MISSION";
    for (SpeedButton* b : {&SBtBACK, &SBtNEXT}) {
        b->Flat = true;
        b->Font.Name = "Arial";
        b->Font.Bold = true;
    }
    SBtBACK.Font.SetPixelHeight(16);
    SBtBACK.Font.Color = Colors::Red;
    SBtNEXT.Font.SetPixelHeight(19);
    SBtNEXT.Font.Color = Colors::Blue;
    SetScenarioGridColumns();

    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    dg1.OnDrawCell = [this](int col, int row, const Rect& rect, GridDrawState state) {
        dg1DrawCell(col, row, rect, state);
    };
    dg1.OnSelectCell = [this](int col, int row, bool& canSelect) { dg1SelectCell(col, row, canSelect); };
    SBtNEXT.OnClick = [this] { SBtNEXTClick(); };
    SBtBACK.OnClick = [this] { SBtBACKClick(); };
}

// The button is switched off and the nations get default values before the empty-list check, so a
// mode without records does not keep the choice from an earlier visit. With records,
// SelectScenarioRow then overwrites both nations as far as the mode defines them.
void TF04_SIDE::FormShow() {
    SBtNEXT.Enabled = false;
    PlayerNation = 1;
    EnemyNation = 2;
    // A mode without a record leaves nothing to pick: nothing is copied and
    // START GAME stays off.
    if (ScenarioListCount == 0) return;
    dg1.Row = 1;
    SBtNEXT.Enabled = true;
    SelectScenarioRow(dg1.Row);
}

void TF04_SIDE::dg1SelectCell(int, int row, bool& canSelect) {
    canSelect = true;
    SelectScenarioRow(row);
}

// Publishes one list entry to the globals. Rows outside 1 to ScenarioListCount, the header among
// them, change nothing, so the last valid choice stands.
void TF04_SIDE::SelectScenarioRow(int row) {
    if (row < 1 || row > ScenarioListCount) return;
    const TScenarioListEntry& e = ScenarioList[row];
    if (GameMode == 1 || GameMode == 2) {
        CurrentMissionId = static_cast<std::uint8_t>(e.MissionId);
        CurrentRecNo = static_cast<std::uint8_t>(e.RecordNo);
        CurrentMap = e.MapNo;
        PlayerNation = static_cast<std::uint8_t>(e.PlayerNation);
        EnemyNation = static_cast<std::uint8_t>(e.EnemyNation);
        PlayerPP = e.StartPP;
        DrawSideFlags(PlayerNation, EnemyNation);
        // The order matters: the grid is reset before the map file fills it, and the preview reads
        // the Map, MapWidth and MapHeight that result. The summary comes last; it loads the
        // mission whose objectives and technology it shows, using the record found by mission id.
        ResetMapGrid();
        LoadMapFile(e.MapNo);
        DrawScenarioMapPreview();
        ShowScenarioSummary(static_cast<std::uint8_t>(FindScenarioRecord(static_cast<std::uint8_t>(e.MissionId))));
    } else if (GameMode == 3) {
        CurrentMissionId = static_cast<std::uint8_t>(e.FirstMission);
        PlayerNation = static_cast<std::uint8_t>(e.PlayerNation);
        lbIME1.Caption = GetNationName(PlayerNation);
        lbIME2.Caption = "";
        lbIME1.Repaint();
        lbIME2.Repaint();
        DrawFlag(IM1zastava, PlayerNation);
        IM1zastava.Refresh();
        // A campaign starts at position 1 with its first mission as the current one. No map or
        // mission is loaded at this point; only the player's name and flag are shown, and the
        // enemy's name is blanked.
        CampaignState.Name = e.Name;
        CampaignState.Position = 1;
        CampaignState.ListRecordNo = static_cast<std::uint8_t>(e.RecordNo & 0xFF);
        CampaignState.CampaignId = e.MissionId;
    }
    if (!SBtNEXT.Enabled) SBtNEXT.Enabled = true;
}

void TF04_SIDE::ShowScenarioSummary(std::uint8_t recordNo) {
    // Must come first: the objective texts, the technology list and the turn count below all read
    // the mission that this call loads.
    LoadMission(recordNo);
    lbPARE.Caption = std::to_string(PlayerPP) + " PP";
    lbOBJ2.Caption = "";
    if (!LbVS.Visible) LbVS.Visible = true;
    if (!lbTIME.Visible) lbTIME.Visible = true;
    lbCILJ1.Caption = GetObjectiveText(1);
    lbCILJ2.Caption = GetObjectiveText(2);
    DrawMissionTechnology();
    lbIME1.Caption = GetNationName(PlayerNation);
    lbIME2.Caption = GetNationName(EnemyNation);
    const TObjective& o = Objectives[1];
    // Only the first objective sets the time shown. Kinds 2, 4 and 6 are those with a TurnLimit in
    // their text; the others use VictoryLimit. For kind 4 VictoryLimit counts units, so an escort
    // of 3 units within 20 turns shows "20 TURNS".
    const int turns = (o.Kind == 2 || o.Kind == 4 || o.Kind == 6) ? o.TurnLimit : o.VictoryLimit;
    lbVREME.Caption = std::to_string(turns) + " TURNS";
    for (Label* l : {&lbOBJ1, &lbOBJ2, &lbCILJ1, &lbCILJ2, &lbVREME, &lbIME1, &lbIME2}) l->Repaint();
}

void TF04_SIDE::DrawSideFlags(std::uint8_t playerNation, std::uint8_t enemyNation) {
    // Nothing is drawn while the header row is current or the "VS" label is hidden.
    // ShowScenarioSummary makes that label visible again.
    if (dg1.Row == 0 || !LbVS.Visible) return;
    IM1zastava.Picture.Fill(Colors::Black);
    IM1zastava.Canvas->Pen = {Colors::Yellow, 1, PenMode::Copy};
    IM1zastava.Canvas->Brush.Style = BrushStyle::Clear;
    // The yellow frame has the size of the image, 50 by 35, and is drawn before the flag, so a
    // nation without a flag still shows an empty frame.
    IM1zastava.Canvas->Rectangle(0, 0, 50, 35);
    if (HasFlag(playerNation)) FlagImages.Draw(*IM1zastava.Canvas, 0, 0, playerNation - 1);
    if (GameMode != 3) DrawFlag(IM2zastava, enemyNation);
    IM1zastava.Refresh();
    IM2zastava.Refresh();
}

void TF04_SIDE::DrawScenarioMapPreview() {
    Bitmap preview(300, 300);
    ::Canvas& c = *preview.Canvas();
    c.Pen = {PanelColor, 1, PenMode::Copy};
    c.Brush = {Colors::Black, BrushStyle::Solid};
    c.Rectangle(0, 0, 300, 300);
    const int w = MapWidth;
    // The scale follows from the map's width alone: 48 cells at 5 pixels take 240, and 96 cells at
    // 3 take 288, both within the 300-pixel picture. A width outside these bands keeps the scale
    // of the previous preview.
    if ((w >= 18 && w <= 36) || (w >= 42 && w <= 48) || (w >= 54 && w <= 60))
        PreviewScale = 5;
    else if (w >= 66 && w <= 96)
        PreviewScale = 3;
    const int s = PreviewScale;
    // Centres the map: a width of 48 at scale 5 leaves 60 pixels, so the map begins 30 from the
    // left.
    const int offX = (300 - MapWidth * s) / 2;
    const int offY = (300 - MapHeight * s) / 2;
    c.Pen.Color = PanelColor;
    c.Brush.Color = PanelColor;
    c.Rectangle(offX, offY, offX + MapWidth * s, offY + MapHeight * s);
    // The scale is 0 until a map with a width from the bands has been previewed; no cells are
    // drawn then.
    if (s > 0) {
        for (int x = 1; x <= MapWidth && x <= MapSize; ++x)
            for (int y = 1; y <= MapHeight && y <= MapSize; ++y) {
                if (Map[x][y] == 0) continue;
                DecodeCell(x, y);
                bool has = false;
                bool station = false;
                ::Color colour = Colors::Black;
                // DecodeCell has put this cell's facts into CellInfo. The tests run from weakest
                // to strongest and a later match replaces the colour, so a station's navy or red
                // wins over green or grey. Cells matching none keep the panel colour.
                if (CellInfo.ObjectCell) colour = Colors::Green, has = true;
                if (CellInfo.DarkObject) colour = RGB(72, 72, 72), has = true;
                if (CellInfo.GreyObject) colour = Colors::Gray, has = true;
                if (CellInfo.StationKind == 1 || CellInfo.StationKind == 3) colour = Colors::Navy, has = station = true;
                if (CellInfo.StationKind == 2 || CellInfo.StationKind == 4) colour = Colors::Red, has = station = true;
                if (!has) continue;
                c.Pen.Color = station ? Colors::Yellow : colour;
                c.Brush.Color = colour;
                c.Rectangle(offX + (x - 1) * s, offY + (y - 1) * s, offX + x * s, offY + y * s);
            }
    }
    Canvas->Draw(446, 9, preview);
}

void TF04_SIDE::DrawMissionTechnology() {
    ::Canvas& c = *Canvas;
    c.Pen = {Colors::Black, 1, PenMode::Copy};
    c.Brush = {Colors::Black, BrushStyle::Solid};
    // Clears the whole area before the early return, so a mission without technology does not
    // leave the previous mission's list on the window.
    c.Rectangle(1, 450, 351, 700);
    bool any = false;
    for (long i = 1; i <= 10; ++i) any = any || MissionRecord.Tech1[i].Class != 0;
    if (!any) return;
    c.Brush.Style = BrushStyle::Clear;
    c.Font.Name = "Arial";
    c.Font.Color = Colors::Yellow;
    c.Font.Bold = true;
    c.Font.Size = ScaledSize(11);
    c.TextOut(51, 450, "IMPLEMENTED TECHNOLOGY");
    c.Font.Bold = false;
    c.Font.Size = ScaledSize(8);
    c.TextOut(93, 470, "CLASS:");
    c.TextOut(241, 470, "Technology:");
    static const char* const KindWords[5] = {"Extended Shield ", "Extended Fire ", "Extended Speed ",
                                             "Extended Radar ", "Extended Range "};
    int j = 0;
    for (long i = 1; i <= 10; ++i) {
        const TTechEntry& t = MissionRecord.Tech1[i];
        if (t.Class == 0) continue;
        ++j;
        // j counts only the used entries, so gaps in Tech1 leave no blank rows. The first row lies
        // at 496 and a tenth at 640.
        const int y = 480 + 16 * j;
        std::string name;
        GetUnitClassName(t.Class, name);
        c.TextOut(93, y + 2, name.substr(0, 20));
        if (t.Kind >= 1 && t.Kind <= 5) c.TextOut(241, y + 2, KindWords[t.Kind - 1] + std::to_string(t.Level));
        // The first unit type of the class supplies the picture for the whole class.
        const std::uint8_t type = GetClassUnitTypes(t.Class)[0];
        const int picture = UnitTypes[type].Picture;
        Bitmap cell(42, 42);
        cell.Fill(Colors::Black);
        const int column = (type >= 100 && type <= 109) ? SpriteColumnForType(type) : 0;
        // The image list holds eight images for each picture number: picture 5 with column 2 is
        // image 42. Only types 100 to 109 ask for a column of their own.
        UnitImagesOwn.Draw(*cell.Canvas(), 0, 0, picture * 8 + column);
        c.StretchDraw({72, y, 93, y + 21}, cell);
        // A two-cell unit has its other half under the next picture number. It goes 21 pixels
        // further left, so both halves join at x 72.
        if (IsTwoCellType(type)) {
            cell.Fill(Colors::Black);
            UnitImagesOwn.Draw(*cell.Canvas(), 0, 0, (picture + 1) * 8);
            c.StretchDraw({51, y, 72, y + 21}, cell);
        }
        if (t.Kind >= 1 && t.Kind <= 5)
            for (int k = 1; k <= t.Level; ++k) TechIcons.Draw(c, 193 + 16 * (k - 1), y, t.Kind - 1);
    }
}

void TF04_SIDE::SetScenarioGridColumns() {
    dg1.RowHeights[0] = 1;
    // Only columns 0 and 3, the row number and the name, have a width; together they take 275 of
    // the grid's 278 pixels. The header row is reduced to one pixel.
    static const int Widths[5] = {25, 0, 0, 250, 0};
    for (int i = 0; i < 5; ++i) dg1.ColWidths[i] = Widths[i];
}

void TF04_SIDE::dg1DrawCell(int col, int row, const Rect& rect, GridDrawState) {
    if (row < 0 || row > MaxScenarioListEntries) return;
    ::Canvas& c = *dg1.Canvas;
    c.Font = dg1.Font.Get();
    c.Brush.Style = BrushStyle::Clear;
    if (col == 0) c.TextOut(rect.Left + 5, rect.Top + 2, std::to_string(row));
    if (col == 3) c.TextOut(rect.Left + 5, rect.Top + 2, ScenarioList[row].Name);
}

void TF04_SIDE::FormPaint() {
    Bitmap corner;
    corner.LoadFromFile(PicturePath("\\BMP\\MENI\\SSBLUECORNER.JPG"));
    // Drawn before the preview because the two areas overlap: the preview covers x 446 to 746 and
    // y 9 to 309, and the corner starts at 419, 283.
    Canvas->Draw(419, 283, corner);
    SetScenarioGridColumns();
    if (GameMode == 1 || GameMode == 2) {
        DrawScenarioMapPreview();
        DrawMissionTechnology();
    }
    static const char* const Modes[3] = {"DEATH MATCH:", "MISSION:", "CAMPAIGN:"};
    if (GameMode >= 1 && GameMode <= 3) LBtipIGRE.Caption = Modes[GameMode - 1];
}

void TF04_SIDE::SBtNEXTClick() {
    PlaySoundEffect(253);
    // A campaign starts at its first listed mission that the scenario file
    // holds, found as its later missions are; a list with none keeps the
    // first entry and the briefing reports it.
    if (GameMode == 3) {
        const auto id = static_cast<std::uint8_t>(CampaignState.CampaignId);
        const std::uint8_t first = NextPlayablePosition(id, 1);
        if (first != 0) {
            CampaignState.Position = first;
            CurrentMissionId = GetCampaignMission(id, first);
        }
    }
    Close();
    F08_UVOD->ShowModal();
}

void TF04_SIDE::SBtBACKClick() {
    PlaySoundEffect(253);
    // Returns the grid to the first record; with an empty list there is no row 1 to go to.
    if (ScenarioListCount > 0) dg1.Row = 1;
    Close();
}
