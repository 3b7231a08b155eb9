#include "frontend/tutorial.h"

#include "engine/game_state.h"
#include "engine/sound_effects.h"
#include "platform/rtl/paths.h"

// Stays null until CreateGameWindows has run.
TFTUTOR* FTUTOR = nullptr;

namespace {

constexpr Color Band = Colors::White;  // text on a coloured band
// Blue text: pure blue cannot be read on the dark space pictures.
constexpr Color BlueText = RGB(90, 150, 255);
// The right-hand columns are placed as Divide plus an offset and move with it; the left half uses
// fixed coordinates.
constexpr int Divide = 374;             // the line between the classic game and ours

// Indexed by page number, so the order must match papir0 to papir6. Entry 0 serves when BACK
// returns to the first page; opening the window loads SSCORNER.JPG there instead.
const char* const PagePictures[] = {
    "\\BMP\\MENI\\ssStation.JPG", "\\BMP\\MENI\\SSMENI.JPG", "\\BMP\\MENI\\SKUP.JPG",  "\\BMP\\MENI\\ORDER.JPG",
    "\\BMP\\MENI\\ssmen1.jpg",    "\\BMP\\MENI\\ssMoon.jpg", "\\BMP\\MENI\\galaxy.jpg",
};

}  // namespace

TFTUTOR::TFTUTOR() : Form({0, 0, 765, 489}, FormPlacement::Centred) {
    Caption = "Orvanta Tutorial";
    Color = Colors::Gray;
    Font.Name = "Arial";
    Font.SetPixelHeight(15);
    Font.Bold = true;
    Label1.Caption = Caption();
    Label1.Font.Name = "Arial";
    Label1.Font.SetPixelHeight(21);
    Label1.Font.Bold = true;
    Label1.Font.Color = Colors::Aqua;
    Label1.Transparent = true;
    PC.TabWidth = 107;
    for (Image* image : {&Image0, &Image1, &Image2, &Image3, &Image4, &Image5, &Image6}) image->AutoSize = true;
    // The images are members and exist before this body runs. The texts and shapes made here join
    // their pages after them, which keeps them in front of the pictures.
    BuildPages();
    PC.SetActivePage(&papir0);

    // Showing the window only raises the flag; the reset to the first page waits for the
    // activation that follows, which lowers it again.
    OnShow = [this] { opening_ = true; };
    // Once per opening: a box closing over the window activates it again
    // and must not send the player back to the first page.
    OnActivate = [this] {
        if (!opening_) return;
        opening_ = false;
        FormActivate();
    };
    OnPaint = [this] { FormPaint(); };
    btNEXT.OnClick = [this] { btNEXTClick(); };
    btBACK.OnClick = [this] { btBACKClick(); };
    btCLOSE.OnClick = [this] { btCLOSEClick(); };
}

// Starts a visit at the first page whatever the last one left behind: btCLOSEClick enables both
// buttons, so BACK has to be switched off here. The picture comes last, so that a failed load
// still leaves page and buttons set.
void TFTUTOR::FormActivate() {
    btNEXT.Enabled = true;
    btBACK.Enabled = false;
    PC.SetActivePage(&papir0);
    LoadPicture(Image0, "\\BMP\\MENI\\SSCORNER.JPG");
}

// Finds the active page by comparing it with the first seven sheets, which stand in the control in
// the order of their declaration. If none of them matches, as with TabSheet1, the answer is 0.
int TFTUTOR::PageIndex() const {
    for (int i = 0; i < 7; ++i)
        if (PC.ActivePage() == PC.Pages(i)) return i;
    return 0;
}

// The index must lie in 0 to 6, the range PageIndex returns; it is not checked here.
Image& TFTUTOR::PageImage(int index) {
    Image* images[] = {&Image0, &Image1, &Image2, &Image3, &Image4, &Image5, &Image6};
    return *images[index];
}

void TFTUTOR::LoadPicture(Image& image, const std::string& relative) {
    // Loaded whole before it replaces anything: a page whose picture fails
    // keeps the one of its last visit.
    Bitmap picture;
    picture.LoadFromFile(ResolveDataPath(GamePath, relative));
    image.Picture = std::move(picture);
    image.CheckPicture();
}

// Call it after SetActivePage: it asks for the active page itself, and before the switch it would
// reload the picture of the page being left.
void TFTUTOR::LoadTutorPicture() {
    const int page = PageIndex();
    LoadPicture(PageImage(page), PagePictures[page]);
}

// The tests look at the page being left, not the one reached. From page 0 the move switches BACK
// on; from page 5 it reaches page 6, switches NEXT off and plays the sound once the picture is
// loaded.
void TFTUTOR::btNEXTClick() {
    const int page = PageIndex();
    // The sheet after page 6 is TabSheet1, which has no image or texts; this stop keeps NEXT from
    // reaching it.
    if (page == 6) {
        PlaySoundEffect(253);
        return;
    }
    PC.SetActivePage(PC.Pages(page + 1));
    if (page == 0) btBACK.Enabled = true;
    if (page == 5) btNEXT.Enabled = false;
    LoadTutorPicture();
    if (page == 5) PlaySoundEffect(253);
}

// Mirrors btNEXTClick, again testing the page being left: going from 1 to 0 switches BACK off and
// plays the sound, going from 6 to 5 gives NEXT back.
void TFTUTOR::btBACKClick() {
    const int page = PageIndex();
    if (page == 0) {
        PlaySoundEffect(253);
        return;
    }
    PC.SetActivePage(PC.Pages(page - 1));
    if (page == 1) btBACK.Enabled = false;
    LoadTutorPicture();
    if (page == 6) btNEXT.Enabled = true;
    if (page == 1) PlaySoundEffect(253);
}

// Loads no picture, so Image0 keeps what it had until the next opening. Enabling both buttons is
// not the state of the first page; FormActivate sets that.
void TFTUTOR::btCLOSEClick() {
    PlaySoundEffect(253);
    btNEXT.Enabled = true;
    btBACK.Enabled = true;
    PC.SetActivePage(&papir0);
    Close();
}

// The label starts 0 by 0 and takes its size from font and caption, which is what lets After read
// its Width. Without a band it is transparent and the page's picture shows through. The type is
// written ::Color because plain Color names the form's own property here.
Label& TFTUTOR::Text(TabSheet& page, int x, int y, const std::string& caption, ::Color color, int pixels,
                     std::optional<::Color> band) {
    auto label = std::make_unique<Label>(&page, Bounds{x, y, 0, 0});
    label->Font.Name = "Arial";
    label->Font.Bold = true;
    label->Font.SetPixelHeight(pixels);
    label->Font.Color = color;
    label->Transparent = !band.has_value();
    if (band) label->Color = *band;
    label->Caption = caption;
    // The reference is taken before the move, which empties the pointer. It stays good while
    // drawings_ grows, since the vector moves the owning pointers and not the labels.
    Label& l = *label;
    // As the last member of the form, drawings_ is destroyed first, so the controls go before the
    // sheets they sit on.
    drawings_.push_back(std::move(label));
    return l;
}

// Starts where the earlier label ends at this moment; moving that label later does not take this
// one along. No gap is added, so spaces in the captions do the separating. The cast is unchecked
// and needs a label placed directly on a TabSheet, as Text does. Both share the same Top, so use
// the same pixel size to keep them in line.
Label& TFTUTOR::After(Label& before, const std::string& caption, ::Color color, int pixels,
                      std::optional<::Color> band) {
    return Text(*static_cast<TabSheet*>(before.Parent()), before.Left + before.Width, before.Top, caption, color,
                pixels, band);
}

Shape& TFTUTOR::Figure(TabSheet& page, Bounds bounds, ShapeKind kind, ::Color pen, ::Color brush, BrushStyle style,
                       int penWidth) {
    auto shape = std::make_unique<Shape>(&page, bounds, kind);
    shape->Pen.Color = pen;
    shape->Pen.Width = penWidth;
    shape->Brush.Color = brush;
    shape->Brush.Style = style;
    Shape& s = *shape;
    drawings_.push_back(std::move(shape));
    return s;
}

// The classic pencil game's grid: blue squares with a yellow crosshatch.
void TFTUTOR::DrawClassicGrid(TabSheet& page, int x, int y, int cell, int cells) {
    // Two shapes on the same square: the solid blue one first, then yellow hatch lines over it.
    // The cell size only enters the side length, 16 * 10 = 160 px for example; the hatch spacing
    // comes from the brush style.
    Figure(page, {x, y, cell * cells, cell * cells}, ShapeKind::Rectangle, Colors::Yellow, Colors::Blue);
    Figure(page, {x, y, cell * cells, cell * cells}, ShapeKind::Rectangle, Colors::Yellow, Colors::Yellow,
           BrushStyle::Cross);
}

// One shared map of our game: a black pane with a yellow border, navy
// stations, blue ships with aqua outlines and red enemy ships; with radar,
// the aqua circles the blue ships see.
void TFTUTOR::DrawMapPane(TabSheet& page, int x, int y, int w, int h, bool radar) {
    // The solid black pane must be made first, or it would cover the stations and ships.
    Figure(page, {x, y, w, h}, ShapeKind::Rectangle, Colors::Yellow, Colors::Black);
    // Positions are fractions of the pane while the sizes are fixed. In a pane of 300 by 230 the
    // stations stand at offsets (50, 46) and (225, 154), with integer division rounding down.
    Figure(page, {x + w / 6, y + h / 5, 16, 16}, ShapeKind::Rectangle, Colors::Aqua, Colors::Navy);
    Figure(page, {x + w - w / 4, y + h - h / 3, 16, 16}, ShapeKind::Rectangle, Colors::Red, Colors::Navy);
    const int ships[][2] = {{w / 4, h / 2}, {w / 3, h / 3}, {w / 5, h - h / 4}};
    for (const auto& s : ships) {
        Figure(page, {x + s[0], y + s[1], 22, 10}, ShapeKind::Ellipse, Colors::Aqua, Colors::Blue);
        // The circle's box of 70 by 68 is centred on the ship of 22 by 10: -24 + 35 = 11 and -29 +
        // 34 = 5, the middle of the ellipse. The Clear brush leaves the ship visible inside it.
        if (radar)
            Figure(page, {x + s[0] - 24, y + s[1] - 29, 70, 68}, ShapeKind::Circle, Colors::Aqua, Colors::Aqua,
                   BrushStyle::Clear);
    }
    Figure(page, {x + w - w / 3, y + h / 4, 22, 10}, ShapeKind::Ellipse, Colors::Yellow, Colors::Red);
    Figure(page, {x + w - w / 5, y + h / 2, 22, 10}, ShapeKind::Ellipse, Colors::Yellow, Colors::Red);
}

void TFTUTOR::BuildPages() {
    TabSheet* pages[] = {&papir0, &papir1, &papir2, &papir3, &papir4, &papir5, &papir6};
    for (int i = 0; i < 7; ++i)
        Text(*pages[i], 2, 2, std::string(" ").append(std::to_string(i)).append(" "), Colors::Yellow, 21, Colors::Red);
    auto divider = [&](TabSheet& page) {
        Figure(page, {Divide, 36, 2, 376}, ShapeKind::Rectangle, Colors::Lime, Colors::Lime);
    };

    // main
    Text(papir0, 60, 20, "WELCOME TO THE ORVANTA TUTORIAL", Colors::Aqua, 21);
    Text(papir0, 60, 80, "WE'LL EXPLAIN BASIC GAME CONCEPTS", BlueText, 15);
    After(Text(papir0, 60, 102, "BY COMPARING THE GAME WITH THE CLASSIC ", BlueText, 15), "BATTLESHIP GAME",
          BlueText, 15);
    Label& differs = After(Text(papir0, 60, 160, "ORVANTA ", Band, 15, Colors::Green), "DIFFERS FROM THE",
                           Colors::Yellow, 15);
    After(After(differs, " CLASSIC BATTLESHIP GAME ", Band, 15, Colors::Green), "IN THE FOLLOWING:", Colors::Yellow,
          15);
    const char* points[] = {" UNITS OF BOTH PLAYERS ARE ON THE SAME MAP (GRID) ",
                            " UNITS (SHIPS, FIGHTERS, BOMBERS)  CAN MOVE ",
                            " UNITS CAN DISCOVER ENEMY UNITS BY USING RADAR "};
    for (int i = 0; i < 3; ++i)
        After(Text(papir0, 60, 220 + 40 * i, std::string(" ").append(std::to_string(i + 1)).append(" "), Colors::Yellow,
                   15, Colors::Red),
              points[i], Band, 15, Colors::Red);

    // map
    Text(papir1, 50, 4, "MAP", Colors::Aqua, 21);
    divider(papir1);
    Text(papir1, 20, 44, " CLASSIC BATTLESHIP GAME ", Band, 15, Colors::Green);
    Text(papir1, Divide + 20, 44, "ORVANTA ", Band, 15, Colors::Green);
    Text(papir1, 10, 74, "IN CLASSIC BATTLESHIPS, YOUR SHIPS AND ", BlueText);
    Text(papir1, 10, 90, "ENEMY SHIPS ARE PLACED ON 2 DIFFERENT", BlueText);
    Text(papir1, 10, 106, "MAPS (10x10 GRID)", BlueText);
    Text(papir1, Divide + 12, 74, "IN ORVANTA, ALL SHIPS ARE PLACED", Colors::Red);
    Text(papir1, Divide + 12, 90, "ON THE SAME MAP (GRID FROM 18x18 TO 96x96)", Colors::Red);
    DrawClassicGrid(papir1, 20, 150, 16, 10);
    DrawClassicGrid(papir1, 200, 150, 16, 10);
    Figure(papir1, {36, 186, 64, 14}, ShapeKind::Ellipse, Colors::Black, Colors::Red);
    Figure(papir1, {68, 250, 14, 48}, ShapeKind::Ellipse, Colors::Black, Colors::Red);
    Figure(papir1, {232, 202, 48, 14}, ShapeKind::Ellipse, Colors::Black, Colors::Red);
    Figure(papir1, {312, 234, 14, 64}, ShapeKind::Ellipse, Colors::Black, Colors::Red);
    DrawMapPane(papir1, Divide + 40, 130, 300, 230, false);

    // move
    Text(papir2, 50, 4, "MOVING UNITS", Colors::Aqua, 21);
    divider(papir2);
    Text(papir2, 10, 50, "IN CLASSIC BATTLESHIPS ", BlueText, 15);
    Text(papir2, 10, 70, "SHIPS CAN NOT MOVE", BlueText, 15);
    Text(papir2, Divide + 12, 50, "IN ORVANTA", Colors::Red, 15);
    Text(papir2, Divide + 12, 70, "UNITS CAN MOVE", Colors::Red, 15);
    DrawClassicGrid(papir2, 60, 110, 20, 10);
    Figure(papir2, {84, 150, 80, 16}, ShapeKind::Ellipse, Colors::Black, Colors::Red);
    Figure(papir2, {184, 230, 16, 60}, ShapeKind::Ellipse, Colors::Black, Colors::Red);
    DrawMapPane(papir2, Divide + 40, 100, 300, 150, false);
    Text(papir2, Divide + 12, 262, " MOVE UNIT ", Band, 13, Colors::Red);
    After(Text(papir2, Divide + 24, 282, " LEFTCLICK ", Band, 13, Colors::Blue), " to select unit", Colors::Yellow);
    After(Text(papir2, Divide + 24, 300, " RIGHTCLICK ", Band, 13, Colors::Blue), " to select destination",
          Colors::Yellow);
    Text(papir2, Divide + 12, 328, " GROUP MOVE ", Band, 13, Colors::Red);
    After(Text(papir2, Divide + 24, 348, " DRAG (LEFTCLICK)", Band, 13, Colors::Blue), " to select area (rectangle)",
          Colors::Yellow);
    After(Text(papir2, Divide + 24, 366, " RIGHTCLICK ", Band, 13, Colors::Blue), " to select destination",
          Colors::Yellow);

    // find enemy
    Text(papir3, 50, 4, "FINDING ENEMY", Colors::Aqua, 21);
    divider(papir3);
    Text(papir3, 10, 50, "IN CLASSIC BATTLESHIPS ", BlueText);
    Text(papir3, 10, 66, "YOU CAN OPEN FIRE (MAKE SOME FIELD VISIBLE)", BlueText, 12);
    Text(papir3, 10, 82, "ANYWHERE ON THE ENEMY'S MAP", BlueText);
    Text(papir3, Divide + 12, 50, "IN ORVANTA", Colors::Red);
    Text(papir3, Divide + 12, 66, "YOUR UNITS DISCOVER ENEMY BY TURNING", Colors::Red);
    Text(papir3, Divide + 12, 82, "THEIR RADAR ON (AND MAKING FIELDS ", Colors::Red);
    Text(papir3, Divide + 12, 98, "AROUND THEM VISIBLE)", Colors::Red);
    DrawClassicGrid(papir3, 60, 120, 20, 10);
    for (int i = 0; i < 4; ++i)
        Figure(papir3, {60 + 20 * (2 * i + 1), 120 + 20 * (i + 2), 20, 20}, ShapeKind::Rectangle, Colors::Yellow,
               Colors::Black);
    DrawMapPane(papir3, Divide + 40, 120, 300, 170, true);
    Text(papir3, Divide + 12, 300, "WHEN UNIT DISCOVERS ENEMY, ", Colors::Red);
    Text(papir3, Divide + 12, 316, "IT CAN OPEN FIRE", Colors::Red);
    Label& fire = Text(papir3, Divide + 12, 344, " FIRE ", Band, 13, Colors::Red);
    After(After(fire, " RIGHTCLICK ", Band, 13, Colors::Blue), " to select target and fire ", Colors::Red, 13,
          Colors::Yellow);

    // radar
    Text(papir4, 50, 4, "RADAR OFF", Colors::Aqua, 21);
    divider(papir4);
    Text(papir4, 10, 50, "IN CLASSIC BATTLESHIPS ", BlueText);
    Text(papir4, 10, 66, "OPEN FIELDS       REMAIN OPEN (VISIBLE)", BlueText);
    Text(papir4, 10, 82, "TILL THE END OF THE GAME", BlueText);
    DrawClassicGrid(papir4, 60, 120, 20, 10);
    for (int i = 0; i < 5; ++i)
        Figure(papir4, {60 + 20 * (i + 2), 120 + 20 * (2 * i % 9 + 1), 20, 20}, ShapeKind::Rectangle, Colors::Yellow,
               Colors::Black);
    Text(papir4, Divide + 12, 50, "IN ORVANTA", Colors::Red);
    // Two panes side by side in our half of the page, each under its two
    // caption lines; the longer caption needs the smaller type to fit.
    Text(papir4, Divide + 10, 80, "BLUE SHIPS AFTER MOVING", Colors::Aqua, 11);
    Text(papir4, Divide + 10, 94, " WITH THEIR RADAR ON", Colors::Aqua, 11);
    DrawMapPane(papir4, Divide + 10, 112, 174, 150, true);
    Text(papir4, Divide + 192, 80, "AFTER THE END OF TURN,", Colors::Aqua, 11);
    Text(papir4, Divide + 192, 94, "RADAR RANGES ARE DISABLED", Colors::Aqua, 11);
    DrawMapPane(papir4, Divide + 192, 112, 174, 150, false);
    Label& open1 = Text(papir4, Divide + 12, 290, " OPEN (VISIBLE) FIELDS ARE DISABLED OR ", Colors::Red, 13,
                        Colors::Yellow);
    Label& open2 = Text(papir4, Divide + 12, 308, " BECOME INVISIBLE AT THE END OF GAME TURN ", Colors::Red, 13,
                        Colors::Yellow);
    for (Label* l : {&open1, &open2}) l->Left = Divide + 2 + (757 - Divide - 2 - l->Width) / 2;

    // game turn
    Text(papir5, 50, 4, " GAME TURN ", Colors::Aqua, 21);
    struct Step {
        const char* text;
        ::Color color;
        std::optional<::Color> band;
        int indent;
    };
    const Step flow[] = {
        {" START OF GAME TURN", Band, Colors::Green, 0},
        {" START OF PLAYER PHASE", Band, Colors::Blue, 20},
        {"Player moves unit ", Colors::Aqua, std::nullopt, 40},
        {"Unit turns radar on ", Colors::Aqua, std::nullopt, 40},
        {"and discovers enemy ship ", Colors::Aqua, std::nullopt, 40},
        {"Player opens fire to the enemy ", Colors::Aqua, std::nullopt, 40},
        {" When player moves all his units, ", Colors::Yellow, std::nullopt, 40},
        {" that will be the end of player's phase", Colors::Yellow, std::nullopt, 40},
        {" END OF PLAYER PHASE", Band, Colors::Blue, 20},
        {" All radar ranges are disabled and", Band, Colors::Green, 20},
        {" all discovered enemy units become invisible", Band, Colors::Green, 20},
        {" START OF ENEMY (PC) PHASE", Band, Colors::Red, 20},
        {" Enemy (PC) manage his units the same way as player does ", Colors::Yellow, std::nullopt, 40},
        {" END OF ENEMY (PC) PHASE", Band, Colors::Red, 20},
        {" END OF GAME TURN", Band, Colors::Green, 0},
    };
    int y = 40;
    for (const Step& s : flow) {
        Text(papir5, 120 + s.indent, y, s.text, s.color, 14, s.band);
        y += 24;
    }

    // victory
    Text(papir6, 50, 4, " VICTORY ", Colors::Aqua, 21);
    Text(papir6, 10, 40, "  DEPENDING OF THE MISSION TYPE, you are victorious when you achieve the following  ",
         Colors::White, 14, Colors::Navy);
    Text(papir6, 34, 74, " MISSION TYPE ", Band, 13, Colors::Blue);
    Text(papir6, 54, 92, " VICTORY CONDITIONS", Band, 13, Colors::Blue);
    const char* rows[][2] = {
        {" Conquer all enemy major stations", " All MAJOR enemy stations must be under your control (blue color)"},
        {" Defend your stations", " At the end of last turn all yours MAJOR stations must be still yours"},
        {" Destroy specific enemy ships", " Till the end of last turn you must destroy given number of enemy ships "},
        {" Secure transporters the friendly station ",
         " Till the end of last turn you must put your transport ships in the given station"},
        {" DEATH-MATCH: Eliminate enemy units ",
         " You must destroy all enemy ships, fighters and artillery till the end of the last turn"},
        {" FREE HUNT - Eliminate enemy units ",
         " Same as Death-Match, with allmost unlimited time (major victory dissabled)"},
    };
    for (int i = 0; i < 6; ++i) {
        const int top = 120 + 42 * i;
        Figure(papir6, {10, top + 1, 14, 14}, ShapeKind::Square, Colors::Black, Colors::Aqua);
        Text(papir6, 34, top, rows[i][0], Band, 12, Colors::Red);
        Text(papir6, 54, top + 18, rows[i][1], Band, 12, Colors::Green);
    }
    Text(papir6, 160, 376, "  FOR DETAIL INFORMATION, GO TO THE MAIN HELP  ", Colors::Navy, 15, Colors::Lime);
}
