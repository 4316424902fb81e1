// The zoom of the drawing view (half the visible side of the panel's shorter side, in drawing units):
// fitted to a drawing's extents, and stepped by the mouse wheel.
#pragma once

#include "drawing/Dxf_class.h"

// The zoom stays within these bounds, far inside what a float projection can hold.
constexpr float kMinZoom = 1e-30f;
constexpr float kMaxZoom = 1e30f;

// 1.1 times the drawing's larger side, so that the drawing fills about 45 % of the view. A drawing
// without extents (nothing read, or a single point) keeps `current`.
float FittedZoom(const TDxf_Class& drawing, float current);

// The zoom after a wheel event of `steps` notches towards the drawing (in) or away from it:
// zoom (1 - 0.1 steps) or zoom (1 + 0.1 steps). Nine notches already take the zoom to a tenth; more in
// one event count as nine, so that the zoom never reaches zero or turns negative (a mirrored view).
float WheelZoom(float zoom, int steps, bool in);
