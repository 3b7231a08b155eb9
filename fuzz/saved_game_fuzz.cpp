// Fuzzed bytes as a save file, loaded through LoadGame over a game in
// progress on the shipped data set: either the load is refused with its
// InOutError and every value of the running game is as it was, or the game
// it applies is one the game's tables and map can hold (values in range,
// every unit on the loaded map found from its cell, every unit id on the map
// an active unit standing there) and plays: its battle set up and its map
// view, minimap, units and info panels painted with the real painters, then
// one enemy phase run, all without a range error. Nothing else may escape
// LoadGame.
// The data set is taken from $ORVANTA_FUZZ_GAME, or else from
// build-fuzzdata/game at the top of the checkout. With
// $ORVANTA_FUZZ_WRITE_SEEDS set to a folder, the harness first writes real
// saves of shipped missions there as seeds.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/cell_painters.h"
#include "battle/map_views.h"
#include "battle/paint_surfaces.h"
#include "battle/picture_loading.h"
#include "battle/unit_info_panel.h"
#include "engine/ai_groups.h"
#include "engine/ai_zones.h"
#include "engine/battle_view.h"
#include "engine/campaign.h"
#include "engine/enemy_phase.h"
#include "engine/turn_cycle.h"
#include "engine/cell_access.h"
#include "engine/combat.h"
#include "engine/map.h"
#include "engine/saved_games.h"
#include "engine/scenario.h"
#include "engine/sound_effects.h"
#include "engine/technology.h"
#include "engine/unit_types.h"
#include "fuzz_support.h"
#include "platform/os/clock.h"
#include "platform/os/dialogs.h"
#include "platform/rtl/errors.h"
#include "tests/shipped_missions.h"

namespace fs = std::filesystem;

namespace {

// The bytes of every value a load may write, taken one by one here rather
// than from the loader's own list, so that a value it forgets shows.
struct Image {
    std::vector<std::uint8_t> bytes;
    template <typename T>
    void Add(const T& v) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    }
    static Image Take() {
        Image i;
        i.Add(GameMode), i.Add(TurnNumber), i.Add(CurrentRecNo), i.Add(Difficulty), i.Add(CurrentMissionId);
        i.Add(PlayerPP), i.Add(EnemyPP), i.Add(CurrentMap), i.Add(PlayerNation), i.Add(EnemyNation);
        i.Add(Side1Count), i.Add(Side2Count), i.Add(EnemyGroupCount), i.Add(AirUnitCount);
        i.Add(MissionRecord), i.Add(Objectives), i.Add(ViewX), i.Add(ViewY), i.Add(Map), i.Add(OverlayMap);
        i.Add(MapWidth), i.Add(MapHeight), i.Add(MapFileWidth), i.Add(MapFileHeight), i.Add(TerrainSet);
        i.Add(Objects), i.Add(PlanetCount), i.Add(Zones), i.Add(MissionZoneCount), i.Add(Groups);
        i.Add(EnemyForceValue), i.Add(MissionScore), i.Add(DestroyedUnits), i.Add(CampaignState);
        i.Add(LastKnownMarks), i.Add(TechBonus), i.Add(Units), i.Add(GameOver), i.Add(SelectedUnit);
        i.Add(DeployMode), i.Add(DeployUnit), i.Add(BattleSetUpPending);
        return i;
    }
    bool operator==(const Image&) const = default;
};

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "saved_game_fuzz: %s\n", why.c_str());
    std::abort();
}

std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// What an applied game must be for the rest of the game to run on it.
void CheckApplied() {
    if (GameMode < 1 || GameMode > 3) Fail("game mode " + std::to_string(GameMode));
    if (Difficulty < 1 || Difficulty > 3) Fail("difficulty " + std::to_string(Difficulty));
    if (PlayerNation > 12 || EnemyNation > 12) Fail("nation");
    if (Side1Count > 100 || Side2Count > 100) Fail("unit count");
    if (EnemyGroupCount > MaxGroups) Fail("group count");
    if (DestroyedUnits[0].Type > MaxDestroyedUnits) Fail("losses count");
    if (LastKnownMarks[0].X > MaxLastKnownMarks) Fail("mark count");
    if (CampaignState.Name.length > 15) Fail("campaign name");
    if (MapWidth < 1 || MapWidth > MapSize || MapHeight < 1 || MapHeight > MapSize) Fail("map size");
    for (std::uint16_t id = FirstUnitId; id <= LastUnitId; ++id) {
        const TUnit& u = Units[id];
        if (u.Name.length > 15) Fail("unit name of " + std::to_string(id));
        if (u.Active == 0 || u.X == 0) continue;
        if (u.X > MapWidth || u.Y < 1 || u.Y > MapHeight) Fail("unit " + std::to_string(id) + " off the map at " + At(u.X, u.Y));
        bool reached = false;
        std::uint16_t w = Map[u.X][u.Y];
        for (int depth = 0; IsUnitWord(w) && depth < 400; ++depth) {
            if (w == id) reached = true;
            w = Units[w].Background;
        }
        if (!reached) {
            std::string chain;
            for (std::uint16_t v = Map[u.X][u.Y]; IsUnitWord(v) && chain.size() < 200; v = Units[v].Background)
                chain.append(" ").append(std::to_string(v));
            for (std::uint16_t o = FirstUnitId; o <= LastUnitId; ++o)
                if (Units[o].X == u.X && Units[o].Y == u.Y)
                    chain += " [" + std::to_string(o) + " active " + std::to_string(Units[o].Active) + " on " +
                             std::to_string(Units[o].Background) + "]";
            Fail("unit " + std::to_string(id) + " (on " + std::to_string(u.Background) + ") not found from its cell " +
                 At(u.X, u.Y) + " (word " + std::to_string(Map[u.X][u.Y]) + "), whose stack is" + chain);
        }
    }
    for (int x = 1; x <= MapWidth; ++x) {
        for (int y = 1; y <= MapHeight; ++y) {
            std::uint16_t w = Map[x][y];
            for (int depth = 0; IsUnitWord(w); ++depth) {
                if (depth >= 400) Fail("a stack that never ends at " + At(x, y));
                const TUnit& u = Units[w];
                const bool rear = (w > Side1Base + 100 && w <= Side1Base + 200) || w > Side2Base + 100;
                const TUnit& front = rear ? Units[w - CompanionIdOffset] : u;
                if (front.Active == 0 || u.X != x || u.Y != y)
                    Fail("id " + std::to_string(w) + " at " + At(x, y) + " names a unit at " + At(u.X, u.Y));
                w = u.Background;
            }
        }
    }
}

// The battle screen's painters behind the engine's view, headless.
class PaintingView : public BattleView {
public:
    void DrawCell(std::uint16_t code, int x, int y) override { ::DrawCell(code, x, y); }
    void DrawUnit(std::uint16_t id) override { ::DrawUnit(id); }
    void DrawMapView() override { ::DrawMapView(); }
    bool IsCellInView(int x, int y) override { return ::IsCellInView(x, y); }
    void DrawMiniMap() override { ::DrawMiniMap(); }
    void DrawMiniMapCells(int a, int b, int c, int d) override { ::DrawMiniMapCells(a, b, c, d); }
    void DrawMiniMapFrame(int x, int y) override { ::DrawMiniMapFrame(x, y); }
    void DrawUnitInfo(std::uint16_t id, bool full) override { ::DrawUnitInfo(id, full); }
};

// The loaded game as the menu's LOAD GAME and the battle window's set-up
// take it on: the computer's groups, the mission's terrain, the first turn;
// then every view of it painted and one enemy phase played.
void PlayApplied() {
    static PaintingView view;
    static int terrain = -1;
    SetBattleView(&view);
    try {
        BuildAiGroups();
        InitAiZones();
        if (terrain != TerrainSet) {
            LoadTerrainTiles(TerrainSet);
            terrain = TerrainSet;
        }
        CreateMapBitmaps();
        RebuildBackgroundImages();
        LayoutMiniMap();
        StartPlayerTurn();
        ::DrawMapView();
        ::DrawStrategicMap();
        ::DrawMiniMap();
        for (std::uint16_t id = FirstUnitId; id <= LastUnitId; ++id) {
            if (Units[id].Active == 0) continue;
            if (Units[id].X != 0) ::DrawUnit(id);
            ::DrawUnitInfo(id, true);
        }
        if (GameOver == 0) RunEnemyPhase();
    } catch (const std::exception& e) {
        SetBattleView(nullptr);
        Fail(std::string("an accepted game fails in play: ") + e.what());
    }
    SetBattleView(nullptr);
}

RecordingDialogs& HarnessDialogs() {
    static RecordingDialogs dialogs;
    return dialogs;
}

std::string GameFolder() {
    const char* given = std::getenv("ORVANTA_FUZZ_GAME");
    const fs::path source =
        given ? fs::path(given) : fs::path(__FILE__).parent_path().parent_path() / "build-fuzzdata" / "game";
    if (!fs::exists(source / "BAZE" / "SCEN" / "SCENARIO.FLS")) {
        std::fprintf(stderr, "no data set at %s (set ORVANTA_FUZZ_GAME)\n", source.c_str());
        std::exit(1);
    }
    return source.string();
}

// Real saves of a few shipped missions: a death match, missions, one
// played as a campaign's mission, at each difficulty.
void WriteSeeds(const std::string& folder) {
    fs::create_directories(folder);
    const auto records = ShippedPlayableRecords();
    for (std::size_t k = 0; k < records.size() && k < 6; ++k) {
        const TScenarioRecord& r = records[k * (records.size() - 1) / 5];
        BuildShippedMission(r, static_cast<int>(k % 3) + 1);
        StartShippedBattle();
        if (k == 4) {
            GameMode = 3;
            CampaignState.Name = "Seed campaign";
            CampaignState.Position = 2;
        }
        TurnNumber = static_cast<std::uint16_t>(k * 3);
        CheckApplied();
        WriteSaveFile(folder + "/seed" + std::to_string(k) + ".sav");
    }
}

const Image& Baseline() {
    static const Image baseline = [] {
        static TestClock clock;
        SetClock(&clock);
        SetDialogs(&HarnessDialogs());
        SetSoundEffectPlayer([](std::uint8_t, const std::string&) {});
        GamePath = GameFolder();
        InitUnitTypes();
        BuildRadarPatterns();
        LoadGraphics();
        MakeInfoBitmaps();
        if (const char* seeds = std::getenv("ORVANTA_FUZZ_WRITE_SEEDS")) WriteSeeds(seeds);
        // The game in progress: the first shipped mission, its battle begun.
        const TScenarioRecord first = ShippedPlayableRecords().front();
        BuildShippedMission(first, 2);
        StartShippedBattle();
        PlayerPP = 1234;
        CampaignState.Name = "Running";
        return Image::Take();
    }();
    return baseline;
}

void PutBack(const Image& image) {
    // The same order Take used.
    std::size_t at = 0;
    auto put = [&](auto& v) {
        std::memcpy(static_cast<void*>(&v), image.bytes.data() + at, sizeof v);
        at += sizeof v;
    };
    put(GameMode), put(TurnNumber), put(CurrentRecNo), put(Difficulty), put(CurrentMissionId);
    put(PlayerPP), put(EnemyPP), put(CurrentMap), put(PlayerNation), put(EnemyNation);
    put(Side1Count), put(Side2Count), put(EnemyGroupCount), put(AirUnitCount);
    put(MissionRecord), put(Objectives), put(ViewX), put(ViewY), put(Map), put(OverlayMap);
    put(MapWidth), put(MapHeight), put(MapFileWidth), put(MapFileHeight), put(TerrainSet);
    put(Objects), put(PlanetCount), put(Zones), put(MissionZoneCount), put(Groups);
    put(EnemyForceValue), put(MissionScore), put(DestroyedUnits), put(CampaignState);
    put(LastKnownMarks), put(TechBonus), put(Units), put(GameOver), put(SelectedUnit);
    put(DeployMode), put(DeployUnit), put(BattleSetUpPending);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Image& baseline = Baseline();
    PutBack(baseline);
    const std::string path = fuzz::ScratchDir() + "/fuzz.sav";
    fuzz::WriteBytes(path, data, size);
    HarnessDialogs().fileAnswers.assign(1, path);

    bool refused = false;
    try {
        if (!LoadGame()) Fail("the load dialog was not answered");
    } catch (const InOutError&) {
        refused = true;
    } catch (const std::exception& e) {
        Fail(std::string("LoadGame raised ") + e.what());
    } catch (...) {
        Fail("LoadGame raised something that is not an exception");
    }
    if (refused) {
        if (!(Image::Take() == baseline)) Fail("a refused load changed the running game");
        return 0;
    }
    CheckApplied();
    PlayApplied();
    return 0;
}
