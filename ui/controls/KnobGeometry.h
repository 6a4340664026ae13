// Knob arithmetic shared by painting and event handling of both knobs: the
// face's centre, the level under the pointer, the pointer's angle and end
// point, and the value arcs. No drawing here.
#pragma once

#include "ui/controls/Geometry.h"

namespace controls {

// How a knob maps its range onto angles (degrees, counter-clockwise from
// the positive x axis, y up): level 0 sits at startAngle and the top of the
// range sweep degrees further clockwise.
struct KnobScale {
    float startAngle;
    float sweep;
    unsigned max;
    float pointerNudgeX;  // added to the pointer end's x before truncation
};

// The 0-100 knob: 235 degrees (lower left) clockwise to -55 (lower right).
KnobScale VolumeKnobScale();
// The knob with a free maximum: 250 degrees clockwise to -70.
KnobScale WideKnobScale(unsigned max);

struct KnobFace {
    int half;    // half the control's width; the face is taken as square
    int cx;
    int cy;
    int length;  // pointer length
};
// displayScale: the window's; the pointer stops short of the edge by 3 skin pixels.
KnobFace KnobFaceOf(const IntRect& rc, double displayScale = 1.0);

// Angle of the point (x, y) around the face's centre, -90..270 degrees.
double PointerAngle(const IntRect& rc, int x, int y);

// The level the knob takes for a press or drag at (x, y), 0..scale.max.
unsigned LevelAtPoint(const IntRect& rc, int x, int y, const KnobScale& scale);

// The pointer's angle in degrees for a level; a knob with max 0 rests at its start.
float LevelAngle(unsigned level, const KnobScale& scale);

// Where the pointer line ends for a level.
IntPoint PointerEnd(const IntRect& rc, unsigned level, const KnobScale& scale, double displayScale = 1.0);

// The two arcs around the wide knob, in GDI+ terms (rectangle x, y, width,
// height; angles clockwise from the positive x axis, y down).
struct KnobArcs {
    int x, y, width, height;
    float valueStart, valueSweep;
    float restStart, restSweep;
};
KnobArcs ValueArcs(const IntRect& rc, unsigned level, const KnobScale& scale, double displayScale = 1.0);

// The pointer's pen width for a pointer size: 0 and up, and no wider than
// the knob, which such a pen already covers whole.
int PointerPenWidth(int pointerSize, const IntRect& rc);

}  // namespace controls
