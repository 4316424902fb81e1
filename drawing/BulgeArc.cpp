// The arc of a polyline bulge: centre and signed radius from the two vertices and the bulge
// (the tangent of a quarter of the included angle).
#include <cmath>

#include "drawing/Dxf_class.h"

void BulgeToArc(TPoint3D Start, TPoint3D End, double Bulge, double& Radius, TPoint3D& Center) {
  const double dx = End.x - Start.x;
  const double dy = End.y - Start.y;
  const double chord = std::sqrt(dx * dx + dy * dy);
  const double midX = (Start.x + End.x) / 2;
  const double midY = (Start.y + End.y) / 2;
  if (chord == 0 || Bulge == 0) {
    // Without a chord or a bulge there is no arc; a centre would be a division by zero.
    Radius = 0;
    Center = {midX, midY, 0};
    return;
  }
  Radius = (chord / 2) / std::sin(4 * std::atan(-Bulge) / 2);
  const double square = Radius * Radius - chord * chord / 4;
  const double fromChord = square > 0 ? std::sqrt(square) : 0;
  // The centre lies left of the chord for counter-clockwise arcs under a half turn and for
  // clockwise arcs over one, right of it otherwise, on the chord for a half circle.
  double side = 0;
  if ((Bulge > 0 && Bulge < 1) || Bulge < -1) side = 1;
  if (Bulge > 1 || (Bulge < 0 && Bulge > -1)) side = -1;
  const double normalX = -dy / chord;
  const double normalY = dx / chord;
  Center = {midX + side * fromChord * normalX, midY + side * fromChord * normalY, 0};
}
