// Completing arc and polyline records: end points from the angles, bulge arcs from the vertices.
#include "drawing/DxfRecords.h"

#include <cmath>
#include <limits>

#include "drawing/Polyline.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Bulges of at most this included angle (degrees) are straight segments.
constexpr double kStraightAngle = 0.001;

}  // namespace

void ComputeBulgeArcs(TCadData& e) {
  for (size_t j = 0, n = OutlineVertexCount(e); j < n; ++j) {
    TPolyline& v = e.Vertices[j];
    // The test reads Angle, not Bulge, so SetBulge must have filled the vertex first; one with
    // only Bulge set keeps Angle 0 and is passed over as straight.
    if (std::fabs(v.Angle) <= kStraightAngle || !HasSegmentAfter(e, j)) continue;
    const TPolyline& next = SegmentEnd(e, j);
    TPoint3D center;
    BulgeToArc({v.X, v.Y, 0}, {next.X, next.Y, 0}, v.Bulge, v.Radius, center);
    v.CenterX = center.x;
    v.CenterY = center.y;
  }
}

void SetBulge(TPolyline& vertex, double bulge) {
  vertex.Bulge = bulge;
  // The bulge is the tangent of a quarter of the included angle: 1 gives 4 * 45 = 180 degrees, a
  // half circle, and -1 gives -180, clockwise.
  vertex.Angle = 4 * std::atan(bulge) * 180 / kPi;
}

void CompleteArc(TCadData& e) {
  // From 350 to 10 degrees, the end becomes 370, a sweep of 20; equal angles stay equal.
  if (e.EndAngle < e.StartAngle) e.EndAngle += 360;
  const double start = e.StartAngle * kPi / 180;
  const double end = e.EndAngle * kPi / 180;
  e.X1 = e.CenterX + e.Radius * std::cos(start);
  e.Y1 = e.CenterY + e.Radius * std::sin(start);
  e.X2 = e.CenterX + e.Radius * std::cos(end);
  e.Y2 = e.CenterY + e.Radius * std::sin(end);
}

void CompletePolyline(TCadData& e, const TDxfReaderProfile& profile) {
  constexpr size_t kMostVertices = std::numeric_limits<int>::max();
  e.VertexCount = static_cast<int>(std::min(e.Vertices.size(), kMostVertices));
  if (!profile.ReadPolylineFlag) e.PolylineFlag = 0;
  if (profile.ReadBulges) {
    ComputeBulgeArcs(e);
  } else {
    // Rebuilding from X and Y also clears the angle, radius and centre.
    for (TPolyline& v : e.Vertices) v = TPolyline{v.X, v.Y};
  }
  // With n at 0, n - 1 would wrap around, so the end points are left unchanged.
  if (const size_t n = OutlineVertexCount(e); n > 0) {
    e.X1 = e.Vertices[0].X;
    e.Y1 = e.Vertices[0].Y;
    e.X2 = e.Vertices[n - 1].X;
    e.Y2 = e.Vertices[n - 1].Y;
  }
}
