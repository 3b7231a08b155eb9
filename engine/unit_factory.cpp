#include "engine/unit_factory.h"

#include <charconv>

#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/reach_marks.h"
#include "engine/seed_search.h"
#include "engine/technology.h"
#include "engine/unit_types.h"
#include "platform/os/clock.h"
#include "platform/os/dialogs.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/random.h"
#include "platform/rtl/text_file.h"

namespace {

struct TNation {
    const char* name;
    const char* fileCode;
    std::uint8_t side;
};

const TNation Nations[NationCount] = {
    {"United Planets of America", "USA", 1},
    {"Fourth Reich", "GER", 2},
    {"United Stars Kingdom", "BRI", 1},
    {"Chipan Empire", "JAP", 2},
    {"Worlds of Canada", "CAN", 1},
    {"Scandinavian Federation", "SCA", 1},
    {"Stella d` Italia", "ITA", 2},
    {"Benelux", "BNX", 2},
    {"Australian Planets", "AUS", 1},
    {"Great New Zealand", "NEZ", 1},
    {"USSP - Soviet Planets", "SSR", 2},
    {"South American Star Union", "SAM", 2},
};

bool KnownNation(std::uint8_t nation) { return nation >= 1 && nation <= NationCount; }

bool IsSingleCellShip(int type) { return (type >= 2 && type <= 49) || IsAuxiliaryShip(type); }

// A cell a new ship may take: on the map, no unit on it, no map object.
bool IsHomeCellUsable(int x, int y) {
    if (x < 1 || x > MapWidth || y < 1 || y > MapHeight) return false;
    if (Map[x][y] >= Side1Base) return false;
    DecodeCell(x, y);
    return CellInfo.ObjectCell == 0;
}

// The integer in a name file's four-character field; -1 when it holds none.
int FieldKey(const std::string& field) {
    const std::string t = Trim(field);
    int value = -1;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size()) return -1;
    return value;
}

}  // namespace

std::string GetNationName(std::uint8_t nation) { return KnownNation(nation) ? Nations[nation - 1].name : ""; }

std::string GetNationFileCode(std::uint8_t nation) {
    return KnownNation(nation) ? Nations[nation - 1].fileCode : "";
}

std::uint8_t GetNationSide(std::uint8_t nation) {
    if (!KnownNation(nation)) return 0;
    // The one pairing that breaks the table: the Reich and the Soviet
    // Planets must start on opposite sides.
    const bool rivals = (PlayerNation == 2 && EnemyNation == 11) || (PlayerNation == 11 && EnemyNation == 2);
    if (rivals && nation == 11) return 1;
    return Nations[nation - 1].side;
}

std::uint8_t NameClassKey(std::uint8_t type) {
    switch (type) {
        case 10: case 13: return 13;
        case 14: case 16: return 16;
        case 25: case 27: return 25;
        case 30: case 32: return 30;
        case 35: case 36: return 35;
        case 37: case 38: return 37;
        case 40: case 42: return 40;
        case 43: case 44: return 43;
        case 50: case 52: return 50;
        case 53: case 54: return 53;
        case 56: case 58: return 56;
        case 63: case 64: return 63;
        case 66: case 68: return 66;
        case 70: case 72: return 70;
        case 73: case 74: return 73;
        case 76: case 78: return 76;
        default: break;
    }
    if (type >= 20 && type <= 24) return 20;
    if (IsAuxiliaryShip(type)) return 90;
    if (type >= 100 && type <= 103) return 100;
    if (type >= 104 && type <= 106) return 103;
    if (IsRadarInstallation(type)) return 109;
    return type;
}

void CreateUnit(std::uint16_t id, std::uint8_t type, std::uint8_t group) {
    TUnit& u = Units[id];
    const TUnitType& t = UnitTypes[type];
    u.Active = 1;
    u.Type = type;

    // Every new unit gets the player side's technology of its class; the
    // computer's units are only made while all bonuses are 0. The record
    // remembers what was applied, so that a later purchase and REPAIR work
    // from the right maximum.
    TIntPair cls;
    cls.first = -1;
    MapTypeClass(type, true, cls);
    auto bonus = [&](int kind) -> std::uint8_t {
        return (cls.first >= 0 && cls.first <= LastUnitClass) ? TechBonus[1][cls.first][kind] : 0;
    };
    u.ShieldBonus = bonus(1);
    u.FireBonus = bonus(2);
    u.SpeedBonus = bonus(3);
    u.RadarBonus = bonus(4);
    u.EnergyBonus = bonus(5);
    u.Speed = static_cast<std::uint8_t>(t.Speed + u.SpeedBonus);
    u.Radar = static_cast<std::uint8_t>(t.Radar + u.RadarBonus);
    u.Shield = static_cast<std::uint8_t>(t.Shield + u.ShieldBonus);
    u.Fire = static_cast<std::uint8_t>(t.Fire + u.FireBonus);
    u.Energy = static_cast<std::uint8_t>(t.Energy + u.EnergyBonus);

    if (id > Side2Base) EnemyForceValue = static_cast<std::uint16_t>(EnemyForceValue + t.Price);

    u.OverhangSet = t.OverhangSet;
    u.Picture = t.Picture;
    u.Group = group;

    u.Acted = 0;
    u.Selected = 0;
    u.TargetX = 0;
    u.TargetY = 0;
    u.DestX = 0;
    u.DestY = 0;
    u.Spare26 = 0;
    u.Spare27 = 0;
    u.AttackedBy = 0;
    u.ArtilleryAttacked = 0;
    u.Background = 0;
    u.Visible = id <= Side2Base ? 1 : 0;

    if (!IsAircraft(type) && !IsInstallation(type) && u.X == 0) AutoPlaceUnit(id);
    if (GameMode >= 1 && GameMode <= 3) AssignUnitName(id);
}

namespace {

struct THomeZone {
    bool found = false;
    int heading = 0;
    int x = 0;
    int y = 0;
    int zone = 0;
};

// The last home zone whose side value is side.
THomeZone FindHomeZone(int side) {
    THomeZone h;
    for (int z = 1; z <= 4; ++z) {
        if (Zones[z].Side != side) continue;
        h.found = true;
        h.heading = Zones[z].Size;
        h.x = Zones[z].X;
        h.y = Zones[z].Y;
        h.zone = z;
    }
    return h;
}

struct TPlacement {
    int frontX, frontY, rearX, rearY;
};

// Tries one pass of a home zone. Zones at the left and right edges (facing
// 0 and 4) fill columns from the edge inward, row by row; zones at the top
// and bottom edges (facing 2 and 6) do the same with rows and columns
// exchanged. A zone with any other facing offers no cell.
bool TryHomeZone(const THomeZone& h, int type, bool inward, TPlacement& out) {
    const bool twoCell = IsTwoCellType(type);
    const bool horizontal = h.heading == 0 || h.heading == 4;
    const bool vertical = h.heading == 2 || h.heading == 6;
    if (!horizontal && !vertical) return false;

    // Along the facing axis: a is the coordinate the columns step on, b the
    // one the rows run along.
    const bool fromLow = h.heading == 0 || h.heading == 2;
    int a0 = horizontal ? h.x : h.y;
    const int b0 = horizontal ? h.y : h.x;
    if (inward) a0 += fromLow ? 4 : -4;
    static const int lowOffsets[3] = {0, 2, 4};
    static const int highOffsets[3] = {4, 2, 0};
    const int* offsets = fromLow ? lowOffsets : highOffsets;

    auto cellAt = [&](int a, int b, int& x, int& y) {
        x = horizontal ? a : b;
        y = horizontal ? b : a;
    };
    for (int k = 0; k < 3; ++k) {
        const int a = a0 + offsets[k];
        for (int b = b0; b <= b0 + 5; ++b) {
            int x1, y1, x2, y2;
            cellAt(a, b, x1, y1);
            cellAt(a + 1, b, x2, y2);
            if (!twoCell) {
                if (IsHomeCellUsable(x1, y1)) {
                    out = {x1, y1, 0, 0};
                    return true;
                }
                if (IsHomeCellUsable(x2, y2)) {
                    out = {x2, y2, 0, 0};
                    return true;
                }
                continue;
            }
            if (!IsHomeCellUsable(x1, y1) || !IsHomeCellUsable(x2, y2)) continue;
            // The rear lies on the edge side of the front.
            if (fromLow)
                out = {x2, y2, x1, y1};
            else
                out = {x1, y1, x2, y2};
            return true;
        }
    }
    return false;
}

}  // namespace

void AutoPlaceUnit(std::uint16_t id) {
    TUnit& u = Units[id];
    const int type = u.Type;
    if (!IsSingleCellShip(type) && !IsTwoCellType(type)) return;
    const std::uint8_t nation = id < Side1Base + 91 ? PlayerNation : EnemyNation;
    const int c = GetNationSide(nation);
    if (c == 0) return;

    for (int pass = 1; pass <= 3; ++pass) {
        const THomeZone h = FindHomeZone(pass == 1 ? c : c + 2);
        if (!h.found) continue;
        TPlacement p{};
        if (!TryHomeZone(h, type, pass == 3, p)) continue;
        const auto heading = static_cast<std::uint8_t>(h.heading);
        const auto zone = static_cast<std::uint8_t>(h.zone);
        PlaceUnitAt(id, static_cast<std::uint8_t>(p.frontX), static_cast<std::uint8_t>(p.frontY), zone, heading);
        if (IsTwoCellType(type))
            PlaceUnitAt(static_cast<std::uint16_t>(id + CompanionIdOffset), static_cast<std::uint8_t>(p.rearX),
                        static_cast<std::uint8_t>(p.rearY), zone, heading);
        return;
    }
}

void PlaceUnitAt(std::uint16_t id, std::uint8_t x, std::uint8_t y, std::uint8_t /*zone*/, std::uint8_t heading) {
    if (SelectedUnit != 0) ShowUnitRange(SelectedUnit, false);
    TUnit& u = Units[id];
    u.X = x;
    u.Y = y;
    u.DestX = 0;
    u.DestY = 0;
    std::uint16_t& cell = Map[x][y];
    u.Background = cell;
    cell = id;
    u.Facing = heading;
    u.Visible = id <= Side2Base ? 1 : 0;
    const bool rear = (id > Side1Base + CompanionIdOffset && id < Side2Base) || id > Side2Base + CompanionIdOffset;
    if (rear) {
        const TUnit& front = Units[id - CompanionIdOffset];
        u.Type = front.Type;
        u.Picture = static_cast<std::uint16_t>(front.Picture + 1);
    }
    if (SelectedUnit != 0) ShowUnitRange(SelectedUnit, true);
}

TNameBlock ReadNameBlock(TextReader& reader, int key) {
    TNameBlock block;
    bool atBlock = false;
    while (!reader.Eof()) {
        const std::string field = reader.ReadString(4);
        reader.ReadLn();
        if (FieldKey(field) == key) {
            atBlock = true;
            break;
        }
    }
    if (!atBlock) return block;

    // The block always takes four lines; the first two are its ten names,
    // and lines three and four add five names each when they carry the key.
    int count = 10;
    for (int line = 1; line <= 4; ++line) {
        if (reader.Eof()) {
            if (line <= 2) return block;  // cut short: no ten names to draw from
            break;
        }
        const std::string field = reader.ReadString(4);
        for (int k = 1; k <= 5; ++k) block.names[(line - 1) * 5 + k] = reader.ReadString(16);
        reader.ReadLn();
        if (line == 3 && FieldKey(field) == key) count = 15;
        if (line == 4 && FieldKey(field) == key) count = 20;
    }
    block.found = true;
    block.count = count;
    return block;
}

namespace {

// A name is borne as the record holds it: a 16th character never reaches
// the record, so it takes no part in the comparison.
bool NameTaken(const std::string& name, std::uint16_t base) {
    const std::string wanted = Trim(name.substr(0, 15));
    for (int i = 1; i <= 100; ++i) {
        const TUnit& other = Units[base + i];
        if (other.Active && Trim(other.Name.str()) == wanted) return true;
    }
    return false;
}

std::string FallbackName() {
    Randomize();
    return "M-" + std::to_string(Random(999));
}

}  // namespace

void AssignUnitName(std::uint16_t id) {
    TUnit& u = Units[id];
    const std::uint8_t nation = id < Side2Base ? PlayerNation : EnemyNation;
    const std::string code = GetNationFileCode(nation);
    if (code.empty()) throw InOutError(IoFileNotFound, "no name file for nation " + std::to_string(nation));
    TextReader reader(ResolveDataPath(GamePath, "\\BAZE\\IME\\F30_N" + code + ".TXT"));

    const TNameBlock block = ReadNameBlock(reader, NameClassKey(u.Type));
    if (!block.found) {
        // The file has no block for this class: say so once, and go on
        // with a numbered name.
        ShowMessage("NIX");
        u.Name = FallbackName();
        return;
    }

    const std::uint16_t base = id < Side2Base ? Side1Base : Side2Base;
    std::array<bool, 21> known{};
    int knownCount = 0;
    DistinctSeedBound seeds(SeedSearchLimit);
    while (knownCount < block.count && !seeds.Exhausted()) {
        seeds.Reseed();
        const int r = Random(block.count) + 1;
        if (known[r]) continue;
        if (!NameTaken(block.names[r], base)) {
            u.Name = block.names[r];  // the 16th character does not fit and is dropped
            return;
        }
        known[r] = true;
        ++knownCount;
    }
    u.Name = FallbackName();
}
