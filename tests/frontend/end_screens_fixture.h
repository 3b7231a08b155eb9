#pragma once
// The end-of-game screen, the hall of fame and the score mail headless, on a
// game folder of the test's own: the built game's pictures and data linked
// in, its own hall-of-fame files, so tests can write tables freely.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/battle_window.h"
#include "battle/message_window.h"
#include "engine/battle_view.h"
#include "engine/campaign.h"
#include "engine/hall_of_fame_file.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "frontend/briefing.h"
#include "frontend/end_of_game.h"
#include "frontend/hall_of_fame.h"
#include "frontend/score_mail.h"
#include "tests/scratch_dir.h"
#include "tests/window_fixture.h"

// The battle screen as far as these windows meet it: the end-of-game window
// shown modally, the battle window active until EndGame closes it.
class EndScreensView : public BattleView {
public:
    void CloseBattleWindow() override { active = false; }
    void ShowEndOfGameWindow() override { F85_KRAJ->ShowModal(); }
    bool IsBattleWindowActive() override { return active; }
    bool active = true;
};

class EndScreensTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path game = ORVANTA_GAME_DIR;
        dir = TestScratchDir("game");
        fs::create_directories(dir / "BAZE");
        for (const auto& entry : fs::directory_iterator(game)) {
            // BAZE already exists here as a real folder; linking it too would fail on the taken
            // name.
            if (entry.path().filename() == "BAZE") continue;
            fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(game / "BAZE")) {
            const std::string name = entry.path().filename().string();
            // Score files must be real copies, because a write through a link would change the
            // built game's own file.
            if (name.rfind("SK", 0) == 0 && entry.path().extension() == ".OBJ")
                fs::copy_file(entry.path(), dir / "BAZE" / name);
            else if (entry.is_directory())
                fs::create_directory_symlink(entry.path(), dir / "BAZE" / name);
            else
                fs::create_symlink(entry.path(), dir / "BAZE" / name);
        }
        GamePath = dir.string();
        SetBattleView(&view);
        SetSoundEffectPlayer([this](std::uint8_t code, const std::string&) { sounds.push_back(code); });
        // Flag and list are reset together, so the flag cannot report pictures as made while the
        // list is empty.
        EndMedalImagesMade = false;
        EndMedalImages.Clear();
        GameMode = 2;
        Outcome = 2;
        PlayerNation = 1;
        EnemyNation = 2;
        MissionScore = 0;
    }
    void TearDown() override {
        // The player's lambda holds this fixture's address, so it is removed before the fixture
        // goes away.
        SetSoundEffectPlayer(nullptr);
        WindowTest::TearDown();
        GamePath = ORVANTA_GAME_DIR;
        ResetCampaignState();
        GameMode = 0;
        Outcome = 0;
    }

    std::filesystem::path ScoreFile(int kind) const { return dir / "BAZE" / ("SK" + std::to_string(kind) + ".OBJ"); }
    std::vector<std::uint8_t> ScoreBytes(int kind) const {
        std::ifstream in(ScoreFile(kind), std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    // A table of 15 results 1500, 1400, ..., 100 named P1..P15.
    void FillTable(int kind) const {
        TScoreTable t;
        for (int i = 1; i <= 15; ++i) {
            t[i] = TScoreEntry{};
            t[i].Name = std::string("P").append(std::to_string(i));
            t[i].Nation = static_cast<std::uint8_t>(1 + i % 4);
            t[i].MissionName = "STORED MISSION";
            t[i].GameMode = static_cast<std::uint8_t>(kind);
            t[i].Score = static_cast<std::uint16_t>(1600 - 100 * i);
            t[i].Victories = 1;
            t[i].Rank = static_cast<std::uint8_t>(16 + i % 12);
        }
        WriteScoreFile(ScoreFilePath(kind), t);
    }
    // The middle of a control, in screen coordinates.
    static void ClickOn(HeadlessBackend& b, const Control& c) {
        const Point p = c.ScreenOrigin();
        b.Click(p.X + c.Width / 2, p.Y + c.Height / 2);
    }
    int CountPixels(const Rect& r, Color c) {
        const Bitmap& screen = Application.ComposeScreen();
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (screen.Pixel(x, y) == c) ++n;
        return n;
    }

    std::filesystem::path dir;
    EndScreensView view;
    std::vector<int> sounds;
};
