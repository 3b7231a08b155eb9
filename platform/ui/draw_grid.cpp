/*
 * Keeps the layout, selection and scrolling of a grid and paints its cells, leaving their content
 * to OnDrawCell. Fixed rows and columns stay in place while the others show from topRow_ and
 * leftCol_ on; painting and hit testing both take cell positions from CellRect(). Changed counts
 * or default sizes go through Fit(), which brings selection and scroll position back into range.
 * Keys, clicks and assignments move the selection through MoveTo(), where the owner may refuse.
 * GridPosition and GridSizes merely pass reads and writes on to the grid, for rows or for columns.
 */
#include "platform/ui/draw_grid.h"

#include <algorithm>

#include "platform/ui/components.h"

// Rows and columns scroll alike: the fixed lines stay, the others show from
// the first scrolled line on. SizeOf gives a line's height or width.
namespace {

// Where a line starts in the view, or -1 while it is scrolled out of it.
template <typename SizeOf>
int LineStart(int line, int fixed, int count, int first, int gridLine, SizeOf sizeOf) {
    if (line < 0 || line >= count || (line >= fixed && line < first)) return -1;
    int at = 0;
    for (int k = 0; k < line; ++k)
        if (k < fixed || k >= first) at += sizeOf(k) + gridLine;
    return at;
}

// The highest first scrolled line that still fills a view of room pixels.
template <typename SizeOf>
int LastFirstLine(int room, int fixed, int count, int gridLine, SizeOf sizeOf) {
    for (int k = 0; k < fixed; ++k) room -= sizeOf(k) + gridLine;
    int first = count - 1;
    int used = 0;
    while (first >= fixed) {
        used += sizeOf(first) + gridLine;
        if (used > room) {
            ++first;
            break;
        }
        --first;
    }
    // If everything fits, the loop ends at fixed - 1; if not even the last line fits, at count.
    // The clamp mends both, and its upper bound is kept from falling below fixed.
    return std::clamp(first, fixed, std::max(fixed, count - 1));
}

}  // namespace

DrawGrid::DrawGrid(WinControl* parent, Bounds bounds) : WinControl(parent, bounds) {
    Color.SetQuietly(Colors::White);
    // A quiet change does not clear this flag, so it is done by hand; otherwise the parent's next
    // colour change would replace the white.
    ParentColor = false;
    auto layout = [this] { Fit(); };
    ColCount.OnChange(layout);
    RowCount.OnChange(layout);
    FixedCols.OnChange(layout);
    FixedRows.OnChange(layout);
    DefaultColWidth.OnChange([this] {
        // Emptying the list drops widths set for single columns, so that the resize in Fit() fills
        // all of them with the new default.
        colWidths_.clear();
        Fit();
    });
    DefaultRowHeight.OnChange([this] {
        rowHeights_.clear();
        Fit();
    });
    GridLineWidth.OnChange([this] { Invalidate(); });
    FixedColor.OnChange([this] { Invalidate(); });
    Fit();
}

void DrawGrid::Fit() {
    // resize() gives the default to added columns and leaves existing widths alone. Both lists
    // must be up to date before MaxTopRow() and MaxLeftCol() below read them.
    colWidths_.resize(static_cast<std::size_t>(std::max(0, static_cast<int>(ColCount))), DefaultColWidth);
    rowHeights_.resize(static_cast<std::size_t>(std::max(0, static_cast<int>(RowCount))), DefaultRowHeight);
    // The first selectable row, but no further than the last row: with one row that is also fixed,
    // this is 0. row_ may therefore name a fixed row, or no row in an empty grid, which is why the
    // focus rectangle checks it.
    int firstRow = std::min<int>(FixedRows, std::max(0, RowCount - 1));
    int firstCol = std::min<int>(FixedCols, std::max(0, ColCount - 1));
    row_ = std::clamp(row_, firstRow, std::max(firstRow, RowCount - 1));
    col_ = std::clamp(col_, firstCol, std::max(firstCol, ColCount - 1));
    topRow_ = std::clamp(topRow_, static_cast<int>(FixedRows), std::max<int>(FixedRows, MaxTopRow()));
    leftCol_ = std::clamp(leftCol_, static_cast<int>(FixedCols), std::max<int>(FixedCols, MaxLeftCol()));
    Invalidate();
}

// Assigning is a request: it ends in MoveTo(), which clamps the value and may be refused, so
// reading it back can give something else.
GridPosition& GridPosition::operator=(int value) {
    if (row_)
        grid_.SetRow(value);
    else
        grid_.SetCol(value);
    return *this;
}

int GridPosition::operator()() const { return row_ ? grid_.row_ : grid_.col_; }

int GridSizes::operator()(int index) const { return rows_ ? grid_.RowHeight(index) : grid_.ColWidth(index); }

void GridSizes::Set(int index, int value) {
    if (rows_)
        grid_.SetRowHeight(index, value);
    else
        grid_.SetColWidth(index, value);
}

int DrawGrid::ColWidth(int col) const {
    return col >= 0 && col < static_cast<int>(colWidths_.size()) ? colWidths_[static_cast<std::size_t>(col)] : 0;
}

void DrawGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= static_cast<int>(colWidths_.size())) return;
    // A width of 0 hides the column: its cells have empty rectangles and are neither drawn nor
    // hit, though the grid line still takes room.
    colWidths_[static_cast<std::size_t>(col)] = std::max(0, width);
    Invalidate();
}

int DrawGrid::RowHeight(int row) const {
    return row >= 0 && row < static_cast<int>(rowHeights_.size()) ? rowHeights_[static_cast<std::size_t>(row)] : 0;
}

void DrawGrid::SetRowHeight(int row, int height) {
    if (row < 0 || row >= static_cast<int>(rowHeights_.size())) return;
    rowHeights_[static_cast<std::size_t>(row)] = std::max(0, height);
    Invalidate();
}

int DrawGrid::ClientWidth() const { return Width - (HasVertical() ? ScrollBar::Thickness : 0); }
int DrawGrid::ClientHeight() const { return Height - (HasHorizontal() ? ScrollBar::Thickness : 0); }

// Compared with the full Height, not ClientHeight(). That one asks HasHorizontal(), and if both
// tests used the client size they would call each other without end.
bool DrawGrid::HasVertical() const {
    if (ScrollBars != GridScrollBars::Vertical && ScrollBars != GridScrollBars::Both) return false;
    int total = 0;
    for (int r = 0; r < RowCount; ++r) total += RowHeight(r) + GridLineWidth;
    return total > Height;
}

bool DrawGrid::HasHorizontal() const {
    if (ScrollBars != GridScrollBars::Horizontal && ScrollBars != GridScrollBars::Both) return false;
    int total = 0;
    for (int c = 0; c < ColCount; ++c) total += ColWidth(c) + GridLineWidth;
    return total > Width;
}

// Counts rows that fit completely below the fixed ones; one cut off by the lower edge does not
// count. The result is at least 1, so paging still moves when a single row is taller than the
// view.
int DrawGrid::VisibleRowsFrom(int top) const {
    int y = 0;
    for (int r = 0; r < FixedRows; ++r) y += RowHeight(r) + GridLineWidth;
    int n = 0;
    for (int r = top; r < RowCount; ++r) {
        y += RowHeight(r) + GridLineWidth;
        if (y > ClientHeight()) break;
        ++n;
    }
    return std::max(1, n);
}

int DrawGrid::MaxTopRow() const {
    return LastFirstLine(ClientHeight(), FixedRows, RowCount, GridLineWidth, [this](int r) { return RowHeight(r); });
}

int DrawGrid::MaxLeftCol() const {
    return LastFirstLine(ClientWidth(), FixedCols, ColCount, GridLineWidth, [this](int c) { return ColWidth(c); });
}

int DrawGrid::ColLeft(int col) const {
    return LineStart(col, FixedCols, ColCount, leftCol_, GridLineWidth, [this](int c) { return ColWidth(c); });
}

int DrawGrid::RowTop(int row) const {
    return LineStart(row, FixedRows, RowCount, topRow_, GridLineWidth, [this](int r) { return RowHeight(r); });
}

// Empty for a cell that is scrolled out or starts beyond the view. A cell cut off by the edge
// keeps its full size, so whoever draws it must intersect with the view.
Rect DrawGrid::CellRect(int col, int row) {
    int x = ColLeft(col);
    int y = RowTop(row);
    if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return {};
    return RectOf(x, y, ColWidth(col), RowHeight(row));
}

void DrawGrid::PaintContents(::Canvas& canvas) {
    Rect view{0, 0, ClientWidth(), ClientHeight()};
    canvas.Font = Font.Get();
    bool focused = Focused();
    auto drawCell = [&](int col, int row) {
        Rect r = CellRect(col, row);
        if (r.IsEmpty()) return;
        bool fixed = row < FixedRows || col < FixedCols;
        bool selected = !fixed && row == row_ && (RowSelect || col == col_);
        ::Color back = fixed ? FixedColor() : selected ? Colors::Navy : Color();
        FillWithColor(canvas, r.Intersect(view), back);
        // Font and brush are set again for each cell, since the owner's handler may have changed
        // them for the one before and FillWithColor() puts the old brush back.
        canvas.Font = Font.Get();
        if (selected) canvas.Font.Color = Colors::White;
        canvas.Brush.Color = back;
        canvas.Brush.Style = BrushStyle::Solid;
        // The owner's drawing is kept to the grid, not to the cell: what
        // runs past a cell stays until the next cell's fill covers it.
        Rect savedClip = canvas.ClipRect();
        canvas.SetClipRect(savedClip.Intersect(view));
        if (OnDrawCell) OnDrawCell(col, row, r, GridDrawState{selected, selected && focused, fixed});
        canvas.SetClipRect(savedClip);
    };
    std::vector<int> rows, cols;
    for (int r = 0; r < RowCount; ++r) {
        int y = RowTop(r);
        // Scrolled-out rows come before visible ones, so they are passed over; the first row
        // starting below the view ends the search, as later ones start lower still.
        if (y < 0) continue;
        if (y >= ClientHeight()) break;
        rows.push_back(r);
    }
    for (int c = 0; c < ColCount; ++c) {
        int x = ColLeft(c);
        if (x < 0) continue;
        if (x >= ClientWidth()) break;
        cols.push_back(c);
    }
    for (int r : rows)
        for (int c : cols) drawCell(c, r);
    // The focus rectangle goes over the owner's drawing.
    if (focused && row_ >= FixedRows && row_ < RowCount) {
        Rect fr;
        if (RowSelect) {
            // In row mode the frame runs from the first scrolled column to the last one in view
            // and leaves the fixed columns out. For a row out of view the rectangles are empty and
            // no frame is drawn.
            Rect first = CellRect(std::max<int>(FixedCols, leftCol_), row_);
            Rect last = first;
            for (int c = leftCol_; c < ColCount; ++c) {
                Rect r = CellRect(c, row_);
                if (!r.IsEmpty()) last = r;
            }
            fr = {first.Left, first.Top, last.Right, last.Bottom};
        } else {
            fr = CellRect(col_, row_);
        }
        if (!fr.IsEmpty()) canvas.DrawFocusRect(fr.Intersect(view));
    }
    // The bar counts from 0 while topRow_ counts from FixedRows: with one fixed row, topRow_ 4 is
    // position 3. MouseDown() adds the difference back.
    if (HasVertical())
        ScrollBar::Draw(canvas, {ClientWidth(), 0, Width, ClientHeight()}, topRow_ - FixedRows,
                        MaxTopRow() - FixedRows, VisibleRowsFrom(topRow_));
    if (HasHorizontal())
        FillWithColor(canvas, {0, ClientHeight(), Width, Height}, RGB(224, 224, 224));
}

// True when the selection moved. Staying on the same cell returns false without asking the owner.
bool DrawGrid::MoveTo(int col, int row) {
    col = std::clamp(col, std::min<int>(FixedCols, ColCount - 1), ColCount - 1);
    row = std::clamp(row, std::min<int>(FixedRows, RowCount - 1), RowCount - 1);
    if (col == col_ && row == row_) return false;
    bool can = true;
    // Asked before anything changes and with the clamped target, so a refusal needs no undoing.
    // Without a handler the move is allowed.
    if (OnSelectCell) OnSelectCell(col, row, can);
    if (!can) return false;
    col_ = col;
    row_ = row;
    ScrollIntoView();
    Invalidate();
    return true;
}

void DrawGrid::SetRow(int row) { MoveTo(col_, row); }
void DrawGrid::SetCol(int col) { MoveTo(col, row_); }

// Scrolls without touching the selection, which may leave the view.
void DrawGrid::SetTopRow(int row) {
    int top = std::clamp(row, static_cast<int>(FixedRows), std::max<int>(FixedRows, MaxTopRow()));
    if (top == topRow_) return;
    topRow_ = top;
    Invalidate();
}

void DrawGrid::ScrollIntoView() {
    if (row_ >= FixedRows) {
        // A row above the view becomes the top one. For a row below it, the loop advances line by
        // line, because heights may differ and the number of visible rows with them: with five
        // rows in view from 1, selecting row 8 stops at topRow_ 4.
        if (row_ < topRow_) topRow_ = row_;
        while (row_ >= topRow_ + VisibleRowsFrom(topRow_) && topRow_ < MaxTopRow()) ++topRow_;
    }
    if (col_ >= FixedCols && col_ < leftCol_) leftCol_ = col_;
}

void DrawGrid::MouseDown(MouseButton button, int x, int y) {
    if (HasVertical() && x >= ClientWidth() && y < ClientHeight()) {
        int pos = ScrollBar::Click({ClientWidth(), 0, Width, ClientHeight()}, y, topRow_ - FixedRows,
                                   MaxTopRow() - FixedRows, VisibleRowsFrom(topRow_));
        SetTopRow(pos + FixedRows);
    } else if (button == MouseButton::Left) {
        for (int r = 0; r < RowCount; ++r)
            for (int c = 0; c < ColCount; ++c) {
                Rect cell = CellRect(c, r);
                if (cell.IsEmpty() || !cell.Contains(x, y)) continue;
                // A click on a fixed column selects the row in row mode and keeps the column;
                // fixed rows do not select.
                if (r >= FixedRows && c >= FixedCols) MoveTo(c, r);
                else if (r >= FixedRows && RowSelect) MoveTo(col_, r);
                // Called after the move, so the owner's OnMouseDown already sees the new
                // selection.
                Control::MouseDown(button, x, y);
                return;
            }
    }
    // Clicks on the scroll bar, beside the cells or with another button still reach the owner's
    // handler.
    Control::MouseDown(button, x, y);
}

void DrawGrid::KeyDown(int& key, ShiftState) {
    // Steps may overshoot, as MoveTo() clamps them: PageUp from row 2 with a page of 5 asks for -3
    // and lands on the first row that is not fixed.
    int page = VisibleRowsFrom(topRow_);
    switch (key) {
        case Key::Up: MoveTo(col_, row_ - 1); break;
        case Key::Down: MoveTo(col_, row_ + 1); break;
        case Key::Left:
            if (!RowSelect) MoveTo(col_ - 1, row_);
            break;
        case Key::Right:
            if (!RowSelect) MoveTo(col_ + 1, row_);
            break;
        case Key::PageUp: MoveTo(col_, row_ - page); break;
        case Key::PageDown: MoveTo(col_, row_ + page); break;
        case Key::Home: MoveTo(col_, FixedRows); break;
        case Key::End: MoveTo(col_, RowCount - 1); break;
        default: break;
    }
}

// A positive amount scrolls towards the top, one row per unit.
void DrawGrid::MouseWheel(int amount) { SetTopRow(topRow_ - amount); }
