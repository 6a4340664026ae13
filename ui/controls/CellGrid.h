// The grid of mixer cells shared by the mixer box and the mixer matrix:
// cell sizes, the spread of left-over pixels, each cell's rectangle, the
// cell under a point (whole-cell for the box, with a dead band along the
// grid lines for the matrix) and the matrix's cross-hair bands.
#pragma once

#include <optional>

#include "ui/controls/Geometry.h"

namespace controls {

constexpr unsigned kMaxCellCount = 20;  // columns or rows
constexpr unsigned kCellSlots = kMaxCellCount * kMaxCellCount;

inline bool IsValidCellCount(unsigned n) { return n >= 1 && n <= kMaxCellCount; }

struct Cell {
    unsigned column;
    unsigned row;
    bool operator==(const Cell&) const = default;
};

// The word parameter of the mixers' notifications: column << 8 | row.
inline unsigned PackCell(const Cell& cell) { return (cell.column << 8) | cell.row; }

class CellGrid {
public:
    // displayScale: the window's, for the dead band along the grid lines.
    CellGrid(const IntRect& control, unsigned xcount, unsigned ycount, double displayScale = 1.0);

    unsigned CellWidth() const { return cellWidth_; }
    unsigned CellHeight() const { return cellHeight_; }
    // Too small for its counts: no cell has any size and nothing is drawn.
    bool IsEmpty() const { return cellWidth_ == 0 || cellHeight_ == 0; }

    // The drawn rectangle of a cell, with the left-over pixels spread over
    // the columns and rows. Only for a grid that is not empty.
    IntRect CellRect(unsigned column, unsigned row) const;

    // The cell under a point by whole cells; the strip left over at the right
    // and bottom belongs to no cell.
    std::optional<Cell> CellAt(int x, int y) const;

    // The cell under a point by exact cell sizes, nothing within 2 skin
    // pixels of a grid line.
    std::optional<Cell> CellAwayFromLines(int x, int y) const;

    // The translucent bands that mark the hovered row (from the hovered cell
    // to the right edge) and column (from the top edge down to the cell).
    struct CrossHair {
        std::optional<IntRect> rowBand;
        std::optional<IntRect> columnBand;
    };
    CrossHair CrossHairAt(int x, int y) const;

private:
    IntRect control_;
    unsigned xcount_;
    unsigned ycount_;
    unsigned cellWidth_;
    unsigned cellHeight_;
    float spreadX_ = 0.0f;
    float spreadY_ = 0.0f;
    float deadBand_ = 2.0f;
};

}  // namespace controls
