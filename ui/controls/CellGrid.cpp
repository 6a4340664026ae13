// Mixer grid arithmetic. The drawn cells use whole-pixel sizes with the
// remainder spread in single precision; the matrix's hit test uses exact
// (single-precision) cell sizes, which is why the two can disagree by a pixel
// near the right and bottom edges. The cross-hair keeps the fixed limits of
// the 10-column, 16-row matrix that the panel was designed around.
#include "ui/controls/CellGrid.h"

#include <cmath>

namespace controls {

namespace {
constexpr unsigned kCrossHairLastColumn = 9;
constexpr unsigned kCrossHairFirstRow = 1;
constexpr unsigned kCrossHairLastRow = 15;

unsigned Extent(int from, int to) { return to > from ? static_cast<unsigned>(to - from) : 0u; }
}  // namespace

CellGrid::CellGrid(const IntRect& control, unsigned xcount, unsigned ycount, double displayScale)
    : control_(control), xcount_(xcount), ycount_(ycount), deadBand_(static_cast<float>(2.0 * displayScale)) {
    const unsigned width = Extent(control.left, control.right);
    const unsigned height = Extent(control.top, control.bottom);
    cellWidth_ = xcount ? width / xcount : 0;
    cellHeight_ = ycount ? height / ycount : 0;
    if (!IsEmpty()) {
        spreadX_ = static_cast<float>(width % cellWidth_) / static_cast<float>(xcount);
        spreadY_ = static_cast<float>(height % cellHeight_) / static_cast<float>(ycount);
    }
}

IntRect CellGrid::CellRect(unsigned column, unsigned row) const {
    IntRect rc;
    rc.left = control_.left + static_cast<int>(cellWidth_ * column) +
              static_cast<int>(static_cast<float>(column) * spreadX_);
    rc.right = rc.left + static_cast<int>(cellWidth_);
    rc.top = control_.top + static_cast<int>(cellHeight_ * row) +
             static_cast<int>(static_cast<float>(row) * spreadY_);
    rc.bottom = rc.top + static_cast<int>(cellHeight_);
    return rc;
}

std::optional<Cell> CellGrid::CellAt(int x, int y) const {
    if (IsEmpty()) return std::nullopt;
    const int column = (x - control_.left) / static_cast<int>(cellWidth_);
    const int row = (y - control_.top) / static_cast<int>(cellHeight_);
    if (column < 0 || row < 0) return std::nullopt;
    if (static_cast<unsigned>(column) >= xcount_ || static_cast<unsigned>(row) >= ycount_) return std::nullopt;
    return Cell{static_cast<unsigned>(column), static_cast<unsigned>(row)};
}

std::optional<Cell> CellGrid::CellAwayFromLines(int x, int y) const {
    if (xcount_ == 0 || ycount_ == 0) return std::nullopt;
    const float cw = static_cast<float>(control_.Width()) / static_cast<float>(xcount_);
    const float ch = static_cast<float>(control_.Height()) / static_cast<float>(ycount_);
    if (!(cw > 0.0f) || !(ch > 0.0f)) return std::nullopt;
    const float px = static_cast<float>(x - control_.left);
    const float py = static_cast<float>(y - control_.top);
    const int column = static_cast<int>(px / cw);
    const int row = static_cast<int>(py / ch);
    const float dx = px - static_cast<float>(column) * cw;
    const float dy = py - static_cast<float>(row) * ch;
    if (std::fabs(dx) < deadBand_ || std::fabs(dx - cw) < deadBand_) return std::nullopt;
    if (std::fabs(dy) < deadBand_ || std::fabs(dy - ch) < deadBand_) return std::nullopt;
    if (column < 0 || row < 0) return std::nullopt;
    if (static_cast<unsigned>(column) >= xcount_ || static_cast<unsigned>(row) >= ycount_) return std::nullopt;
    return Cell{static_cast<unsigned>(column), static_cast<unsigned>(row)};
}

CellGrid::CrossHair CellGrid::CrossHairAt(int x, int y) const {
    CrossHair bands;
    if (IsEmpty()) return bands;
    // Unsigned on purpose: a point left of or above the grid gives a huge
    // column or row, which the limits below then reject.
    const unsigned c = static_cast<unsigned>(x - control_.left) / cellWidth_;
    const unsigned r = static_cast<unsigned>(y - control_.top) / cellHeight_;
    const int bandLeft = control_.left + static_cast<int>(cellWidth_ * c);
    const int bandTop = control_.top + static_cast<int>(cellHeight_ * r);
    if (c <= kCrossHairLastColumn)
        bands.rowBand = IntRect{bandLeft, bandTop, control_.right, bandTop + static_cast<int>(cellHeight_)};
    if (r >= kCrossHairFirstRow && r <= kCrossHairLastRow)
        bands.columnBand = IntRect{bandLeft, control_.top, bandLeft + static_cast<int>(cellWidth_), bandTop};
    return bands;
}

}  // namespace controls
