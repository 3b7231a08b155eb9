// The battle window's two views and the ways the view moves over the map:
// the view button, edge scrolling and minimap clicks.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "battle/battle_window.h"
#include "battle/cell_painters.h"
#include "battle/map_views.h"
#include "battle/picture_loading.h"
#include "engine/game_state.h"
#include "engine/map.h"
#include "engine/sound_effects.h"
#include "engine/unit_types.h"
#include "platform/rtl/rounding.h"

namespace {

// Keeps a view offset inside the map for a view of `shown` cells: at
// least 0, at most side - shown, and 0 when the map is smaller than that.
int ClampView(int v, int side, int shown) {
    if (v < 0) v = 0;
    if (v > side - shown) v = side - shown;
    if (v < 0) v = 0;
    return v;
}

// Copies rectangle `from` of the map view into rectangle `to` (of the same
// size) of the view buffer; the map view's canvas draws on the window's
// surface, so its rows are read there directly.
void CopyFromMapView(Canvas& view, const Rect& from, Bitmap& buffer, const Rect& to) {
    const Point o = view.Origin();
    const Rect source = from.Offset(o.X, o.Y);
    const Bitmap& surface = view.Target();
    const bool inside = source.Intersect(surface.Bounds()) == source &&
                        from.Intersect(view.ClipRect()) == from && to.Intersect(buffer.Bounds()) == to &&
                        buffer.Canvas()->ClipRect() == buffer.Bounds() && buffer.Canvas()->Origin() == Point{};
    if (!inside) {
        buffer.Canvas()->CopyRect(to, view, from);
        return;
    }
    for (int y = 0; y < from.Height(); ++y)
        std::memcpy(buffer.Row(to.Top + y) + to.Left, surface.Row(source.Top + y) + source.Left,
                    static_cast<std::size_t>(from.Width()) * sizeof(std::uint32_t));
}

// The 0-based index in the view at which the edge a scroll exposes lies.
int ScrollEdgeIndex(int a) { return std::abs(a) - (std::abs(a) + ViewCols - 1) / ViewCols; }

}  // namespace

// The engine brings a unit into view by the tactical view's 14 cells; the
// strategic view shows 28 and would otherwise end past the map's edge.
void TForm1::KeepStrategicViewInBounds() {
    ViewX = ClampView(ViewX, MapWidth, StrategicCells);
    ViewY = ClampView(ViewY, MapHeight, StrategicCells);
}

void TForm1::sbtSTRClick() {
    PlaySoundEffect(253);
    ::DrawMiniMapFrame(ViewX, ViewY);
    const int half = (static_cast<int>(RoundHalfEven(2.0L * ViewCols)) - ViewCols) / 2;
    if (!StrategicShown()) {
        ViewX = ClampView(ViewX - half, MapWidth, StrategicCells);
        ViewY = ClampView(ViewY - half, MapHeight, StrategicCells);
        if (MapWidth == 24) ViewX = 0;
        if (MapHeight == 24) ViewY = 0;
        btSTAND.Enabled = false;
        sbtSTR.Caption = std::string("TAC");
        ::DrawStrategicMap();
    } else {
        sbtSTR.Caption = std::string("STR");
        btSTAND.Enabled = true;
        // On a side a little over 14 cells (not 18 or 24) the strategic view
        // sits at 0, and 7 further on would show columns past the map.
        ViewX = MapWidth == 24 ? 0 : ClampView(ViewX + half, MapWidth, ViewCols);
        ViewY = MapHeight == 24 ? 0 : ClampView(ViewY + half, MapHeight, ViewRows);
        ::DrawMapView();
    }
    ::DrawMiniMapFrame(ViewX, ViewY);
}

void TForm1::PleviMouseMove() {
    T1SKROL.Enabled = false;
    if (ViewX > 0) {
        ScrollDir = 1;
        T1SKROL.Enabled = true;
    }
}

void TForm1::PdesniMouseMove() {
    T1SKROL.Enabled = false;
    if (ViewX < MapWidth - ViewCols) {
        ScrollDir = 2;
        T1SKROL.Enabled = true;
    }
}

void TForm1::PgoreMouseMove() {
    T1SKROL.Enabled = false;
    if (ViewY > 0) {
        ScrollDir = 3;
        T1SKROL.Enabled = true;
    }
}

void TForm1::PdoleMouseMove() {
    T1SKROL.Enabled = false;
    if (ViewY < MapHeight - ViewRows) {
        ScrollDir = 4;
        T1SKROL.Enabled = true;
    }
}

void TForm1::T1SKROLTimer() {
    if (StrategicShown()) return;
    ::DrawMiniMapFrame(ViewX, ViewY);
    switch (ScrollDir) {
        case 1:
            if (ViewX > 0) {
                ScrollMapView(ViewX, ViewY, -1, 0);
                --ViewX;
            }
            break;
        case 2:
            if (ViewX < MapWidth - ViewCols) {
                ScrollMapView(ViewX, ViewY, ViewCols, 0);
                ++ViewX;
            }
            break;
        case 3:
            if (ViewY > 0) {
                ScrollMapView(ViewX, ViewY, 0, -1);
                --ViewY;
            }
            break;
        case 4:
            if (ViewY < MapHeight - ViewRows) {
                ScrollMapView(ViewX, ViewY, 0, ViewCols);
                ++ViewY;
            }
            break;
        default: break;
    }
    ::DrawMiniMapFrame(ViewX, ViewY);
}

void TForm1::ScrollMapView(int vx, int vy, int dx, int dy) {
    const int kx = dy == 0 ? 1 : 0;  // a horizontal scroll: the new edge is a column
    const int ky = dx == 0 ? 1 : 0;
    const int sx = dx < 0 ? -1 : dx > 0 ? 1 : 0;
    const int sy = dy < 0 ? -1 : dy > 0 ? 1 : 0;
    const int span = (ViewCols - 1) * CellSize;
    ::Canvas& buffer = *ViewBuffer.Canvas();
    const int full = ViewCols * CellSize;

    // What stays visible moves one cell against the scroll.
    if (kx == 1) {
        const Rect from = sx > 0 ? Rect{CellSize, 0, CellSize + span, full} : Rect{0, 0, span, full};
        const Rect to = sx > 0 ? Rect{0, 0, span, full} : Rect{CellSize, 0, CellSize + span, full};
        CopyFromMapView(*EKR.Canvas, from, ViewBuffer, to);
    } else {
        const Rect from = sy > 0 ? Rect{0, CellSize, full, CellSize + span} : Rect{0, 0, full, span};
        const Rect to = sy > 0 ? Rect{0, 0, full, span} : Rect{0, CellSize, full, CellSize + span};
        CopyFromMapView(*EKR.Canvas, from, ViewBuffer, to);
    }

    // The shifted picture carries the old radar circle one cell off; the
    // circle drawn at the unit's new place removes it from what stayed...
    const bool circle = RadarShown != 0 && SelectedUnit != 0;
    auto drawCircle = [&] { PaintRadarCircle(buffer, SelectedUnit, vx + sx * kx, vy + sy * ky); };
    if (circle) drawCircle();

    for (int i = 0; i < ViewCols; ++i) {
        const int x = vx + dx + 1 + i * ky, y = vy + dy + 1 + i * kx;
        if (x < 1 || x > MapWidth || y < 1 || y > MapHeight) continue;
        const std::uint16_t w = Map[x][y];
        if (w < 59901) {
            ::DrawCell(w, x, y);
        } else if (IsValidId(w)) {
            if (Units[w].Visible == 1)
                ::DrawUnit(w);
            else
                ::DrawCell(Units[w].Background, x, y);
        } else {
            continue;
        }
        buffer.Draw((ScrollEdgeIndex(dx) + i * ky) * CellSize, (ScrollEdgeIndex(dy) + i * kx) * CellSize, CellBitmap);
    }
    // ...and drawn again it stands whole over the new edge too.
    if (circle) drawCircle();
    EKR.Canvas->Draw(0, 0, ViewBuffer);
}

void TForm1::SMPBoxMouseDown(int X, int Y) {
    const double zoom = StrategicShown() ? 2.0 : 1.0;
    const int s = MiniMapCell > 0 ? MiniMapCell : 1;
    const int cx = X / s, cy = Y / s;
    ::DrawMiniMapFrame(ViewX, ViewY);
    const int shown = static_cast<int>(RoundHalfEven(static_cast<long double>(zoom) * ViewCols));
    const int halfShown = static_cast<int>(RoundHalfEven(static_cast<long double>(zoom) * ViewCols * 0.5));
    ViewX = ClampView(cx - halfShown, MapWidth, shown);
    ViewY = ClampView(cy - halfShown, MapHeight, shown);
    if (!StrategicShown()) {
        ::DrawMapView();
    } else {
        if (MapWidth == 24) ViewX = 0;
        if (MapHeight == 24) ViewY = 0;
        ::DrawStrategicMap();
    }
    ::DrawMiniMapFrame(ViewX, ViewY);
}

void TForm1::FormMouseMove() { T1SKROL.Enabled = false; }
// Off the game's window the pointer rests on no strip: the view stays put
// until the pointer comes back onto one.
void TForm1::FormMouseLeave() { T1SKROL.Enabled = false; }
void TForm1::SMPBoxMouseMove() { T1SKROL.Enabled = false; }
void TForm1::Panel1MouseMove() { T1SKROL.Enabled = false; }
void TForm1::PBAVIONMouseMove() { T1SKROL.Enabled = false; }
void TForm1::LBinfoMouseMove() { T1SKROL.Enabled = false; }
void TForm1::btHQMouseMove() { T1SKROL.Enabled = false; }
