// Unit pictures: one silhouette per picture number, drawn facing +x as
// polygons and turned for the eight facings, in the player's steel blue and
// the computer's rust red. Two-cell ships are drawn whole across both cells
// and cut into their front (picture p) and rear (picture p + 1) halves; the
// corner parts that a diagonal two-cell ship lays into its two side cells
// come from one shared keel band per set, which every cruiser and battleship
// also carries along its middle so the pieces meet.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/unit_types.h"
#include "tools/art_draw.h"
#include "tools/art_internal.h"

namespace {

constexpr int kCell = 42;
constexpr double kPi = 3.14159265358979323846;

enum class Tone { Hull, HullDark, Accent, Light, Dark, Glow, Keel };

struct Palette {
    Color hull, hullDark, accent, light, dark, glow;
};
constexpr Palette kPlayerPalette{RGB(70, 112, 164), RGB(40, 66, 108), RGB(60, 222, 236),
                                 RGB(156, 194, 228), RGB(24, 34, 56), RGB(130, 240, 252)};
constexpr Palette kComputerPalette{RGB(156, 72, 44), RGB(98, 42, 28), RGB(246, 176, 40),
                                   RGB(214, 146, 104), RGB(52, 26, 20), RGB(255, 214, 96)};
// The keel is the same on both sides: the corner parts have one sheet only.
constexpr Color kKeel = RGB(104, 110, 124);
constexpr Color kOutline = RGB(12, 14, 22);

Color ToneColor(const Palette& p, Tone t) {
    switch (t) {
        case Tone::Hull: return p.hull;
        case Tone::HullDark: return p.hullDark;
        case Tone::Accent: return p.accent;
        case Tone::Light: return p.light;
        case Tone::Dark: return p.dark;
        case Tone::Glow: return p.glow;
        case Tone::Keel: return kKeel;
    }
    return p.hull;
}

struct Part {
    Polygon shape;
    Tone tone;
};
// A silhouette facing +x round the origin; `turns` says whether it follows
// the facing (installations with a fixed picture do not).
struct Design {
    std::vector<Part> parts;
    bool turns = true;
    double radius = 18;  // for the shading
};

// The top half of an outline from the nose backwards, mirrored into a
// closed polygon.
Polygon Mirror(const Polygon& top) {
    Polygon out = top;
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        if (std::fabs(it->y) > 1e-9) out.push_back({it->x, -it->y});
    return out;
}
Polygon Box(double x1, double y1, double x2, double y2) { return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}; }
Polygon Circle(double cx, double cy, double r, int sides = 16) {
    Polygon out;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * kPi * i / sides;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return out;
}
Polygon Bar(Vec a, Vec b, double width) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

// What sets one type of a class apart from the others of its class.
struct Variant {
    int tier = 1;            // 0 light, 1 plain, 2 planet, 3 star, 4 galactic
    bool detector = false;   // anti-stealth or long-range kit: a small dish
};

Variant VariantOf(const std::string& name) {
    Variant v;
    auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
    if (starts("Light")) v.tier = 0;
    if (starts("Planet")) v.tier = 2;
    if (starts("Star")) v.tier = 3;
    if (starts("Galactic")) v.tier = 4;
    if (starts("AntiStealth") || starts("Long-Range")) v.detector = true;
    if (starts("Tresore")) v.tier = 3;
    return v;
}

double TierScale(const Variant& v) { return 0.86 + 0.05 * v.tier; }

void AddTierKit(Design& d, const Variant& v, double length, double width) {
    if (v.tier >= 2)  // side pods
        for (double s : {-1.0, 1.0})
            d.parts.push_back({Box(-length * 0.35, s * width, -length * 0.05, s * (width + 3)), Tone::HullDark});
    if (v.tier >= 3)  // tail fins
        for (double s : {-1.0, 1.0})
            d.parts.push_back({{{-length * 0.55, s * width * 0.6}, {-length * 0.8, s * (width + 4)}, {-length * 0.95, s * (width + 4)}, {-length * 0.85, s * width * 0.4}}, Tone::Hull});
    if (v.tier >= 4)  // a bright spine stripe
        d.parts.push_back({Box(-length * 0.6, -0.9, length * 0.5, 0.9), Tone::Glow});
    if (v.detector) {
        d.parts.push_back({Circle(-length * 0.15, 0, 3.6, 12), Tone::Light});
        d.parts.push_back({Circle(-length * 0.15, 0, 1.4, 8), Tone::Accent});
    }
}

void Scale(Design& d, double s) {
    for (auto& p : d.parts) p.shape = Scaled(p.shape, s, s);
    d.radius *= s;
}

// ---- one function per class ------------------------------------------------

Design Transporter(const Variant& v) {
    Design d;
    d.parts.push_back({Mirror({{17, 0}, {14, -3.5}, {10, -6}, {-14, -6}, {-16, -4}}), Tone::Hull});
    for (double s : {-1.0, 1.0}) {
        d.parts.push_back({Box(-11, s * 7, -3, s * 11.5), Tone::HullDark});
        d.parts.push_back({Box(-1, s * 7, 7, s * 11.5), Tone::HullDark});
        d.parts.push_back({Box(-9, s * 8.5, -5, s * 10), Tone::Accent});
    }
    d.parts.push_back({Box(8, -3, 12, 3), Tone::Light});
    d.parts.push_back({Box(-18, -3, -15, 3), Tone::Glow});
    if (v.tier >= 3)  // armoured vault amidships
        d.parts.push_back({Box(-4, -4, 4, 4), Tone::Accent});
    d.radius = 16;
    return d;
}

Design Stealth(const Variant& v) {
    Design d;
    d.parts.push_back({Mirror({{17, 0}, {-3, -12}, {-13, -10}, {-8, -3}, {-10, 0}}), Tone::Dark});
    d.parts.push_back({Mirror({{12, 0}, {-2, -7}, {-7, -6}, {-5, 0}}), Tone::HullDark});
    d.parts.push_back({Bar({12, 0}, {-5, 0}, 1.2), Tone::Accent});
    if (v.tier >= 3)
        for (double s : {-1.0, 1.0}) d.parts.push_back({{{-6, s * 10}, {-15, s * 15}, {-14, s * 11}}, Tone::HullDark});
    if (v.tier == 2) d.parts.push_back({Box(-9, -2, -4, 2), Tone::Accent});
    d.radius = 16;
    return d;
}

Design Explorer(const Variant& v) {
    Design d;
    d.parts.push_back({Mirror({{11, 0}, {8, -3}, {-8, -4}, {-10, -2}}), Tone::Hull});
    d.parts.push_back({Box(-12, -2, -9, 2), Tone::Glow});
    const int dishes = v.tier >= 2 ? 2 : 1;
    for (int i = 0; i < dishes; ++i) {
        const double y = dishes == 1 ? 0 : (i == 0 ? -6 : 6);
        d.parts.push_back({Bar({-2, 0}, {-2, y == 0 ? -7 : y}, 1.5), Tone::HullDark});
        d.parts.push_back({Circle(-2, y == 0 ? -8 : y * 1.4, 4.6, 14), Tone::Light});
        d.parts.push_back({Circle(-2, y == 0 ? -8 : y * 1.4, 1.6, 8), Tone::Accent});
    }
    if (v.detector) d.parts.push_back({Circle(5, 0, 2, 8), Tone::Accent});
    d.radius = 12;
    return d;
}

Design GunBoat(const Variant& v) {
    Design d;
    d.parts.push_back({Mirror({{13, 0}, {7, -5}, {-10, -5}, {-13, -3}}), Tone::Hull});
    d.parts.push_back({Box(-15, -2, -12, 2), Tone::Glow});
    d.parts.push_back({Bar({0, 0}, {17, 0}, 2.2), Tone::Dark});
    d.parts.push_back({Circle(0, 0, 3.8, 12), Tone::Light});
    AddTierKit(d, {v.tier, false}, 24, 5);
    d.radius = 13;
    return d;
}

Design Frigate(const Variant& v) {
    Design d;
    d.parts.push_back({Mirror({{16, 0}, {10, -6}, {-12, -7}, {-16, -4}}), Tone::Hull});
    d.parts.push_back({Box(-18, -3, -15, 3), Tone::Glow});
    for (double x : {7.0, -5.0}) {
        d.parts.push_back({Bar({x, 0}, {x + 10, 0}, 2), Tone::Dark});
        d.parts.push_back({Circle(x, 0, 3.4, 12), Tone::Light});
    }
    d.parts.push_back({Box(0, -2, 2, 2), Tone::Accent});
    AddTierKit(d, {v.tier, false}, 30, 6);
    d.radius = 16;
    return d;
}

Design Destroyer(const Variant& v) {
    Design d;
    d.parts.push_back({Mirror({{20, 0}, {13, -3}, {-13, -4.5}, {-19, -2.5}}), Tone::Hull});
    d.parts.push_back({Box(-21, -2, -18, 2), Tone::Glow});
    for (double s : {-1.0, 1.0}) d.parts.push_back({{{-9, s * 4}, {-15, s * 9}, {-18, s * 9}, {-16, s * 4}}, Tone::HullDark});
    d.parts.push_back({Box(-6, -2.5, 0, 2.5), Tone::Light});
    d.parts.push_back({Bar({8, 0}, {21, 0}, 1.6), Tone::Dark});
    d.parts.push_back({Circle(8, 0, 2.6, 10), Tone::Accent});
    AddTierKit(d, {v.tier, v.detector}, 34, 4.5);
    d.radius = 19;
    return d;
}

// One picture per type, by column: 0 the spoked wheel, 1 a cross of four
// great arms, 2 an open ring, 3 an eight-pointed star.
Design WarStar(int column) {
    Design d;
    d.turns = false;
    d.radius = 18;
    if (column == 1) {
        for (int i = 0; i < 4; ++i) {
            const double a = kPi / 2 * i;
            d.parts.push_back({Bar({0, 0}, {19.5 * std::cos(a), 19.5 * std::sin(a)}, 9), Tone::HullDark});
            d.parts.push_back({Circle(17 * std::cos(a), 17 * std::sin(a), 3, 10), Tone::Accent});
        }
        d.parts.push_back({Circle(0, 0, 9, 20), Tone::Hull});
        d.parts.push_back({Circle(0, 0, 4.5, 12), Tone::Light});
        d.parts.push_back({Circle(0, 0, 2, 8), Tone::Accent});
        return d;
    }
    if (column == 2) {
        Polygon ring;  // an annulus as one outline: out round the rim, back round the hole
        for (int i = 0; i <= 32; ++i) ring.push_back({19 * std::cos(2 * kPi * i / 32), 19 * std::sin(2 * kPi * i / 32)});
        for (int i = 32; i >= 0; --i) ring.push_back({11 * std::cos(2 * kPi * i / 32), 11 * std::sin(2 * kPi * i / 32)});
        d.parts.push_back({ring, Tone::HullDark});
        for (int i = 0; i < 6; ++i) {
            const double a = 2 * kPi * i / 6;
            d.parts.push_back({Circle(15 * std::cos(a), 15 * std::sin(a), 2.4, 8), Tone::Accent});
        }
        d.parts.push_back({Circle(0, 0, 3.5, 10), Tone::Light});
        return d;
    }
    if (column == 3) {
        Polygon star;
        for (int i = 0; i < 16; ++i) {
            const double a = 2 * kPi * i / 16, r = i % 2 == 0 ? 20.5 : 9;
            star.push_back({r * std::cos(a), r * std::sin(a)});
        }
        d.parts.push_back({star, Tone::HullDark});
        d.parts.push_back({Circle(0, 0, 8, 16), Tone::Hull});
        for (int i = 0; i < 8; ++i) {
            const double a = 2 * kPi * i / 8;
            d.parts.push_back({Circle(14 * std::cos(a), 14 * std::sin(a), 1.6, 8), Tone::Glow});
        }
        d.parts.push_back({Circle(0, 0, 4, 12), Tone::Light});
        return d;
    }
    d.parts.push_back({Circle(0, 0, 13, 32), Tone::HullDark});
    d.parts.push_back({Circle(0, 0, 10, 32), Tone::Dark});
    for (int i = 0; i < 6; ++i) {
        const double a = 2 * kPi * i / 6 + kPi / 6;
        d.parts.push_back({Bar({0, 0}, {12 * std::cos(a), 12 * std::sin(a)}, 2.6), Tone::Hull});
        d.parts.push_back({Circle(12.5 * std::cos(a), 12.5 * std::sin(a), 2.2, 8), Tone::Accent});
    }
    d.parts.push_back({Circle(0, 0, 5, 16), Tone::Light});
    return d;
}

Design Aircraft(int type, const Variant& v) {
    Design d;
    if (type >= 86) {  // bombers: broad wings
        d.parts.push_back({Mirror({{12, 0}, {5, -4}, {-2, -16}, {-8, -16}, {-6, -4}, {-11, -3}, {-10, 0}}), Tone::Hull});
        d.parts.push_back({Box(-3, -12, 0, -9), Tone::Accent});
        d.parts.push_back({Box(-3, 9, 0, 12), Tone::Accent});
    } else if (type >= 82) {  // interceptors: long slim arrowheads
        d.parts.push_back({Mirror({{16, 0}, {-6, -9}, {-10, -9}, {-5, -2}, {-9, 0}}), Tone::Hull});
        d.parts.push_back({Bar({-6, 0}, {10, 0}, 2), Tone::HullDark});
    } else {  // fighters: short arrowheads
        d.parts.push_back({Mirror({{13, 0}, {-7, -11}, {-10, -10}, {-4, 0}}), Tone::Hull});
    }
    d.parts.push_back({Mirror({{7, 0}, {3, -2}, {-1, -2}, {-1, 0}}), Tone::Light});
    d.parts.push_back({Box(-12, -1.5, -9, 1.5), Tone::Glow});
    if (v.tier >= 2) d.parts.push_back({Box(-6, -1, 4, 1), Tone::Accent});
    if (v.tier >= 3)
        for (double s : {-1.0, 1.0}) d.parts.push_back({{{-8, s * 5}, {-13, s * 8}, {-12, s * 4}}, Tone::HullDark});
    if (v.detector) d.parts.push_back({Circle(-3, 0, 2.2, 8), Tone::Accent});
    d.radius = 14;
    return d;
}

Design Auxiliary(const Variant& v) {
    Design d;
    d.parts.push_back({Mirror({{15, 0}, {11, -6}, {-14, -6}, {-16, -4}}), Tone::Hull});
    d.parts.push_back({Box(-18, -3, -15, 3), Tone::Glow});
    d.parts.push_back({Box(-12, -4, 2, 4), Tone::HullDark});
    d.parts.push_back({Bar({-4, 1}, {9, -11}, 2), Tone::Light});
    d.parts.push_back({Bar({9, -11}, {13, -7}, 1.6), Tone::Light});
    d.parts.push_back({Box(12, -7, 14, -4), Tone::Accent});
    if (v.tier >= 2) d.parts.push_back({Bar({-8, -1}, {-14, 10}, 2), Tone::Light});
    d.parts.push_back({Box(8, -2, 12, 2), Tone::Accent});
    d.radius = 16;
    return d;
}

// The platform stays square to the map; only the turret follows the facing.
Design ArtilleryTurret(const Variant& v) {
    Design d;
    d.parts.push_back({Circle(0, 0, 7.5, 14), Tone::Hull});
    const bool twin = v.tier >= 3;
    for (double y : twin ? std::vector<double>{-2.5, 2.5} : std::vector<double>{0.0})
        d.parts.push_back({Bar({0, y}, {18, y}, v.tier >= 2 ? 3.0 : 2.4), Tone::Dark});
    d.parts.push_back({Circle(0, 0, 3, 10), v.tier >= 4 ? Tone::Glow : Tone::Accent});
    d.radius = 14;
    return d;
}

// The platform of each artillery picture has its own outline: an octagon,
// a square with corner bastions, a broad disc and a four-armed cross.
Design ArtilleryPlatform(const Variant& v, int form) {
    Design d;
    d.turns = false;
    d.radius = 15;
    if (form == 1) {
        d.parts.push_back({Box(-10, -10, 10, 10), Tone::HullDark});
        for (double sx : {-1.0, 1.0})
            for (double sy : {-1.0, 1.0}) {
                d.parts.push_back({Circle(sx * 12, sy * 12, 6.5, 12), Tone::HullDark});
                d.parts.push_back({Circle(sx * 12, sy * 12, 2, 8), Tone::Accent});
            }
        return d;
    }
    if (form == 2) {
        d.parts.push_back({Circle(0, 0, 20, 32), Tone::HullDark});
        d.parts.push_back({Circle(0, 0, 16, 28), Tone::Dark});
        for (int i = 0; i < 8; ++i) {
            const double a = 2 * kPi * i / 8;
            d.parts.push_back({Circle(18 * std::cos(a), 18 * std::sin(a), 1.4, 8), Tone::Accent});
        }
        return d;
    }
    if (form == 3) {
        for (double a : {0.0, kPi / 2}) d.parts.push_back({Bar({-20 * std::cos(a), -20 * std::sin(a)}, {20 * std::cos(a), 20 * std::sin(a)}, 11), Tone::HullDark});
        for (int i = 0; i < 4; ++i) {
            const double a = kPi / 2 * i;
            d.parts.push_back({Circle(17 * std::cos(a), 17 * std::sin(a), 1.8, 8), Tone::Glow});
        }
        d.parts.push_back({Circle(0, 0, 9, 16), Tone::Hull});
        return d;
    }
    Polygon octagon;
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * kPi * (i + 0.5) / 8;
        octagon.push_back({12 * std::cos(a), 12 * std::sin(a)});
    }
    d.parts.push_back({octagon, Tone::HullDark});
    for (int i = 0; i < 4; ++i) {
        const double a = 2 * kPi * (i + 0.5) / 4;
        d.parts.push_back({Circle(9 * std::cos(a), 9 * std::sin(a), 1.6, 8), v.tier >= 2 ? Tone::Accent : Tone::Light});
    }
    return d;
}

// Column 5 short-range, 6 anti-stealth, 7 long-range: each its own mast.
Design Radar(int column) {
    Design d;
    d.turns = false;
    d.radius = 15;
    if (column == 6) {  // a lattice tower under a wide bar of aerials
        d.parts.push_back({Box(-12, 12, 12, 16), Tone::HullDark});
        d.parts.push_back({{{-7, 12}, {7, 12}, {2.5, -6}, {-2.5, -6}}, Tone::Hull});
        for (double y : {8.0, 3.0, -2.0}) d.parts.push_back({Bar({-5 + (8 - y) * 0.25, y}, {5 - (8 - y) * 0.25, y}, 1), Tone::Dark});
        d.parts.push_back({Box(-18, -12, 18, -7), Tone::Light});
        for (double x = -15; x <= 15; x += 5) d.parts.push_back({Box(x - 0.8, -15, x + 0.8, -12), Tone::Accent});
        d.parts.push_back({Circle(0, -9.5, 2, 8), Tone::Glow});
        return d;
    }
    if (column == 7) {  // a great dish on a tripod
        d.parts.push_back({Box(-14, 13, 14, 17), Tone::HullDark});
        for (double sx : {-1.0, 0.0, 1.0}) d.parts.push_back({Bar({sx * 11, 14}, {0, 1}, 2), Tone::Hull});
        d.parts.push_back({Mirror({{0, -1}, {8, -3}, {15.5, -10}, {16.5, -17}, {10, -12}, {0, -9}}), Tone::Light});
        d.parts.push_back({Bar({0, -6}, {0, -18}, 1.4), Tone::Dark});
        d.parts.push_back({Circle(0, -18.5, 2, 8), Tone::Accent});
        return d;
    }
    // a small dish on a short mast
    const double dish = 8;
    d.parts.push_back({Box(-6, 10, 6, 15), Tone::HullDark});
    d.parts.push_back({Bar({0, 11}, {0, -2}, 2.4), Tone::Hull});
    d.parts.push_back({Mirror({{0, -2 - dish * 0.5}, {dish * 0.5, -3 - dish * 0.45}, {dish, -4 - dish}, {dish * 0.6, -4 - dish * 0.85}, {0, -4 - dish * 0.7}}), Tone::Light});
    d.parts.push_back({Bar({0, -3}, {0, -9 - dish * 0.4}, 1.4), Tone::Dark});
    d.parts.push_back({Circle(0, -9 - dish * 0.4, 1.8, 8), Tone::Accent});
    return d;
}

// ---- two-cell ships ----------------------------------------------------------

// The half-width of the grey midsection for each corner set: 2 cruisers,
// 3 battleships, 0 motherships. A diagonal ship lays the midsection's edges
// into its two side cells as corner parts, which both sides share, so the
// midsection is the one part of a two-cell ship not in the owner's colours.
double KeelHalfWidth(int overhangSet) {
    switch (overhangSet) {
        case 3: return 11;
        case 0: return 10;
        default: return 7.5;
    }
}

// Only the waist round the seam shows; the hull halves cover the rest, so
// the band never pokes out past the bow or the stern.
Polygon KeelBand(double half) { return Box(-15, -half, 15, half); }

// Drawn round the midpoint between the two cells, front towards +x; the
// front cell's centre is at (+21, 0).
Design TwoCellShip(int type, const Variant& v) {
    Design d;
    d.radius = 40;
    const int cls = UnitClass(type);
    if (cls == 5) {  // cruisers: long, turrets fore and aft, each variant its own hull
        const double k = KeelHalfWidth(2);
        d.parts.push_back({KeelBand(k - 1.5), Tone::Keel});
        if (type == 50) {  // Light: a slim hull with one turret at each end
            d.parts.push_back({Mirror({{37, 0}, {30, -4}, {14, -5}, {9, -k + 1.5}, {9, 0}}), Tone::Hull});
            d.parts.push_back({Mirror({{-9, 0}, {-9, -k + 1.5}, {-14, -5}, {-33, -4.5}, {-37, -2.5}}), Tone::Hull});
            d.parts.push_back({Box(-39, -2, -36, 2), Tone::Glow});
            d.parts.push_back({Bar({24, 0}, {37, 0}, 1.6), Tone::Dark});
            d.parts.push_back({Circle(24, 0, 3, 12), Tone::Light});
            d.parts.push_back({Bar({-22, 0}, {-33, 0}, 1.6), Tone::Dark});
            d.parts.push_back({Circle(-22, 0, 3, 12), Tone::Light});
            if (v.detector) d.parts.push_back({Circle(-15, 0, 2.6, 12), Tone::Accent});
        } else if (type == 56) {  // Star: a spear bow, broad swept fins at the stern
            d.parts.push_back({Mirror({{41, 0}, {30, -3.5}, {14, -4.5}, {9, -k + 1.5}, {9, 0}}), Tone::Hull});
            d.parts.push_back({Mirror({{-9, 0}, {-9, -k + 1.5}, {-18, -8}, {-32, -19}, {-40, -19}, {-36, -6}, {-40, -3}}), Tone::Hull});
            for (double sy : {-1.0, 1.0}) d.parts.push_back({{{-20, sy * 6}, {-31, sy * 15}, {-35, sy * 15}, {-30, sy * 6}}, Tone::HullDark});
            d.parts.push_back({Bar({22, 0}, {40, 0}, 1.6), Tone::Dark});
            d.parts.push_back({Circle(22, 0, 3, 12), Tone::Light});
            d.parts.push_back({Circle(-24, 0, 3.4, 12), Tone::Light});
            d.parts.push_back({Box(-42, -2, -39, 2), Tone::Glow});
        } else if (type == 58) {  // Galactic: a forked bow of two long prongs
            for (double sy : {-1.0, 1.0})
                d.parts.push_back({{{10, sy * 4}, {22, sy * 14}, {41, sy * 13}, {41, sy * 9}, {24, sy * 8}, {14, sy * 3}}, Tone::Hull});
            d.parts.push_back({Mirror({{26, 0}, {20, -4}, {9, -k + 1.5}, {9, 0}}), Tone::Hull});
            d.parts.push_back({Mirror({{-9, 0}, {-9, -k + 1.5}, {-14, -9}, {-34, -9}, {-40, -5}}), Tone::Hull});
            d.parts.push_back({Box(-42, -3, -39, 3), Tone::Glow});
            for (double sy : {-1.0, 1.0}) d.parts.push_back({Circle(36, sy * 11, 1.8, 8), Tone::Glow});
            d.parts.push_back({Circle(17, 0, 2.8, 10), Tone::Light});
            d.parts.push_back({Bar({-24, 0}, {-36, 0}, 2), Tone::Dark});
            d.parts.push_back({Circle(-24, 0, 3.6, 12), Tone::Light});
            d.parts.push_back({Circle(-16, 0, 2.4, 10), Tone::Glow});
        } else {  // the plain cruiser
            d.parts.push_back({Mirror({{40, 0}, {33, -6}, {14, -8.5}, {9, -k + 1.5}, {9, 0}}), Tone::Hull});
            d.parts.push_back({Mirror({{-9, 0}, {-9, -k + 1.5}, {-14, -8.5}, {-34, -8}, {-40, -4}}), Tone::Hull});
            d.parts.push_back({Box(-42, -3, -39, 3), Tone::Glow});
            d.parts.push_back({Bar({26, 0}, {39, 0}, 2), Tone::Dark});
            d.parts.push_back({Circle(26, 0, 3.6, 12), Tone::Light});
            d.parts.push_back({Bar({-24, 0}, {-36, 0}, 2), Tone::Dark});
            d.parts.push_back({Circle(-24, 0, 3.6, 12), Tone::Light});
            d.parts.push_back({Box(13, -3, 19, 3), Tone::Accent});
            if (v.tier == 2) d.parts.push_back({Circle(-17, 0, 3.2, 12), Tone::Light});
        }
    } else if (cls == 6) {  // battleships: broad and heavy, each variant its own hull
        const double k = KeelHalfWidth(3);
        d.parts.push_back({KeelBand(k - 1.5), Tone::Keel});
        d.parts.push_back({Box(-43 + (type == 64 ? 4 : 0), -4, -40 + (type == 64 ? 4 : 0), 4), Tone::Glow});
        if (type == 64) {  // Planet: a broad hammerhead bow on a slim stern
            d.parts.push_back({Mirror({{39, 0}, {39, -15}, {36, -20}, {22, -20}, {18, -12}, {12, -k + 1.5}, {10, -k + 1.5}, {10, 0}}), Tone::Hull});
            d.parts.push_back({Mirror({{-10, 0}, {-10, -k + 1.5}, {-16, -6}, {-36, -5.5}, {-39, -3}}), Tone::Hull});
            for (double sy : {-1.0, 1.0}) {
                d.parts.push_back({Box(24, sy * 13, 35, sy * 18.5), Tone::HullDark});
                d.parts.push_back({Bar({29, sy * 15.5}, {40, sy * 15.5}, 1.8), Tone::Dark});
                d.parts.push_back({Circle(29, sy * 15.5, 3.2, 12), Tone::Light});
            }
            d.parts.push_back({Circle(30, 0, 4.4, 12), Tone::Light});
            d.parts.push_back({Bar({30, 0}, {41, 0}, 2), Tone::Dark});
            d.parts.push_back({Bar({-20, 0}, {-33, 0}, 1.8), Tone::Dark});
            d.parts.push_back({Circle(-20, 0, 3.4, 12), Tone::Light});
            d.parts.push_back({Box(12, -4, 16, 4), Tone::Accent});
        } else if (type == 66) {  // Star: a spear bow, swept wings at the stern
            d.parts.push_back({Mirror({{41, 0}, {30, -4.5}, {16, -5.5}, {12, -k + 1.5}, {10, -k + 1.5}, {10, 0}}), Tone::Hull});
            d.parts.push_back({Mirror({{-10, 0}, {-10, -k + 1.5}, {-18, -10}, {-30, -20}, {-40, -20.5}, {-37, -9}, {-41, -4}}), Tone::Hull});
            for (double sy : {-1.0, 1.0}) {
                d.parts.push_back({{{-24, sy * 11}, {-33, sy * 19}, {-38, sy * 19}, {-34, sy * 10}}, Tone::HullDark});
                d.parts.push_back({Circle(-36, sy * 17, 1.8, 8), Tone::Glow});
            }
            d.parts.push_back({Bar({22, 0}, {40, 0}, 1.6), Tone::Dark});
            d.parts.push_back({Circle(22, 0, 3.6, 12), Tone::Light});
            d.parts.push_back({Circle(-22, 0, 4.4, 12), Tone::Light});
            d.parts.push_back({Bar({-22, -2}, {-32, -2}, 1.8), Tone::Dark});
            d.parts.push_back({Bar({-22, 2}, {-32, 2}, 1.8), Tone::Dark});
            d.parts.push_back({Box(12, -3, 15, 3), Tone::Accent});
            if (v.tier >= 4) d.parts.push_back({Box(-16, -1, -12, 1), Tone::Glow});
        } else {  // the plain battleship: an even broad hull, twin turrets fore and aft
            d.parts.push_back({Mirror({{40, 0}, {35, -10}, {16, -13.5}, {10, -k + 1.5}, {10, 0}}), Tone::Hull});
            d.parts.push_back({Mirror({{-10, 0}, {-10, -k + 1.5}, {-16, -13.5}, {-37, -12}, {-41, -6}}), Tone::Hull});
            for (double x : {30.0, 20.0}) {
                d.parts.push_back({Bar({x, -2}, {x + 11, -2}, 1.8), Tone::Dark});
                d.parts.push_back({Bar({x, 2}, {x + 11, 2}, 1.8), Tone::Dark});
                d.parts.push_back({Circle(x, 0, 4.4, 12), Tone::Light});
            }
            for (double x : {-20.0, -30.0}) {
                d.parts.push_back({Bar({x, -2}, {x - 9, -2}, 1.8), Tone::Dark});
                d.parts.push_back({Bar({x, 2}, {x - 9, 2}, 1.8), Tone::Dark});
                d.parts.push_back({Circle(x, 0, 4.4, 12), Tone::Light});
            }
            d.parts.push_back({Box(12, -4, 15, 4), Tone::Accent});
        }
    } else {  // motherships: carriers with a deck, each variant its own hull
        const double k = KeelHalfWidth(0);
        d.parts.push_back({KeelBand(k - 1.5), Tone::Keel});
        if (type == 70) {  // Light: a narrow carrier with a short blunt bow
            d.parts.push_back({Mirror({{33, 0}, {33, -9}, {30, -11.5}, {12, -11.5}, {9, -k + 1.5}, {9, 0}}), Tone::Hull});
            d.parts.push_back({Mirror({{-9, 0}, {-9, -k + 1.5}, {-14, -9}, {-36, -8.5}, {-39, -5}}), Tone::Hull});
            d.parts.push_back({Box(-33, -5, -12, 5), Tone::Dark});
            d.parts.push_back({Box(14, -5, 28, 5), Tone::Dark});
            for (double x = -30; x < -13; x += 5) d.parts.push_back({Box(x, -0.8, x + 2.5, 0.8), Tone::Accent});
            for (double x = 16; x < 27; x += 5) d.parts.push_back({Box(x, -0.8, x + 2.5, 0.8), Tone::Accent});
            d.parts.push_back({Box(-41, -3.5, -38, 3.5), Tone::Glow});
        } else if (type == 72) {  // AntiStealth: a great round sensor dome at the bow
            d.parts.push_back({Circle(24, 0, 17.5, 28), Tone::Hull});
            d.parts.push_back({Circle(24, 0, 11, 24), Tone::HullDark});
            d.parts.push_back({Circle(24, 0, 6, 16), Tone::Light});
            d.parts.push_back({Circle(24, 0, 2.5, 10), Tone::Accent});
            d.parts.push_back({Mirror({{-9, 0}, {-9, -k + 1.5}, {-15, -5}, {-30, -4.5}, {-33, -2.5}}), Tone::Hull});
            d.parts.push_back({Box(-29, -2, -15, 2), Tone::Dark});
            for (double x = -27; x < -16; x += 5) d.parts.push_back({Box(x, -0.6, x + 2.5, 0.6), Tone::Accent});
            d.parts.push_back({Box(-35, -3, -32, 3), Tone::Glow});
        } else if (type == 76) {  // Star: a long narrow bow and a delta of decks at the stern
            d.parts.push_back({Mirror({{41, 0}, {34, -4}, {14, -5.5}, {11, -k + 1.5}, {9, -k + 1.5}, {9, 0}}), Tone::Hull});
            d.parts.push_back({Mirror({{-9, 0}, {-9, -k + 1.5}, {-16, -9}, {-38, -20.5}, {-42, -19}, {-40, -6}}), Tone::Hull});
            for (double sy : {-1.0, 1.0}) {
                d.parts.push_back({{{-16, sy * 4}, {-36, sy * 15}, {-38, sy * 12}, {-20, sy * 3}}, Tone::Dark});
                d.parts.push_back({Circle(-39, sy * 17, 1.8, 8), Tone::Glow});
            }
            d.parts.push_back({Box(14, -2.5, 34, 2.5), Tone::Dark});
            for (double x = 17; x < 32; x += 5) d.parts.push_back({Box(x, -0.6, x + 2.5, 0.6), Tone::Accent});
            if (v.tier >= 4) d.parts.push_back({Box(-6, -1, 6, 1), Tone::Glow});
        } else {  // the plain mothership: a wide carrier, decks fore and aft
            d.parts.push_back({Mirror({{40, 0}, {36, -12}, {14, -15}, {9, -k + 1.5}, {9, 0}}), Tone::Hull});
            d.parts.push_back({Mirror({{-9, 0}, {-9, -k + 1.5}, {-14, -15}, {-38, -14}, {-41, -8}}), Tone::Hull});
            d.parts.push_back({Box(-36, -8, -12, 8), Tone::Dark});  // rear flight deck
            d.parts.push_back({Box(14, -8, 33, 8), Tone::Dark});    // front flight deck
            for (double x = -33; x < -13; x += 5) d.parts.push_back({Box(x, -0.8, x + 2.5, 0.8), Tone::Accent});
            for (double x = 17; x < 32; x += 5) d.parts.push_back({Box(x, -0.8, x + 2.5, 0.8), Tone::Accent});
            d.parts.push_back({Box(-43, -5, -40, 5), Tone::Glow});
            d.parts.push_back({Box(34, -4, 38, 4), Tone::Light});
            if (v.tier >= 2)
                for (double sy : {-1.0, 1.0}) d.parts.push_back({Box(-30, sy * 14, -16, sy * 17), Tone::HullDark});
        }
    }
    return d;
}

// The place of a type's picture among the pictures of its class (0 for the
// first), the one thing every variant of a class has of its own.
int VariantIndex(int type) {
    const int cls = UnitClass(type);
    std::vector<int> pictures;
    for (int t = UnitClassRanges[cls].First; t <= UnitClassRanges[cls].Last; ++t) {
        if (UnitTypes[t].Price == 0) continue;
        bool seen = false;
        for (int p : pictures) seen = seen || p == UnitTypes[t].Picture;
        if (!seen) pictures.push_back(UnitTypes[t].Picture);
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i] == UnitTypes[type].Picture) return static_cast<int>(i);
    return 0;
}

// Gives a turning single-cell design the outline of its variant: the class's
// hull as it is, short and broad, long and slim, with swept wings, with
// outrigger pods or with forward prongs, so that the catalogue's variants
// differ in shape and not only in their markings.
void ApplyVariantForm(Design& d, int form) {
    double length = 0, width = 0;
    for (const Part& part : d.parts)
        for (const Vec& p : part.shape) {
            length = std::max(length, std::fabs(p.x));
            width = std::max(width, std::fabs(p.y));
        }
    auto scale = [&](double sx, double sy) {
        for (auto& part : d.parts) part.shape = Scaled(part.shape, sx, sy);
        length *= sx;
        width *= sy;
    };
    switch (form % 7) {
        case 1: scale(0.72, 1.32); break;
        case 2: scale(1.15, 0.45); break;
        case 3: {
            scale(0.8, 0.8);
            for (double s : {-1.0, 1.0})
                d.parts.insert(d.parts.begin(), {{{{length * 0.2, s * width * 0.4}, {-length * 0.75, s * (width + 8)}, {-length * 1.0, s * (width + 8)}, {-length * 0.7, s * width * 0.3}}}, Tone::HullDark});
            break;
        }
        case 4: {
            scale(0.78, 0.7);
            for (double s : {-1.0, 1.0}) {
                d.parts.insert(d.parts.begin(), {Box(-length * 0.7, s * (width + 2.5), length * 0.75, s * (width + 7)), Tone::Hull});
                d.parts.insert(d.parts.begin(), {Bar({0, 0}, {0, s * (width + 4)}, 3), Tone::HullDark});
            }
            break;
        }
        case 5: {
            scale(0.7, 0.9);
            for (double s : {-1.0, 1.0})
                d.parts.insert(d.parts.begin(), {{{{-length * 0.4, s * width * 0.5}, {length * 0.6, s * (width + 5)}, {length * 1.55, s * (width + 3)}, {length * 0.5, s * (width + 1)}, {-length * 0.2, s * width * 0.2}}}, Tone::Hull});
            break;
        }
        case 6: {
            scale(0.72, 0.72);
            d.parts.insert(d.parts.begin(), {Circle(0, 0, length * 1.45, 24), Tone::HullDark});
            break;
        }
        default: break;
    }
}

Design SingleCellDesign(int type, int column) {
    const Variant v = VariantOf(UnitTypes[type].Name.str());
    Design d;
    switch (UnitClass(type)) {
        case 0: d = Transporter(v); break;
        case 1: d = Stealth(v); break;
        case 2: d = Explorer(v); break;
        case 3: d = (type >= 30) ? Frigate(v) : GunBoat(v); break;
        case 4: d = Destroyer(v); break;
        case 8: d = Aircraft(type, v); break;
        case 9: d = Auxiliary(v); break;
        case 10: return WarStar(column);
        case 12: return Radar(column);
        default: d = Frigate(v); break;
    }
    if (UnitClass(type) != 11) Scale(d, TierScale(v));
    ApplyVariantForm(d, VariantIndex(type));
    return d;
}

// ---- composing ------------------------------------------------------------------

void Compose(Layer& layer, const Design& d, double angle, Vec centre, const Palette& palette) {
    for (const Part& part : d.parts)
        layer.FillPolygon(Rotated(part.shape, d.turns ? angle : 0, {}, centre), ToneColor(palette, part.tone));
}

void Finish(Layer& layer, Vec centre, double radius) {
    layer.ShadeFromUpperLeft(centre, radius, 0.28);
    layer.Outline(kOutline);
}

constexpr int kFacingDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kFacingDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};

struct UnitSheets {
    Bitmap sheet[3];
    const TPictureFile* file[3];
};

// The sheet and row of picture p.
void Locate(int picture, int& sheet, int& row) {
    if (picture < 16) {
        sheet = 0;
        row = picture;
    } else if (picture < 33) {
        sheet = 1;
        row = picture - 16;
    } else {
        sheet = 2;
        row = picture - 33;
    }
}

void DrawCellLayer(UnitSheets& s, int picture, int column, const Layer& layer, int srcX, int srcY) {
    int sheet = 0, row = 0;
    Locate(picture, sheet, row);
    const TPictureFile& f = *s.file[sheet];
    const int x = CellLeft(f, column), y = CellTop(f, row);
    layer.DrawOnto(s.sheet[sheet], x - srcX, y - srcY, x, y, x + kCell, y + kCell);
}

void DrawSingle(UnitSheets& s, int picture, int column, const Design& d, int facing, const Palette& palette) {
    Layer layer(kCell, kCell);
    const Vec centre{21, 21};
    Compose(layer, d, facing * kPi / 4, centre, palette);
    Finish(layer, centre, d.radius);
    DrawCellLayer(s, picture, column, layer, 0, 0);
}

// The artillery: the fixed platform under a turret that turns.
void DrawArtillery(UnitSheets& s, int picture, int type, int facing, const Palette& palette) {
    const Variant v = VariantOf(UnitTypes[type].Name.str());
    Layer layer(kCell, kCell);
    const Vec centre{21, 21};
    Design platform = ArtilleryPlatform(v, VariantIndex(type));
    Compose(layer, platform, 0, centre, palette);
    Finish(layer, centre, platform.radius);
    Layer turret(kCell, kCell);
    Compose(turret, ArtilleryTurret(v), facing * kPi / 4, centre, palette);
    Finish(turret, centre, 9);
    layer.Stamp(turret, 0, 0);
    DrawCellLayer(s, picture, facing, layer, 0, 0);
}

void DrawTwoCell(UnitSheets& s, int picture, int type, int facing, const Palette& palette) {
    const Design d = TwoCellShip(type, VariantOf(UnitTypes[type].Name.str()));
    // Three cells by three, the front cell in the middle.
    Layer layer(3 * kCell, 3 * kCell);
    const int dx = kFacingDx[facing], dy = kFacingDy[facing];
    const double cellStep = (dx != 0 && dy != 0) ? kCell * std::sqrt(2.0) : kCell;
    const Vec front{63, 63};
    const Vec centre{front.x - dx * kCell / 2.0, front.y - dy * kCell / 2.0};
    // A diagonal ship is stretched so that its cells' centres sit where the
    // straight ship's do.
    Design stretched = d;
    for (auto& part : stretched.parts) part.shape = Scaled(part.shape, cellStep / kCell, 1.0);
    Compose(layer, stretched, facing * kPi / 4, centre, palette);
    Finish(layer, centre, d.radius);
    DrawCellLayer(s, picture, facing, layer, kCell, kCell);
    DrawCellLayer(s, picture + 1, facing, layer, kCell - dx * kCell, kCell - dy * kCell);
}

void DrawUnitSheets(UnitSheets& s, const Palette& palette) {
    for (int p = 1; p <= 54; ++p) {
        // The first type that owns picture p as its front, or whose rear it is.
        int front = 0;
        for (int t = 1; t <= 109 && front == 0; ++t)
            if (UnitTypes[t].Price != 0 && UnitTypes[t].Picture == p) front = t;
        if (front == 0) continue;  // a rear half, drawn with its front
        const int cls = UnitClass(front);
        if (IsTwoCellType(front)) {
            for (int f = 0; f < 8; ++f) DrawTwoCell(s, p, front, f, palette);
        } else if (cls == 11) {
            for (int f = 0; f < 8; ++f) DrawArtillery(s, p, front, f, palette);
        } else if (cls == 10 || cls == 12) {
            // A fixed picture per type, in that type's column; the other
            // columns repeat the row's first type.
            for (int c = 0; c < 8; ++c) {
                int owner = front;
                for (int t = 35; t <= 109; ++t)
                    if (UnitTypes[t].Picture == p && SpriteColumnForType(t) == c) owner = t;
                DrawSingle(s, p, c, SingleCellDesign(owner, SpriteColumnForType(owner)), 0, palette);
            }
        } else {
            const Design d = SingleCellDesign(front, 0);
            for (int f = 0; f < 8; ++f) DrawSingle(s, p, f, d, f, palette);
        }
    }
}

void MakeSide(const std::string& gameDir, const char* const paths[3], const Palette& palette) {
    UnitSheets s;
    for (int i = 0; i < 3; ++i) {
        s.file[i] = &PictureEntry(paths[i]);
        s.sheet[i] = BlankPicture(*s.file[i]);
    }
    DrawUnitSheets(s, palette);
    for (int i = 0; i < 3; ++i) SavePicture(gameDir, *s.file[i], s.sheet[i]);
}

// The corner parts of the three sets: the midsection of a diagonal ship as
// it crosses the two side cells of its 2 x 2 block. Corner 1 lies in the
// lower-right and 3 in the upper-left cell of a ship along the rising
// diagonal; 2 in the lower-left and 4 in the upper-right cell of one along
// the falling diagonal.
void MakeCorners(const std::string& gameDir) {
    const TPictureFile& file = PictureEntry("\\BMP\\MR_COSAK.BMP");
    Bitmap sheet = BlankPicture(file);
    for (int set : {0, 2, 3}) {
        const double half = KeelHalfWidth(set) - 1.5;
        for (int corner = 1; corner <= 4; ++corner) {
            const bool falling = corner == 2 || corner == 4;
            Layer block(2 * kCell, 2 * kCell);
            const Vec centre{kCell, kCell};
            const double len = kCell * std::sqrt(2.0);
            block.FillPolygon(Rotated(Box(-len, -half, len, half), falling ? kPi / 4 : -kPi / 4, {}, centre), kKeel);
            Finish(block, centre, 40);
            const int qx = (corner == 1 || corner == 4) ? kCell : 0;
            const int qy = (corner == 1 || corner == 2) ? kCell : 0;
            const int index = set * 4 + corner - 1;
            const int x = CellLeft(file, index % 4), y = CellTop(file, index / 4);
            block.DrawOnto(sheet, x - qx, y - qy, x, y, x + kCell, y + kCell);
        }
    }
    SavePicture(gameDir, file, sheet);
}

}  // namespace

Layer UnitGhostLayer(int type) {
    // Every tone in one dim red, so that only the outline tells the class.
    const Palette ghost{RGB(86, 30, 34), RGB(70, 24, 28), RGB(120, 44, 40), RGB(100, 36, 36), RGB(60, 20, 24), RGB(140, 50, 44)};
    Layer layer(kCell, kCell);
    const Vec centre{21, 19};
    Design d;
    if (IsTwoCellType(type)) {
        d = TwoCellShip(type, VariantOf(UnitTypes[type].Name.str()));
        Scale(d, 0.45);
    } else {
        d = SingleCellDesign(type, SpriteColumnForType(type));
        Scale(d, 0.9);
    }
    for (const Part& part : d.parts) layer.FillPolygon(Rotated(part.shape, 0, {}, centre), ToneColor(ghost, part.tone == Tone::Keel ? Tone::Hull : part.tone));
    layer.Outline(RGB(236, 86, 64));
    return layer;
}

void MakeUnitSheets(const std::string& gameDir) {
    InitUnitTypes();
    static const char* const own[3] = {"\\BMP\\ssMR_OBJ.BMP", "\\BMP\\ssMR_OBJ2.BMP", "\\BMP\\ssMR_OBJ3.BMP"};
    static const char* const enemy[3] = {"\\BMP\\ssMR_OBJpc.BMP", "\\BMP\\ssMR_OBJ2pc.BMP", "\\BMP\\ssMR_OBJ3pc.BMP"};
    MakeSide(gameDir, own, kPlayerPalette);
    MakeSide(gameDir, enemy, kComputerPalette);
    MakeCorners(gameDir);
}
