#pragma once
// A list of same-sized pictures (sprite cells) drawn by index.
#include <vector>

#include "platform/gfx/bitmap.h"

class Canvas;

class ImageList {
public:
    // A masked list leaves out the white (255, 255, 255) pixels of each
    // picture when drawing; an unmasked one copies every pixel.
    ImageList(int cellWidth = 16, int cellHeight = 16, bool masked = true);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Masked() const { return masked_; }
    int Count() const { return static_cast<int>(images_.size()); }

    // Re-configuring empties the list.
    void SetSize(int cellWidth, int cellHeight);
    void SetMasked(bool masked);
    void Clear() { images_.clear(); }

    // Appends the top-left cell of the picture (a smaller picture is padded
    // with white); returns the new index.
    int Add(const Bitmap& picture);

    // Draws picture `index` with its top-left at (x, y); an index outside
    // 0..Count-1 draws nothing.
    void Draw(Canvas& canvas, int x, int y, int index) const;
    void Draw(Canvas* canvas, int x, int y, int index) const {
        if (canvas) Draw(*canvas, x, y, index);
    }

    // A copy of picture `index` (an empty bitmap when out of range).
    Bitmap Picture(int index) const;

private:
    int width_;
    int height_;
    bool masked_;
    std::vector<Bitmap> images_;
};

// Cuts a sheet of cells separated by one-pixel lines into the list: the cell
// in column c and row r has its top-left at ((w + 1) * c, (h + 1) * r), w by
// h being the list's cell size. Cells are appended row by row, left to
// right. A cell that runs past the sheet is padded with white.
void AddSheetCells(ImageList& list, const Bitmap& sheet, int columns, int rows);
