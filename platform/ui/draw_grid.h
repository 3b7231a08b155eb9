#pragma once
// A grid of owner-drawn cells: fixed rows and columns stay in place while
// the rest scrolls; each cell gets its background first (the grid's colour,
// the fixed colour, or the highlight of the selected row) and then the
// owner's OnDrawCell, and the selected cell its focus rectangle last.
#include <functional>
#include <vector>

#include "platform/ui/control.h"

enum class GridScrollBars { None, Vertical, Horizontal, Both };

struct GridDrawState {
    bool Selected = false;
    bool Focused = false;
    bool Fixed = false;
};

class DrawGrid;

// The current row or column, read and assigned like a field
// (DG1.Row = 1; int r = DG1.Row;). Assigning selects through OnSelectCell.
class GridPosition {
public:
    GridPosition(DrawGrid& grid, bool row) : grid_(grid), row_(row) {}
    GridPosition(const GridPosition&) = delete;
    GridPosition& operator=(int value);
    GridPosition& operator=(const GridPosition& other) { return *this = other(); }
    int operator()() const;
    operator int() const { return (*this)(); }

private:
    DrawGrid& grid_;
    bool row_;
};

// Column widths or row heights by index (DG1.ColWidths[1] = 0); a width of
// 0 hides the column. Indexes outside the grid read 0 and ignore writes.
class GridSizes {
public:
    class Entry {
    public:
        Entry(GridSizes& sizes, int index) : sizes_(sizes), index_(index) {}
        Entry& operator=(int value) {
            sizes_.Set(index_, value);
            return *this;
        }
        Entry& operator=(const Entry& other) { return *this = static_cast<int>(other); }
        operator int() const { return sizes_(index_); }

    private:
        GridSizes& sizes_;
        int index_;
    };
    GridSizes(DrawGrid& grid, bool rows) : grid_(grid), rows_(rows) {}
    GridSizes(const GridSizes&) = delete;
    GridSizes& operator=(const GridSizes&) = delete;
    int operator()(int index) const;
    Entry operator[](int index) { return Entry(*this, index); }
    int operator[](int index) const { return (*this)(index); }
    void Set(int index, int value);

private:
    DrawGrid& grid_;
    bool rows_;
};

class DrawGrid : public WinControl {
public:
    DrawGrid(WinControl* parent, Bounds bounds);

    Property<int> ColCount{5};
    Property<int> RowCount{5};
    Property<int> FixedCols{1};
    Property<int> FixedRows{1};
    Property<int> DefaultColWidth{64};
    Property<int> DefaultRowHeight{24};
    Property<int> GridLineWidth{1};
    Property<::Color> FixedColor{Colors::Silver};
    bool RowSelect = false;
    GridScrollBars ScrollBars = GridScrollBars::Both;

    GridSizes ColWidths{*this, false};
    GridSizes RowHeights{*this, true};
    void SetColWidth(int col, int width);
    void SetRowHeight(int row, int height);

    GridPosition Row{*this, true};
    GridPosition Col{*this, false};
    // Selects a cell (through OnSelectCell) and scrolls it into view.
    void SetRow(int row);
    void SetCol(int col);
    int TopRow() const { return topRow_; }
    int LeftCol() const { return leftCol_; }
    void SetTopRow(int row);
    // The cell's rectangle in client coordinates (empty when not in view).
    Rect CellRect(int col, int row);

    std::function<void(int col, int row, const Rect& rect, GridDrawState state)> OnDrawCell;
    // May refuse the move by setting canSelect to false.
    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;

    bool CanFocus() const override { return true; }
    void PaintContents(::Canvas& canvas) override;
    void MouseDown(MouseButton button, int x, int y) override;
    void KeyDown(int& key, ShiftState shift) override;
    void MouseWheel(int amount) override;

private:
    friend class GridPosition;
    friend class GridSizes;
    int ColWidth(int col) const;
    int RowHeight(int row) const;
    int ColLeft(int col) const;
    int RowTop(int row) const;
    bool HasVertical() const;
    bool HasHorizontal() const;
    int ClientWidth() const;
    int ClientHeight() const;
    int VisibleRowsFrom(int top) const;
    int MaxTopRow() const;
    int MaxLeftCol() const;
    bool MoveTo(int col, int row);
    void ScrollIntoView();
    void Fit();
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int row_ = 1;
    int col_ = 1;
    int topRow_ = 1;
    int leftCol_ = 1;
};
