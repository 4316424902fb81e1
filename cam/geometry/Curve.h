// Straight pieces and circular arcs as the tool-path geometry computes with them: ends, centre,
// radius and angles in radians, and the measures it needs (points along a curve, tangents,
// distance to a point, bounds, enclosed area).
#pragma once

#include <cmath>
#include <vector>

#include "drawing/CutPath.h"

namespace cam {

inline constexpr double kPi = 3.141592653589793;

// Points closer than this are one point; a curve shorter than this is no curve. Far below what a
// machine program writes (0.0001), far above the rounding of coordinates in the 100,000s.
inline constexpr double kSamePoint = 1e-7;

inline TCutPoint operator+(TCutPoint a, TCutPoint b) { return {a.X + b.X, a.Y + b.Y}; }
inline TCutPoint operator-(TCutPoint a, TCutPoint b) { return {a.X - b.X, a.Y - b.Y}; }
inline TCutPoint operator*(double s, TCutPoint a) { return {s * a.X, s * a.Y}; }
inline double Dot(TCutPoint a, TCutPoint b) { return a.X * b.X + a.Y * b.Y; }
inline double Cross(TCutPoint a, TCutPoint b) { return a.X * b.Y - a.Y * b.X; }
inline double Norm(TCutPoint a) { return std::hypot(a.X, a.Y); }
inline double Distance(TCutPoint a, TCutPoint b) { return Norm(a - b); }
inline TCutPoint LeftOf(TCutPoint v) { return {-v.Y, v.X}; }
inline TCutPoint Heading(double angle) { return {std::cos(angle), std::sin(angle)}; }
inline double AngleOf(TCutPoint v) { return std::atan2(v.Y, v.X); }

struct TBox {
  double MinX, MinY, MaxX, MaxY;
};

inline TBox Widened(TBox b, double by) { return {b.MinX - by, b.MinY - by, b.MaxX + by, b.MaxY + by}; }

// A straight piece from A to B, or an arc about Center from A (at StartAngle) to B, turning by
// Sweep radians (positive counter-clockwise, at most a full turn, when A and B coincide). A and B
// are kept as given, so that curves which meet share their end points bit for bit.
struct TCurve {
  TCutPoint A, B;
  bool IsArc = false;
  TCutPoint Center;
  double Radius = 0, StartAngle = 0, Sweep = 0;
};

TCurve LineCurve(TCutPoint a, TCutPoint b);
// The curve run the other way: a line's ends exchanged, an arc about the same centre turned back.
TCurve Reversed(const TCurve& c);
TCurve ArcCurve(TCutPoint center, double radius, double startAngle, double sweep);
TCurve CurveOf(const TCutSegment& s);
TCutSegment SegmentOf(const TCurve& c);
bool IsFullCircle(const TCurve& c);

double CurveLength(const TCurve& c);
// The point at t, from 0 (A) to 1 (B): evenly along a line, by angle along an arc.
TCutPoint PointAt(const TCurve& c, double t);
// The unit direction of travel at t.
TCutPoint TangentAt(const TCurve& c, double t);
// The t of the point of the curve's line or circle nearest p; for an arc, by the angle from A in
// the direction of travel, below 0 when p lies nearer behind A than beyond B. Not clamped.
double ParameterOf(const TCurve& c, TCutPoint p);
// The part from t0 to t1 (t0 < t1), its ends computed.
TCurve PartOf(const TCurve& c, double t0, double t1);
double DistanceTo(const TCurve& c, TCutPoint p);
TBox BoundsOf(const TCurve& c);
// Of a closed loop of curves, each starting where the one before ends: positive when it runs
// counter-clockwise.
double EnclosedArea(const std::vector<TCurve>& loop);

// How often c crosses the ray from p toward +x. An end exactly at p's height counts as above it, so
// that a ray through the joint of two curves counts it once: the parity over a closed loop says
// whether p lies inside.
int RayCrossings(const TCurve& c, TCutPoint p);

// Makes an arc agree with its end points, which chained drawings join a little apart: ends on its
// circle keep its centre and the sweep follows them; otherwise it keeps its sweep and the centre
// moves with the chord. A full circle keeps its centre.
void FitToEnds(TCurve& c);
// Moves the start of c to p, keeping its end: a line keeps its end point, an arc its end point
// (FitToEnds), a full circle its centre.
void StartAt(TCurve& c, TCutPoint p);
// Makes each curve of a closed loop start exactly where the one before it ends.
void ConnectLoop(std::vector<TCurve>& loop);

}  // namespace cam
