// Quadrel: plane and space geometry for client programs (C++17 or later); include this header and
// link -lQuadrel. Pure functions without state; where a result has no value (collinear points,
// zero-length vectors, impossible radii, a zero divisor) the outputs concerned are quiet NaNs.
#pragma once

// Relative to this header, so that clients need only the folder of Quadrel.h on their include path.
#include <cstdint>

#include "../platform/vcl/AnsiString.h"

#define QUADREL_API __attribute__((visibility("default")))

struct MyPoint {
  double x;
  double y;
  double z;
};

// The infinite line through start and end.
struct MyLine {
  MyPoint start;
  MyPoint end;
};

// Point transforms. The in-place ones read x, y, z first and then overwrite x, y, z in that order;
// angles are degrees. RotationX/Y/Z snap every output to multiples of 0.0001, RotationV to 0.001.
QUADREL_API void Translation(double& x, double& y, double& z, double dx, double dy, double dz);
QUADREL_API void Scaling(double& x, double& y, double& z, double factor);
QUADREL_API void RotationX(double& x, double& y, double& z, double angle);
// Turns +X toward +Z: x' = x c - z s.
QUADREL_API void RotationY(double& x, double& y, double& z, double angle);
QUADREL_API void RotationZ(double& x, double& y, double& z, double angle);
// The axis is used as given, not normalised: only a unit axis gives a pure rotation.
QUADREL_API void RotationV(double& x, double& y, double& z, double ax, double ay, double az, double angle);
// Counter-clockwise about (cx, cy); no snapping. The outputs may be the caller's px, py variables.
QUADREL_API void CenterRotateXY(double px, double py, double cx, double cy, double& outX, double& outY,
                                double angle);

// Distances and triangles (XY plane where z is accepted but not used; angles in degrees).
QUADREL_API double Calc2PiontLen(double x1, double y1, double z1, double x2, double y2, double z2);
QUADREL_API double pointToLine(MyPoint lineStart, MyPoint lineEnd, MyPoint point);
QUADREL_API double Sine(double side, double radius);
QUADREL_API double Cosines(double sideA, double sideB, double angle);
QUADREL_API double SideLenCalcAngle(double sideA, double sideB, double sideC);

// Vectors.
QUADREL_API void CalcVector(double x1, double y1, double z1, double x2, double y2, double z2, double& outX,
                            double& outY, double& outZ);
QUADREL_API double VectorDot(double ax, double ay, double az, double bx, double by, double bz);
QUADREL_API void VectorCross(double ax, double ay, double az, double bx, double by, double bz, double& outX,
                             double& outY, double& outZ);
QUADREL_API double VectorAngle(double ax, double ay, double az, double bx, double by, double bz);
QUADREL_API double VectorRotateAngle(double ax, double ay, double az, double bx, double by, double bz);

// Lines and circles in the XY plane.
QUADREL_API void ClacDualistic(double a1, double b1, double c1, double a2, double b2, double c2, double& x,
                               double& y);
// 0: crossing written; 1: same line; 2: parallel. crossing.z is left as it was.
QUADREL_API int CalCrossPoint(MyLine line1, MyLine line2, MyPoint& crossing);
// The intersection with the larger x first.
QUADREL_API void CalcLineArcInter(double cx, double cy, double radius, double x1, double y1, double x2,
                                  double y2, double& ix1, double& iy1, double& ix2, double& iy2);

// Circle construction in the XY plane.
// The centre has whole-number coordinates (the coefficients are truncated to integers).
QUADREL_API void CalaCenter3P(double x1, double y1, double x2, double y2, double x3, double y3,
                              double& radius, double& centerX, double& centerY);
QUADREL_API void CalaCenter2PR(double x1, double y1, double x2, double y2, double radius, double& center1X,
                               double& center1Y, double& center2X, double& center2Y);
// which 1: the centre with the larger y (the larger x for a chord parallel to Y); else the other.
QUADREL_API void PPRCalcCenter(double x1, double y1, double x2, double y2, double radius, int which,
                               double& centerX, double& centerY);
// radius is signed: negative for a positive (counter-clockwise) bulge. center.z is 0.
QUADREL_API void LwpolylineToArc(MyPoint startVertex, MyPoint endVertex, double bulge, double& radius,
                                 MyPoint& center);

// Number encodings.
// width base-2 digits of value, most significant first; 0 or less gives width zeros.
QUADREL_API AnsiString DecToBin(std::int32_t value, int width);
QUADREL_API float DWordToFloat(std::uint32_t bits);
QUADREL_API std::uint32_t FloatToDWord(float number);
