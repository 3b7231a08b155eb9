#include "engine/saved_games.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/campaign.h"
#include "engine/cell_access.h"
#include "engine/combat.h"
#include "engine/deployment_queue.h"
#include "engine/file_replace.h"
#include "engine/map.h"
#include "engine/map_file.h"
#include "engine/map_grid.h"
#include "engine/radar.h"
#include "engine/scenario.h"
#include "engine/technology.h"
#include "engine/unit_types.h"
#include "platform/os/dialogs.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/typed_file.h"

TSaveRecord SaveRecord;

namespace {

// Record numbers (from 1) of the fixed part.
constexpr int kGameRecord = 1;
constexpr int kScoreRecord = 2;
constexpr int kFirstLossRecord = 3;
constexpr int kLossRecords = 17;
constexpr int kCampaignRecord = 20;
constexpr int kFirstResultRecord = 21;
constexpr int kFirstStationRecord = 37;
constexpr int kStationRecords = 13;
constexpr int kFirstMarkRecord = 50;
constexpr int kMarkRecords = 30;
constexpr int kFirstTechRecord = 80;
static_assert(kFirstTechRecord + LastTechClass - 1 == SaveFixedRecords);
static_assert(kFirstStationRecord + kStationRecords == kFirstMarkRecord);
static_assert(kFirstMarkRecord + kMarkRecords == kFirstTechRecord);

// The losses table travels 12 bytes a record, byte i of a chunk at these
// offsets; the three word positions carry the byte widened.
constexpr int kLossChunk = 12;
constexpr int kLossOffsets[kLossChunk] = {2, 3, 23, 29, 40, 42, 50, 36, 37, 53, 54, 22};
constexpr bool IsWordOffset(int offset) { return offset == 40 || offset == 42 || offset == 50; }
static_assert(kLossRecords * kLossChunk == sizeof(TDestroyedEntry) * decltype(DestroyedUnits)::Size);

// Where the player's and the computer's bonuses of kinds 1..5 go.
constexpr int kPlayerTechOffsets[5] = {2, 3, 23, 28, 29};
constexpr int kComputerTechOffsets[5] = {40, 24, 42, 50, 36};

// The highest record count a side can have with its rear records still
// inside its own id range.
constexpr int kMaxSideCount = CompanionIdOffset;
constexpr int kNameField = 15;

// The game record's fields are a byte for the turn and a word for the
// production points; what lies beyond them travels in the record's two pairs
// of spare bytes, which every writer clears and no reader of the other
// values looks at. A file without them reads exactly as before.
constexpr int kTurnHighByte = 26;        // TurnNumber, bits 8..15
constexpr int kPlayerPPHighWord = 44;    // magnitude of PlayerPP, bits 16..31
constexpr std::int64_t kLargestPPMagnitude = std::int64_t{1} << 31;

std::uint8_t* Bytes(TSaveRecord& r) { return reinterpret_cast<std::uint8_t*>(&r); }
const std::uint8_t* Bytes(const TSaveRecord& r) { return reinterpret_cast<const std::uint8_t*>(&r); }

void PutByte(TSaveRecord& r, int offset, unsigned value) { Bytes(r)[offset] = static_cast<std::uint8_t>(value); }
void PutWord(TSaveRecord& r, int offset, unsigned value) {
    Bytes(r)[offset] = static_cast<std::uint8_t>(value & 0xFF);
    Bytes(r)[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}
std::uint8_t GetByte(const TSaveRecord& r, int offset) { return Bytes(r)[offset]; }
std::uint16_t GetWord(const TSaveRecord& r, int offset) {
    return static_cast<std::uint16_t>(Bytes(r)[offset] | (Bytes(r)[offset + 1] << 8));
}

// A string field: the length byte at offset, then the characters.
void PutString(TSaveRecord& r, int offset, std::string_view text, std::size_t capacity) {
    const std::size_t n = text.size() < capacity ? text.size() : capacity;
    PutByte(r, offset, static_cast<unsigned>(n));
    std::memcpy(Bytes(r) + offset + 1, text.data(), n);
}
std::string GetString(const TSaveRecord& r, int offset, std::size_t capacity) {
    std::size_t n = GetByte(r, offset);
    if (n > capacity) n = capacity;
    return std::string(reinterpret_cast<const char*>(Bytes(r)) + offset + 1, n);
}

bool OnLoadedMap(int x, int y) {
    return x >= 1 && y >= 1 && x <= MapWidth && y <= MapHeight && x <= MapSize && y <= MapSize;
}

// ---- writing -------------------------------------------------------------

void FillGameRecord() {
    TSaveRecord& r = SaveRecord;
    PutByte(r, 2, GameMode);
    PutByte(r, 3, TurnNumber & 0xFF);
    PutByte(r, kTurnHighByte, TurnNumber >> 8);
    PutByte(r, 22, EnemyGroupCount);
    PutByte(r, 23, CurrentRecNo);
    PutByte(r, 24, PlayerPP < 0 ? 1 : 0);
    PutByte(r, 28, Difficulty);
    PutByte(r, 29, CurrentMissionId);
    PutByte(r, 36, PlayerNation);
    PutByte(r, 37, EnemyNation);
    const std::int64_t magnitude = PlayerPP < 0 ? -static_cast<std::int64_t>(PlayerPP) : PlayerPP;
    PutWord(r, 40, static_cast<unsigned>(magnitude & 0xFFFF));
    PutWord(r, kPlayerPPHighWord, static_cast<unsigned>((magnitude >> 16) & 0xFFFF));
    PutWord(r, 42, EnemyPP);
    PutWord(r, 50, CurrentMap);
    PutByte(r, 53, Side1Count);
    PutByte(r, 54, Side2Count);
}

void FillScoreRecord() {
    PutByte(SaveRecord, 3, Objectives[1].Counter);
    PutWord(SaveRecord, 40, MissionScore);
    PutWord(SaveRecord, 42, EnemyForceValue);
}

void FillLossRecord(int k) {
    const auto* table = reinterpret_cast<const std::uint8_t*>(DestroyedUnits.data());
    for (int i = 0; i < kLossChunk; ++i) {
        const std::uint8_t value = table[k * kLossChunk + i];
        if (IsWordOffset(kLossOffsets[i]))
            PutWord(SaveRecord, kLossOffsets[i], value);
        else
            PutByte(SaveRecord, kLossOffsets[i], value);
    }
}

void FillCampaignRecord() {
    TSaveRecord& r = SaveRecord;
    PutWord(r, 0, CampaignState.CampaignId);
    PutByte(r, 2, CampaignState.ListRecordNo);
    PutByte(r, 3, CampaignState.Position);
    PutString(r, 6, CampaignState.Name.view(), kNameField);
    PutWord(r, 40, CampaignState.CarriedPP);
    PutWord(r, 42, CampaignState.TotalScore);
    PutByte(r, 47, CampaignState.Finished);
    PutWord(r, 50, CampaignState.SpareWord);
}

void FillResultRecord(int mission) {
    const TCampaignResult& result = CampaignState.Results[mission];
    PutByte(SaveRecord, 2, result.Outcome);
    PutWord(SaveRecord, 40, result.Score);
    PutWord(SaveRecord, 50, result.MaxScore);
}

void FillStationRecord(int k) {
    const int first = 2 * k - 1;
    const int second = 2 * k;
    const TMapObject& a = Objects[first];
    if (a.X > 0) {
        PutByte(SaveRecord, 38, a.Owner);
        PutWord(SaveRecord, 40, a.FirstOwner);
        PutByte(SaveRecord, 2, a.Kind);
        PutByte(SaveRecord, 47, a.Liberated);
    }
    if (second > MaxObjects) return;
    const TMapObject& b = Objects[second];
    if (b.X > 0) {
        PutWord(SaveRecord, 42, b.Owner);
        PutByte(SaveRecord, 44, b.FirstOwner);
        PutByte(SaveRecord, 3, b.Kind);
        PutByte(SaveRecord, 52, b.Liberated);
    }
}

void FillMarkRecord(int entry) {
    const TLastKnownMark& mark = LastKnownMarks[entry];
    PutByte(SaveRecord, 2, mark.X);
    PutByte(SaveRecord, 3, mark.Y);
    PutWord(SaveRecord, 40, mark.Tile);
    // Entry 0 holds the count in X; only real cells carry a code. The code is
    // the cell's own, which under a stack of units is the lowest unit's
    // Background, never the id of the unit on top.
    if (entry > 0 && mark.X * mark.Y > 0 && mark.X <= MapSize && mark.Y <= MapSize)
        PutWord(SaveRecord, 42, CellCodeWord(mark.X, mark.Y));
}

void FillTechRecord(int cls) {
    for (int kind = 1; kind <= 5; ++kind) {
        PutByte(SaveRecord, kPlayerTechOffsets[kind - 1], TechBonus[1][cls][kind]);
        const int offset = kComputerTechOffsets[kind - 1];
        if (IsWordOffset(offset))
            PutWord(SaveRecord, offset, TechBonus[2][cls][kind]);
        else
            PutByte(SaveRecord, offset, TechBonus[2][cls][kind]);
    }
}

void FillUnitRecord(std::uint16_t id) {
    static_cast<TUnit&>(SaveRecord) = Units[id];
    SaveRecord.Id = id;
    SaveRecord.Background = SavedCodeUnderUnit(id);
}

void FillCompanionRecord(std::uint16_t id) {
    const TUnit& rear = Units[id];
    TSaveRecord& r = SaveRecord;
    r.Id = id;
    r.X = rear.X;
    r.Y = rear.Y;
    r.Facing = rear.Facing;
    r.Visible = rear.Visible;
    r.Type = rear.Type;
    r.Background = SavedCodeUnderUnit(id);
    r.Picture = rear.Picture;
    r.BelowUnit = rear.BelowUnit;
}

using FileBytes = std::vector<std::uint8_t>;

void WriteRecord(FileBytes& file) {
    const std::size_t at = file.size();
    file.resize(at + sizeof SaveRecord);
    std::memcpy(file.data() + at, Bytes(SaveRecord), sizeof SaveRecord);
}

void WriteAllRecords(FileBytes& file) {
    ClearSaveRecord();
    FillGameRecord();
    WriteRecord(file);
    ClearSaveRecord();
    FillScoreRecord();
    WriteRecord(file);
    for (int k = 0; k < kLossRecords; ++k) {
        ClearSaveRecord();
        FillLossRecord(k);
        WriteRecord(file);
    }
    ClearSaveRecord();
    FillCampaignRecord();
    WriteRecord(file);
    for (int m = 1; m <= CampaignLength; ++m) {
        ClearSaveRecord();
        FillResultRecord(m);
        WriteRecord(file);
    }
    for (int k = 1; k <= kStationRecords; ++k) {
        ClearSaveRecord();
        FillStationRecord(k);
        WriteRecord(file);
    }
    for (int e = 0; e < kMarkRecords; ++e) {
        ClearSaveRecord();
        FillMarkRecord(e);
        WriteRecord(file);
    }
    for (int c = 1; c <= LastTechClass; ++c) {
        ClearSaveRecord();
        FillTechRecord(c);
        WriteRecord(file);
    }
    for (std::uint16_t base : {Side1Base, Side2Base}) {
        const int count = base == Side1Base ? Side1Count : Side2Count;
        for (int i = 1; i <= count && i <= kMaxSideCount; ++i) {
            const auto id = static_cast<std::uint16_t>(base + i);
            ClearSaveRecord();
            FillUnitRecord(id);
            WriteRecord(file);
            if (IsTwoCellType(Units[id].Type)) {
                ClearSaveRecord();
                FillCompanionRecord(static_cast<std::uint16_t>(id + CompanionIdOffset));
                WriteRecord(file);
            }
        }
    }
}

// ---- reading -------------------------------------------------------------

std::int64_t PlayerPPMagnitude(const TSaveRecord& game) {
    return GetWord(game, 40) | (std::int64_t{GetWord(game, kPlayerPPHighWord)} << 16);
}

// A value the game never writes is refused as a file that cannot be read.
[[noreturn]] void Reject(const std::string& path, const std::string& why) {
    throw InOutError(IoReadPastEnd, path + ": not a saved game (" + why + ")");
}

// The most records a save can hold: the fixed part, then both sides' full
// counts of units, each of them two cells long.
constexpr long kLargestSaveRecords = SaveFixedRecords + 2L * 2 * kMaxSideCount;

std::vector<TSaveRecord> ReadAllRecords(const std::string& path) {
    TypedFile file(sizeof(TSaveRecord));
    file.Assign(path);
    file.Reset();
    std::vector<TSaveRecord> records;
    // A short tail counts as a record, so reading it raises the error. A file
    // larger than any save is refused before a byte of it is read.
    const long count = file.FileSize();
    if (count > kLargestSaveRecords) Reject(path, "larger than any saved game");
    records.resize(static_cast<std::size_t>(count));
    for (long k = 0; k < count; ++k) file.ReadRecord(&records[static_cast<std::size_t>(k)]);
    file.Close();
    if (count < SaveFixedRecords) throw InOutError(IoReadPastEnd, path);
    return records;
}

// The last picture row of the unit sheets (three sheets of 16, 17 and 22).
constexpr int kLastUnitPicture = 54;

// A type code of one of the unit classes (the codes the game has types for).
bool IsUnitType(int type) { return UnitClass(type) >= 0; }

// The values of a unit record that pick an entry of a table or a cell: its
// type, facing and picture, its group, zone, sector and line of the
// computer's plan, and the cells it heads for and aims at.
bool UnitFieldsInTheirTables(const TSaveRecord& u) {
    constexpr int kLastSector = 30;
    constexpr int kLastLine = 3;
    return IsUnitType(u.Type) && u.Facing <= 7 && u.Picture <= kLastUnitPicture && u.Group <= MaxGroups &&
           u.Zone <= MaxZones && u.Sector <= kLastSector && u.Line <= kLastLine && u.DestX <= MapSize &&
           u.DestY <= MapSize && u.TargetX <= MapSize && u.TargetY <= MapSize;
}

// Every value that picks a table entry or a cell is checked before anything
// is applied, so a foreign or damaged file leaves the running game alone.
void CheckRecords(const std::string& path, const std::vector<TSaveRecord>& records) {
    auto rec = [&](int number) -> const TSaveRecord& { return records[static_cast<std::size_t>(number - 1)]; };
    const TSaveRecord& game = rec(kGameRecord);
    if (GetByte(game, 2) < 1 || GetByte(game, 2) > 3) Reject(path, "game mode");
    // The battle starts the next turn at once: one the counter cannot reach
    // would wrap to turn 0.
    if ((GetByte(game, 3) | (GetByte(game, kTurnHighByte) << 8)) == 0xFFFF) Reject(path, "turn number");
    if (GetByte(game, 28) < 1 || GetByte(game, 28) > 3) Reject(path, "difficulty");
    if (GetByte(game, 36) > 12 || GetByte(game, 37) > 12) Reject(path, "nation");
    if (GetByte(game, 22) > MaxGroups) Reject(path, "group count");
    if (GetByte(game, 53) > kMaxSideCount || GetByte(game, 54) > kMaxSideCount) Reject(path, "unit count");
    const std::int64_t magnitude = PlayerPPMagnitude(game);
    if (magnitude > (GetByte(game, 24) != 0 ? kLargestPPMagnitude : kLargestPPMagnitude - 1))
        Reject(path, "production points");

    // Entry 0's type byte is the number of losses; it leads the first chunk.
    const int losses = GetByte(rec(kFirstLossRecord), kLossOffsets[0]);
    if (losses > MaxDestroyedUnits) Reject(path, "losses count");
    for (int e = 1; e <= losses; ++e) {
        // Byte b of the table travels in chunk b / 12 at its offset.
        const auto lossByte = [&](int b) { return GetByte(rec(kFirstLossRecord + b / kLossChunk), kLossOffsets[b % kLossChunk]); };
        if (!IsUnitType(lossByte(2 * e)) || lossByte(2 * e + 1) < 1 || lossByte(2 * e + 1) > 2) Reject(path, "loss entry");
    }
    const TSaveRecord& campaign = rec(kCampaignRecord);
    if (GetByte(campaign, 6) > kNameField) Reject(path, "campaign name length");
    // The running campaign mission's result is recorded at its position.
    if (GetByte(campaign, 3) > CampaignLength || (GetByte(game, 2) == 3 && GetByte(campaign, 3) < 1))
        Reject(path, "campaign position");

    if (GetByte(rec(kFirstMarkRecord), 2) > MaxLastKnownMarks) Reject(path, "mark count");
    for (int e = 1; e < kMarkRecords; ++e) {
        const TSaveRecord& m = rec(kFirstMarkRecord + e);
        if (GetByte(m, 2) > MapSize || GetByte(m, 3) > MapSize) Reject(path, "mark cell");
        if (GetWord(m, 42) >= FirstUnitId) Reject(path, "mark code");
    }

    // The unit records are the ones the game writes: the player's units
    // 1..Side1Count, then the computer's 1..Side2Count, each two-cell unit's
    // rear record right after it, and nothing more.
    std::size_t k = SaveFixedRecords;
    for (const std::uint16_t base : {Side1Base, Side2Base}) {
        const int count = GetByte(game, base == Side1Base ? 53 : 54);
        for (int i = 1; i <= count; ++i) {
            const auto id = static_cast<std::uint16_t>(base + i);
            const std::string where = "unit record " + std::to_string(k - SaveFixedRecords + 1);
            if (k >= records.size()) throw InOutError(IoReadPastEnd, path);
            const TSaveRecord& u = records[k++];
            if (u.Id != id) Reject(path, where + ": id");
            if (u.X > MapSize || u.Y > MapSize) Reject(path, where + ": cell");
            if (u.Name.length > kNameField) Reject(path, where + ": name length");
            if (u.Background > LastUnitId) Reject(path, where + ": background");
            if (!UnitFieldsInTheirTables(u)) Reject(path, where + ": a value outside its table");
            // A two-cell unit's rear is drawn from the picture after the front's.
            if (IsTwoCellType(u.Type) && u.Picture >= kLastUnitPicture) Reject(path, where + ": picture");
            if (!IsTwoCellType(u.Type)) continue;
            if (k >= records.size()) throw InOutError(IoReadPastEnd, path);
            const TSaveRecord& rear = records[k++];
            if (rear.Id != id + CompanionIdOffset) Reject(path, where + ": rear id");
            if (rear.X > MapSize || rear.Y > MapSize) Reject(path, where + ": rear cell");
            if (rear.Background > LastUnitId) Reject(path, where + ": rear background");
            if (!IsUnitType(rear.Type) || rear.Facing > 7 || rear.Picture > kLastUnitPicture)
                Reject(path, where + ": rear value outside its table");
        }
    }
    if (k != records.size()) Reject(path, "records after the last unit");
}

// A rear record is in play while its front is.
bool InPlay(std::uint16_t id) {
    const bool rear = (id > Side1Base + CompanionIdOffset && id <= Side2Base) || id > Side2Base + CompanionIdOffset;
    return Units[rear ? id - CompanionIdOffset : id].Active != 0;
}

// Whether the loaded units stand as the map says: every unit in play with a
// cell stands on the loaded map and is found from its cell's Map word
// through the stack below it; every id on such a stack is a unit in play on
// that cell. The records of one file can say otherwise (two units both on
// top of a cell, a unit on a unit elsewhere, a unit past the map's edge).
bool UnitsStandAsTheMapSays() {
    constexpr int kMaxStack = LastUnitId - FirstUnitId + 1;
    for (std::uint16_t id = FirstUnitId; id <= LastUnitId; ++id) {
        const TUnit& u = Units[id];
        if (!InPlay(id) || u.X == 0) continue;
        if (!OnLoadedMap(u.X, u.Y)) return false;
        bool found = false;
        std::uint16_t w = Map[u.X][u.Y];
        for (int depth = 0; IsUnitWord(w) && depth < kMaxStack && !found; ++depth) {
            found = w == id;
            w = Units[w].Background;
        }
        if (!found) return false;
    }
    for (int x = 1; x <= MapWidth; ++x) {
        for (int y = 1; y <= MapHeight; ++y) {
            std::uint16_t w = Map[x][y];
            for (int depth = 0; IsUnitWord(w); ++depth) {
                const TUnit& u = Units[w];
                if (depth >= kMaxStack || !InPlay(w) || u.X != x || u.Y != y) return false;
                w = u.Background;
            }
        }
    }
    return true;
}

void ApplyGameRecord(const TSaveRecord& r) {
    GameMode = GetByte(r, 2);
    TurnNumber = static_cast<std::uint16_t>(GetByte(r, 3) | (GetByte(r, kTurnHighByte) << 8));
    CurrentRecNo = GetByte(r, 23);
    Difficulty = GetByte(r, 28);
    CurrentMissionId = GetByte(r, 29);
    const std::int64_t magnitude = PlayerPPMagnitude(r);
    PlayerPP = static_cast<std::int32_t>(GetByte(r, 24) != 0 ? -magnitude : magnitude);
    EnemyPP = GetWord(r, 42);
    CurrentMap = GetWord(r, 50);
    PlayerNation = GetByte(r, 36);
    EnemyNation = GetByte(r, 37);
    Side1Count = GetByte(r, 53);
    Side2Count = GetByte(r, 54);
    EnemyGroupCount = GetByte(r, 22);
}

void ApplyScoreRecord(const TSaveRecord& r) {
    EnemyForceValue = GetWord(r, 42);
    MissionScore = GetWord(r, 40);
    Objectives[1].Counter = GetByte(r, 3);
}

void ApplyLossRecord(int k, const TSaveRecord& r) {
    auto* table = reinterpret_cast<std::uint8_t*>(DestroyedUnits.data());
    for (int i = 0; i < kLossChunk; ++i) table[k * kLossChunk + i] = GetByte(r, kLossOffsets[i]);
}

void ApplyCampaignRecords(const TSaveRecord& r, const TSaveRecord* results) {
    CampaignState.CampaignId = GetWord(r, 0);
    CampaignState.ListRecordNo = GetByte(r, 2);
    CampaignState.Position = GetByte(r, 3);
    CampaignState.Name = GetString(r, 6, kNameField);
    CampaignState.CarriedPP = GetWord(r, 40);
    CampaignState.TotalScore = GetWord(r, 42);
    CampaignState.Finished = GetByte(r, 47);
    CampaignState.SpareWord = GetWord(r, 50);
    for (int m = 1; m <= CampaignLength; ++m) {
        const TSaveRecord& res = results[m - 1];
        CampaignState.Results[m].Outcome = GetByte(res, 2);
        CampaignState.Results[m].Score = GetWord(res, 40);
        CampaignState.Results[m].MaxScore = GetWord(res, 50);
    }
}

void ApplyStation(int k, std::uint8_t owner, std::uint8_t firstOwner, std::uint8_t kind, std::uint8_t liberated) {
    TMapObject& station = Objects[k];
    station.Owner = owner;
    station.FirstOwner = firstOwner;
    station.Kind = kind;
    station.Liberated = liberated;
    // A station the map file did not place has no cell to mark.
    if (!OnLoadedMap(station.X, station.Y)) return;
    const bool player = owner == 1;
    if (kind == 1)
        Map[station.X][station.Y] = MakeCellCode(player ? TilePlayerMajorStation : TileComputerMajorStation, 0, 0, 0);
    else if (kind == 2)
        Map[station.X][station.Y] = MakeCellCode(player ? TilePlayerStation : TileComputerStation, 0, 0, 0);
}

void ApplyStationRecord(int k, const TSaveRecord& r) {
    if (GetByte(r, 38) == 0) return;
    ApplyStation(2 * k - 1, GetByte(r, 38), static_cast<std::uint8_t>(GetWord(r, 40) & 0xFF), GetByte(r, 2),
                 GetByte(r, 47));
    if (2 * k > MaxObjects || GetWord(r, 42) == 0) return;
    ApplyStation(2 * k, static_cast<std::uint8_t>(GetWord(r, 42) & 0xFF), GetByte(r, 44), GetByte(r, 3),
                 GetByte(r, 52));
}

void ApplyMarkRecord(int entry, const TSaveRecord& r) {
    TLastKnownMark& mark = LastKnownMarks[entry];
    mark.X = GetByte(r, 2);
    mark.Y = GetByte(r, 3);
    mark.Tile = GetWord(r, 40);
    if (entry > 0 && mark.X * mark.Y > 0 && OnLoadedMap(mark.X, mark.Y)) Map[mark.X][mark.Y] = GetWord(r, 42);
}

void ApplyTechRecord(int cls, const TSaveRecord& r) {
    for (int kind = 1; kind <= 5; ++kind) {
        TechBonus[1][cls][kind] = GetByte(r, kPlayerTechOffsets[kind - 1]);
        TechBonus[2][cls][kind] = GetByte(r, kComputerTechOffsets[kind - 1]);
    }
}

// Units stacked on one cell are written in file order, which need not be the
// stack's order; the cell's Map word must name the top one, the unit no other
// unit there stands on.
void PutStackTopsOnMap(const std::vector<std::uint16_t>& placed) {
    for (std::uint16_t id : placed) {
        const TUnit& u = Units[id];
        bool under = false;
        for (std::uint16_t other : placed) {
            const TUnit& o = Units[other];
            if (other != id && o.X == u.X && o.Y == u.Y && o.Background == id) under = true;
        }
        if (!under) Map[u.X][u.Y] = id;
    }
}

void ApplyUnitRecords(const std::vector<TSaveRecord>& records) {
    // The records the file does not carry belong to no game any more: an
    // earlier game's units must not stay in play beside the loaded ones.
    std::vector<bool> carried(LastUnitId + 1, false);
    for (std::size_t k = SaveFixedRecords; k < records.size(); ++k) {
        carried[records[k].Id] = true;
        if (IsTwoCellType(records[k].Type)) carried[records[k++].Id + CompanionIdOffset] = true;
    }
    for (std::uint16_t id = FirstUnitId; id <= LastUnitId; ++id)
        if (!carried[id]) Units[id] = TUnit{};

    std::vector<std::uint16_t> placed;
    for (std::size_t k = SaveFixedRecords; k < records.size(); ++k) {
        const TSaveRecord& r = records[k];
        const std::uint16_t id = r.Id;
        Units[id] = r;
        const bool active = r.Active != 0;
        if (active && OnLoadedMap(r.X, r.Y)) {
            Map[r.X][r.Y] = id;
            placed.push_back(id);
        }
        if (!IsTwoCellType(r.Type)) continue;
        const TSaveRecord& c = records[++k];
        const auto rearId = static_cast<std::uint16_t>(id + CompanionIdOffset);
        TUnit& rear = Units[rearId];
        rear.X = active ? c.X : 0;
        rear.Y = active ? c.Y : 0;
        if (active && OnLoadedMap(rear.X, rear.Y)) {
            Map[rear.X][rear.Y] = rearId;
            placed.push_back(rearId);
        }
        rear.Facing = c.Facing;
        rear.Visible = c.Visible;
        rear.Type = c.Type;
        rear.Background = c.Background;
        rear.Picture = c.Picture;
        rear.BelowUnit = c.BelowUnit;
    }
    PutStackTopsOnMap(placed);
}

// Everything a load writes, byte for byte, so that a load the data files
// refuse part-way puts the running game back exactly as it was.
class TKeptGame {
public:
    TKeptGame() {
        Keep(GameMode), Keep(TurnNumber), Keep(CurrentRecNo), Keep(Difficulty), Keep(CurrentMissionId);
        Keep(PlayerPP), Keep(EnemyPP), Keep(CurrentMap), Keep(PlayerNation), Keep(EnemyNation);
        Keep(Side1Count), Keep(Side2Count), Keep(EnemyGroupCount);
        Keep(MissionRecord), Keep(Objectives);
        Keep(ViewX), Keep(ViewY), Keep(Map), Keep(OverlayMap), Keep(MapWidth), Keep(MapHeight);
        Keep(MapFileWidth), Keep(MapFileHeight), Keep(TerrainSet), Keep(Objects), Keep(PlanetCount);
        Keep(Zones), Keep(MissionZoneCount);
        Keep(EnemyForceValue), Keep(MissionScore), Keep(DestroyedUnits), Keep(CampaignState);
        Keep(LastKnownMarks), Keep(TechBonus), Keep(Units);
    }
    void Restore() const {
        for (const TKept& k : kept_) std::memcpy(k.where, k.bytes.data(), k.bytes.size());
    }

private:
    struct TKept {
        void* where;
        std::vector<std::uint8_t> bytes;
    };
    template <typename T>
    void Keep(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* first = reinterpret_cast<const std::uint8_t*>(&value);
        kept_.push_back({static_cast<void*>(&value), std::vector<std::uint8_t>(first, first + sizeof(T))});
    }
    std::vector<TKept> kept_;
};

std::string SaveFolder() { return ResolveDataPath(GamePath, "\\SAVE"); }

// The chosen name in lower case, with ".sav" after it unless it ends so
// already. Only the name is lowered: the folder is the one the player
// picked, and on this system a folder's case is part of its name.
std::string SavePathFor(const std::string& chosen) {
    const std::filesystem::path p(chosen);
    std::string name = LowerAscii(p.filename().string());
    if (!name.ends_with(".sav")) name += ".sav";
    return (p.parent_path() / name).string();
}

}  // namespace

void ClearSaveRecord() { std::memset(static_cast<void*>(&SaveRecord), 0, sizeof SaveRecord); }

std::uint16_t SavedCodeUnderUnit(std::uint16_t id) {
    const TUnit& u = Units[id];
    // A unit standing on a unit keeps that unit's id: the cell's code and its
    // marker live in the lowest unit of the stack.
    if (IsUnitWord(u.Background)) return u.Background;
    const int count = LastKnownMarks[0].X <= MaxLastKnownMarks ? LastKnownMarks[0].X : MaxLastKnownMarks;
    // Marks of units stacked on one cell each hold the tile the one before
    // left; the earliest holds the cell's own.
    int found = 0;
    for (int e = count; e >= 1; --e)
        if (LastKnownMarks[e].X == u.X && LastKnownMarks[e].Y == u.Y) found = e;
    if (found == 0 || u.X == 0 || u.Y == 0 || u.X > MapSize || u.Y > MapSize) return u.Background;
    DecodeCellCode(u.X, u.Y);
    return static_cast<std::uint16_t>(u.Background - CellInfo.Tile * 100 + LastKnownMarks[found].Tile * 100);
}

std::string SuggestedSaveName() {
    std::string prefix;
    if (GameMode == 3) {
        switch (PlayerNation) {
            case 1: prefix = "Cm_US_"; break;
            case 2: prefix = "Cm_GER_"; break;
            case 3: prefix = "Cm_UK_"; break;
            case 4: prefix = "Cm_JA_"; break;
            default: break;
        }
    }
    // The mission's name comes from a data file: a separator in it would
    // point the dialog at another folder, leading dots would hide the file.
    std::string name;
    for (char c : prefix + MissionRecord.Name.str())
        if (c != '/' && c != '\\' && !(c == '.' && name.empty())) name += c;
    return name.substr(0, 33) + " T" + std::to_string(TurnNumber);
}

void WriteSaveFile(const std::string& path) {
    // The game goes to a new file beside the old one and replaces it only
    // when complete: a failed write leaves an earlier save of that name whole.
    FileBytes bytes;
    WriteAllRecords(bytes);
    ReplaceFileSafely(path, bytes);
}

void SaveGame() {
    FileDialogRequest request;
    request.save = true;
    request.title = "1939  Save game";
    request.initialDir = SaveFolder();
    request.fileName = SuggestedSaveName();
    if (!CurrentDialogs().FileDialog(request)) return;
    WriteSaveFile(SavePathFor(request.fileName));
}

void ReadSaveFile(const std::string& path) {
    const std::vector<TSaveRecord> records = ReadAllRecords(path);
    CheckRecords(path, records);
    auto rec = [&](int number) -> const TSaveRecord& { return records[static_cast<std::size_t>(number - 1)]; };

    // The mission record and the map come from the data files, which can
    // still refuse (a record past the end of the scenario file, a map that
    // cannot be read). They are rebuilt first, and whatever fails puts the
    // running game back as it was before the error goes on.
    const auto kept = std::make_unique<TKeptGame>();
    try {
        ApplyGameRecord(rec(kGameRecord));
        LoadMission(CurrentRecNo);
        // The whole layer, not only the running game's map: a larger map
        // must not find the old game's cells past the old edges.
        MapWidth = MapHeight = MapSize;
        ResetMapGrid();
        ReadMapFile(CurrentMap);
        ApplyScoreRecord(rec(kScoreRecord));
        for (int k = 0; k < kLossRecords; ++k) ApplyLossRecord(k, rec(kFirstLossRecord + k));
        ApplyCampaignRecords(rec(kCampaignRecord), &rec(kFirstResultRecord));
        for (int k = 1; k <= kStationRecords; ++k) ApplyStationRecord(k, rec(kFirstStationRecord + k - 1));
        for (int e = 0; e < kMarkRecords; ++e) ApplyMarkRecord(e, rec(kFirstMarkRecord + e));
        for (int c = 1; c <= LastTechClass; ++c) ApplyTechRecord(c, rec(kFirstTechRecord + c - 1));
        ApplyUnitRecords(records);
        if (!UnitsStandAsTheMapSays()) Reject(path, "the units do not stand where the map puts them");
        // Deployment mode is not saved: it follows the units still waiting.
        SyncDeployModeWithWaitingUnits();
    } catch (...) {
        kept->Restore();
        throw;
    }
}

bool LoadGame() {
    FileDialogRequest request;
    request.save = false;
    request.title = "1939  load game";
    request.initialDir = SaveFolder();
    // Only saved games are offered, never another file of the folder.
    request.extension = ".sav";
    if (!CurrentDialogs().FileDialog(request)) return false;
    ReadSaveFile(request.fileName);
    BattleSetUpPending = 1;
    return true;
}
