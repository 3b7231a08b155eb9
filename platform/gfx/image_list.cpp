/*
 * Keeps equal-sized cells as separate bitmaps and draws them by index. Add fits each picture to
 * the cell size and stores the transparency setting inside the cell itself, so Draw only has to
 * hand the cell to the canvas. Size and masking must therefore be chosen before pictures are
 * added.
 */
#include "platform/gfx/image_list.h"

#include <algorithm>

#include "platform/gfx/canvas.h"

ImageList::ImageList(int cellWidth, int cellHeight, bool masked)
    : width_(std::max(cellWidth, 0)), height_(std::max(cellHeight, 0)), masked_(masked) {}

void ImageList::SetSize(int cellWidth, int cellHeight) {
    images_.clear();
    width_ = std::max(cellWidth, 0);
    height_ = std::max(cellHeight, 0);
}

void ImageList::SetMasked(bool masked) {
    // The stored cells carry the old setting in their own Transparent flag, so they are dropped
    // rather than left mixed with new ones.
    images_.clear();
    masked_ = masked;
}

int ImageList::Add(const Bitmap& picture) {
    Bitmap cell(width_, height_);  // white: transparent in a masked list
    const int w = std::min(width_, picture.Width());
    const int h = std::min(height_, picture.Height());
    for (int y = 0; y < h; ++y) std::copy_n(picture.Row(y), w, cell.Row(y));
    // Each picture is its own mask: white is left out when drawing.
    cell.Transparent = masked_;
    cell.TransparentMode = TransparentMode::Fixed;
    cell.TransparentColor = Colors::White;
    images_.push_back(std::move(cell));
    return Count() - 1;
}

void ImageList::Draw(Canvas& canvas, int x, int y, int index) const {
    if (index < 0 || index >= Count()) return;
    canvas.Draw(x, y, images_[static_cast<std::size_t>(index)]);
}

Bitmap ImageList::Picture(int index) const {
    if (index < 0 || index >= Count()) return Bitmap();
    Bitmap copy = images_[static_cast<std::size_t>(index)];
    // The copy is made opaque, so its white pixels are drawn too; the stored cell keeps its flag.
    copy.Transparent = false;
    return copy;
}

void AddSheetCells(ImageList& list, const Bitmap& sheet, int columns, int rows) {
    const int w = list.Width(), h = list.Height();
    Bitmap cell(w, h);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // One bitmap serves for all the cells, so it is wiped first; otherwise a cell cut off
            // by the sheet's edge would show pixels of the one before.
            cell.Fill(Colors::White);
            // The extra 1 steps over the separating line: with 16 x 16 cells, column 2 of row 1
            // starts at (34, 17).
            const int left = (w + 1) * c, top = (h + 1) * r;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (left + x < sheet.Width() && top + y < sheet.Height())
                        cell.Row(y)[x] = sheet.Row(top + y)[left + x];
            list.Add(cell);
        }
}
