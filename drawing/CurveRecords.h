// Curves as records: the polyline of an ellipse's or a spline's fitted lines and arcs, and the
// ellipses that a map which does not keep shapes (a block inserted with unequal x and y scales)
// makes of ellipses, circles, arcs and bulges.
#pragma once

#include <string_view>
#include <vector>

#include "drawing/BlockInsert.h"
#include "drawing/CurveFit.h"

// A polyline record of fitted vertices (X, Y and Bulge), closed when the last vertex lies on the
// first (that vertex is then left out, the closing segment taking its place). False for fewer
// than two vertices: a degenerate curve.
bool FittedRecord(std::vector<TPolyline> vertices, const TDxfReaderProfile& profile, TCadData& record);

// The curve center + a cos t + b sin t, for t from `from` to `to`, as an ellipse about its own
// axes. `reversed` tells that the ellipse's parameter runs the other way along the curve, from
// the point at `to` to the point at `from`.
TEllipse EllipseOfConjugate(TCurvePoint center, TCurvePoint a, TCurvePoint b, double from, double to,
                            bool& reversed);

// A curve carried by `map`.
TEllipse MappedEllipse(const TEllipse& ellipse, const TAffine& map);
TSpline MappedSpline(const TSpline& spline, const TAffine& map);

// The record of a curve into `out`; a degenerate curve is counted as a `kind` left out.
void RecordEllipse(const TEllipse& ellipse, const TDxfReaderProfile& profile, std::string_view kind,
                   TRecordOut& out);
void RecordSpline(const TSpline& spline, const TDxfReaderProfile& profile, TRecordOut& out);
