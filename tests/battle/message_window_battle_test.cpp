// The message window and the battle help over the real battle window: the
// turn message that the turn's start posts, SAVE GAME through the save
// dialog, the battle map shown again when a message closes, and the other
// messages and the help as the player sees them over the battle.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/battle/battle_window_fixture.h"
#include "tests/battle/purchase_fixture.h"
#include "engine/saved_games.h"
#include "frontend/main_menu.h"
#include "tests/scratch_dir.h"

namespace {

class MessageOverBattle : public BattleWindowTest {
protected:
    // Runs `step` in the loop once `window` is up and active.
    void WhenUp(Form* window, const std::function<void()>& step) {
        backend.Then([this, window, step] {
            if (window->Visible && window->Active())
                step();
            else
                WhenUp(window, step);
        });
    }
    void WhenMessageUp(const std::function<void()>& step) { WhenUp(F70_PORUKA, step); }

    // The screen pixel at (x, y) of a control of the message window.
    static Color PixelOn(const Control& c, int x, int y) {
        const Point o = c.ScreenOrigin();
        return Application.ScreenPixel(o.X + x, o.Y + y);
    }

    // Some pixel of a text line is in the text's colour.
    static bool ShowsTextIn(const Label& l, Color colour) {
        const Point o = l.ScreenOrigin();
        const Bitmap& screen = Application.ComposeScreen();
        for (int y = 0; y < l.Height; ++y)
            for (int x = 0; x < l.Width; ++x)
                if (screen.Pixel(o.X + x, o.Y + y) == colour) return true;
        return false;
    }

    // Spoils the map on the battle window's surface, so that only a new
    // paint can bring it back.
    static void SpoilTheMap() {
        Form1->EKR.Canvas->Brush = Brush{Colors::Fuchsia, BrushStyle::Solid};
        Form1->EKR.Canvas->FillRect(RectOf(0, 0, 588, 588));
    }
};

TEST_F(MessageOverBattle, TheTurnMessageSavesTheGameAndGivesTheBattleBack) {
    const std::filesystem::path dir = TestScratchDir("turn-message");
    dialogs.dialogs.fileAnswers.push_back((dir / "Turn one").string());
    bool seen = false;
    WhenMessageUp([&] {
        seen = true;
        const TF70_PORUKA& f = *F70_PORUKA;
        EXPECT_EQ(MessageCode, 1);
        EXPECT_EQ(f.LB1.Caption(), "TURN 1");
        EXPECT_TRUE(f.BTsave.Visible);
        EXPECT_TRUE(Form1->Visible) << "the battle lies behind the message";
        Application.PaintAll();
        // The text lines' bands are teal, the yellow text on them.
        for (const Label* l : {&f.LB2, &f.LB3, &f.LB4, &f.lb5}) EXPECT_EQ(PixelOn(*l, 1, 8), Colors::Teal);
        if (!f.LB3.Caption().empty()) {
            EXPECT_TRUE(ShowsTextIn(f.LB3, Colors::Yellow));
        }
        SaveScreen("message-turn");
        ClickControl(F70_PORUKA->BTsave);
    });
    StartMission(0);
    ASSERT_TRUE(seen);
    EXPECT_EQ(answered[F70_PORUKA], 0) << "nothing else was asked";
    EXPECT_FALSE(F70_PORUKA->Visible);
    EXPECT_TRUE(Form1->Active());
    EXPECT_EQ(TurnNumber, 1);
    ASSERT_EQ(dialogs.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.fileRequests[0].title, "1939  Save game");
    ASSERT_TRUE(std::filesystem::exists(dir / "turn one.sav"));
}

TEST_F(MessageOverBattle, ClosingAMessageOverTheBattlePaintsTheMapAgain) {
    StartMission(0);
    Form1->Tblink.Enabled = false;
    PlayerNation = 3;
    EnemyNation = 5;
    struct Case {
        int code;
        const char* screen;
        Color text;
    };
    for (const Case& c : {Case{101, "message-station-liberated", Colors::Navy},
                          Case{131, "message-station-conquered", Colors::Red},
                          Case{51, nullptr, Colors::Yellow},
                          Case{52, nullptr, Colors::Yellow},
                          Case{54, nullptr, Colors::Yellow},
                          Case{57, "message-out-of-resources", Colors::Yellow},
                          Case{250, "message-no-free-area", Colors::Yellow},
                          Case{251, nullptr, Colors::Yellow}}) {
        MessageCode = static_cast<std::uint8_t>(c.code);
        std::vector<std::uint32_t> map;
        WhenMessageUp([&] {
            // The activation has painted the battle window afresh.
            map = MapPixels();
            Application.PaintAll();
            EXPECT_TRUE(ShowsTextIn(F70_PORUKA->LB3, c.text)) << c.code;
            EXPECT_EQ(PixelOn(F70_PORUKA->LB3, 1, 8), Colors::Teal) << c.code;
            // The deployment's messages and the refusals are written over
            // the windows that post them, below.
            if (c.screen) SaveScreen(c.screen);
            SpoilTheMap();
            ClickControl(F70_PORUKA->LB3);
        });
        F70_PORUKA->ShowModal();
        EXPECT_FALSE(F70_PORUKA->Visible) << c.code;
        const std::vector<std::uint32_t> now = MapPixels();
        int differ = 0, spoilt = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
            differ += now[i] != map[i];
            spoilt += now[i] == Colors::Fuchsia.Value;
        }
        EXPECT_EQ(differ, 0) << "the map is painted again after message " << c.code << " spoilt " << spoilt;
    }
}

// The capture messages write their heading ("8. TURN") in black: it must
// stand out from what lies round its letters, as a player needs it.
TEST_F(MessageOverBattle, TheCaptureMessagesBlackHeadingStandsOutFromItsPicture) {
    StartMission(0);
    Form1->Tblink.Enabled = false;
    TurnNumber = 8;
    // Relative luminance, and the contrast of two colours (1 to 21).
    auto luminance = [](Color c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.R()) + 0.7152 * channel(c.G()) + 0.0722 * channel(c.B());
    };
    auto contrast = [&](Color a, Color b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    for (const int code : {101, 131}) {
        MessageCode = static_cast<std::uint8_t>(code);
        WhenMessageUp([&] {
            TF70_PORUKA& f = *F70_PORUKA;
            EXPECT_EQ(f.LB1.Caption(), "8. TURN");
            EXPECT_EQ(f.LB1.Font.Color(), Colors::Black) << "the heading keeps its colour";
            // The heading's letters: what changes when its caption goes.
            const Point o = f.LB1.ScreenOrigin();
            const int w = f.LB1.Width, h = f.LB1.Height;
            auto heading = [&] {
                Application.PaintAll();
                const Bitmap& screen = Application.ComposeScreen();
                std::vector<Color> pixels(w * h);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) pixels[y * w + x] = screen.Pixel(o.X + x, o.Y + y);
                return pixels;
            };
            const std::vector<Color> with = heading();
            const std::string caption = f.LB1.Caption();
            f.LB1.Caption = "";
            const std::vector<Color> without = heading();
            f.LB1.Caption = caption;
            // Every pixel beside a letter that is not itself part of one.
            int letters = 0, round = 0, readable = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (with[y * w + x] == without[y * w + x]) continue;
                    ++letters;
                    const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
                    for (int d = 0; d < 4; ++d) {
                        if (nx[d] < 0 || ny[d] < 0 || nx[d] >= w || ny[d] >= h) continue;
                        const int i = ny[d] * w + nx[d];
                        if (with[i] != without[i]) continue;
                        ++round;
                        readable += contrast(Colors::Black, with[i]) >= 4.5;
                    }
                }
            ASSERT_GT(letters, 20) << code;
            EXPECT_GE(readable, round * 95 / 100)
                << "message " << code << ": " << readable << " of " << round << " pixels round the heading";
            if (code == 101) SaveScreen("message-capture");
            ClickControl(f.LB3);
        });
        F70_PORUKA->ShowModal();
    }
}

TEST_F(MessageOverBattle, TheBattleHelpOpensOverTheBattleAndAClickGivesItBack) {
    StartMission(0);
    bool seen = false;
    WhenUp(Fhelp, [&] {
        seen = true;
        EXPECT_EQ(Fhelp->Tag, 1);
        EXPECT_EQ(Fhelp->Width, 606);
        EXPECT_EQ(Fhelp->Height, 540);
        Bitmap picture;
        picture.LoadFromFile(PicturePath(TFhelp::PictureFor(1)));
        EXPECT_EQ(Application.ScreenPixel(Fhelp->Left + 303, Fhelp->Top + 270), picture.Pixel(303, 270));
        SaveScreen("help-battle");
        backend.Click(Fhelp->Left + 600, Fhelp->Top + 530);
    });
    ClickControl(Form1->btHELP);
    Drain();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Fhelp->Visible);
    EXPECT_TRUE(Form1->Active());
}

TEST_F(MessageOverBattle, TheMenusAboutBoxSetsThePlayersNation) {
    // The start's values, the version among them, in the shipped folder.
    InitStartupValues();
    GamePath = ORVANTA_GAME_DIR;
    LoadScreenShown = 1;
    LoadStarted = 1;
    PlayerNation = 0;
    F2_MENI->Show();
    Drain();
    bool seen = false;
    WhenMessageUp([&] {
        seen = true;
        EXPECT_EQ(MessageCode, 53);
        EXPECT_EQ(PlayerNation, 1);
        EXPECT_EQ(F70_PORUKA->LB1.Caption(), std::string(AboutBox::ProductName) + " Ver 1.42.0.3");
        EXPECT_EQ(F70_PORUKA->LB3.Caption(), "Check for new updates and missions");
        SaveScreen("message-about");
        backend.PressKey(Key::Return);
    });
    ClickControl(F2_MENI->SBtABOUT);
    Drain();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(F70_PORUKA->Visible);
    EXPECT_TRUE(F2_MENI->Visible);
}

// The deployment's messages as its clicks post them, over the battle window
// with its list of units to place.
class DeploymentMessages : public PurchaseTest {
protected:
    void ClickRow(int row) { ClickOn(Form1->PBAVION, 20, 23 * (row - 1) + 10); }
    void ClickCell(int x, int y) { ClickOn(Form1->EKR, (x - ViewX - 1) * 42 + 20, (y - ViewY - 1) * 42 + 20); }
};

TEST_F(DeploymentMessages, HowToDeployThePlacementRuleAndTheEnd) {
    Ship(Side1Base + 5, 80).Name = "Hawk";
    DeployMode = 1;
    ViewX = 0;
    ViewY = 0;
    std::map<int, std::string> lines;  // code: LB2 of what was shown
    const auto fixture = F70_PORUKA->OnActivate;
    F70_PORUKA->OnActivate = [&, fixture] {
        // Looked at while the message is up, before the fixture closes it.
        backend.Then([&] {
            const int code = MessageCode;
            lines[code] = F70_PORUKA->LB2.Caption();
            EXPECT_TRUE(Form1->Visible) << code;
            const char* name = code == 52 ? "message-how-to-deploy"
                               : code == 54 ? "message-placement-rule"
                               : code == 51 ? "message-deployment-complete"
                                            : nullptr;
            if (name) SaveScreen(name);
        });
        fixture();
    };
    Form1->Show();
    Drain();
    clock.clock.Advance(20);  // the deployment timer's tick
    Drain();
    ClickRow(1);
    ClickCell(5, 9);  // off the station's cells
    ClickCell(4, 4);
    Drain();
    EXPECT_EQ(messages, (std::vector<int>{1, 52, 54, 51}));
    EXPECT_EQ(lines[52], "Deploy units:");
    EXPECT_EQ(lines[54], "Unit must be placed on");
    EXPECT_EQ(lines[51], "Unit deployment is complete.");
    EXPECT_EQ(DeployMode, 0);
}

// A refused purchase over the unit production window that refuses it.
TEST_F(DeploymentMessages, ARefusedPurchaseOverUnitProduction) {
    OpenUnitProduction();
    MissionRecord.Restriction = 1;
    std::string lb2, lb3;
    const auto fixture = F70_PORUKA->OnActivate;
    F70_PORUKA->OnActivate = [&, fixture] {
        backend.Then([&] {
            lb2 = F70_PORUKA->LB2.Caption();
            lb3 = F70_PORUKA->LB3.Caption();
            EXPECT_TRUE(F6_KUPI->Visible);
            SaveScreen("message-purchase-refused");
        });
        fixture();
    };
    EXPECT_FALSE(BuyOrReturnUnit(20, true));
    Drain();
    EXPECT_EQ(messages, std::vector<int>{251});
    EXPECT_EQ(lb2, "Factories under heavy attack");
    EXPECT_EQ(lb3, "You cant purchase any units in this mission.");
}

}  // namespace
