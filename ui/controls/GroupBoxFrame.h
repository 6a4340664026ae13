// The group box's geometry: where the title goes and the rounded frame whose
// top edge runs through the middle of the title, leaving a gap for it.
#pragma once

#include "ui/controls/Geometry.h"

namespace controls {

struct GroupBoxStyle {
    int borderSize;   // pen width w
    int cornerX;      // corner rounding cx
    int cornerY;      // corner rounding cy
    int textOffset;   // from the end of the top-left arc to the title
};

// Layout rectangle of the title as x, y, width, height.
struct TitleBox {
    int x, y, width, height;
};
TitleBox GroupBoxTitleBox(const IntRect& rc, const GroupBoxStyle& style);

struct FrameArc {
    int x, y, width, height;
    float start, sweep;  // GDI+ degrees, clockwise, y down
};

struct FrameLine {
    int x1, y1, x2, y2;  // end point excluded, as GDI draws lines
};

struct GroupBoxFrameShape {
    int top;              // y0: the frame's top edge
    FrameArc arcs[4];     // top left, top right, bottom left, bottom right
    FrameLine lines[5];   // left, top before the title, top after it, right, bottom
};

// titleWidth and titleHeight are those measured when the title was last drawn.
GroupBoxFrameShape GroupBoxFrame(const IntRect& rc, const GroupBoxStyle& style, int titleWidth, int titleHeight);

}  // namespace controls
