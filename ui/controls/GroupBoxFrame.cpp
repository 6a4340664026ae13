// Group box geometry: the title gap starts 2 pixels before the title and ends
// 3 pixels after it; the frame's top edge passes through the title's middle.
#include "ui/controls/GroupBoxFrame.h"

namespace controls {

// The title starts where the top-left arc ends plus textOffset and may run to the box's right
// edge. GroupBoxFrame derives its gap from the same x, so the two must change together.
TitleBox GroupBoxTitleBox(const IntRect& rc, const GroupBoxStyle& style) {
    const int x = rc.left + style.cornerX + style.textOffset;
    return {x, rc.top, rc.right - x, rc.bottom - rc.top};
}

GroupBoxFrameShape GroupBoxFrame(const IntRect& rc, const GroupBoxStyle& s, int titleWidth, int titleHeight) {
    GroupBoxFrameShape f;
    const int cx = s.cornerX;
    const int cy = s.cornerY;
    const int w = s.borderSize;
    // titleHeight / 2 drops the odd half pixel: a title 15 high puts the edge 9 pixels below
    // rc.top.
    const int y0 = rc.top + titleHeight / 2 + 2;
    f.top = y0;
    f.arcs[0] = {rc.left, y0, 2 * cx, 2 * cy, 180.0f, 90.0f};
    f.arcs[1] = {rc.right - 2 * cx, y0, 2 * cx, 2 * cy, 270.0f, 90.0f};
    f.arcs[2] = {rc.left, rc.bottom - 2 * cy, 2 * cx, 2 * cy, 90.0f, 90.0f};
    f.arcs[3] = {rc.right - 2 * cx, rc.bottom - 2 * cy, 2 * cx - 1, 2 * cy - 1, 0.0f, 90.0f};

    // The pen is centred on its line, so the insets split its width. With w = 3 the left line sits
    // at left + 1 and the right one at right - 2, which keeps all three pixels inside rc.
    const int leftX = rc.left + w / 2;
    const int rightX = rc.right - (w + 1) / 2;
    const int topY = y0 + w / 2;
    const int bottomY = rc.bottom - (w + 1) / 2;
    f.lines[0] = {leftX, y0 + cy, leftX, rc.bottom - cy};
    f.lines[1] = {rc.left + cx, topY, rc.left + cx + s.textOffset - 2, topY};
    // With left 0, cx 5, textOffset 10 and a title 40 wide, the first piece runs from 5 to 13 and
    // this one starts at 58.
    f.lines[2] = {rc.left + cx + s.textOffset + titleWidth + 3, topY, rc.right - cx, topY};
    f.lines[3] = {rightX, y0 + cy, rightX, rc.bottom - cy};
    f.lines[4] = {rc.left + cx, bottomY, rc.right - cx, bottomY};
    return f;
}

}  // namespace controls
