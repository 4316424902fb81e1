// The plain pass algorithm: a chain starts with the lowest unplaced record; each pass visits the
// records in index order and places those with an end point meeting the chain end; a pass that
// places nothing ends the chain.
#include "drawing/tests/PassChaining.h"

#include <cstring>

#include "drawing/Chaining.h"

std::vector<TCadData> PassChaining(std::vector<TCadData> entities) {
  std::vector<TCadData> records = entities;
  for (TCadData& r : records) r.Used = false;
  size_t placed = 0, lowest = 0;
  const auto place = [&](TCadData& r, bool forward) {
    r.Used = true;
    entities[placed] = r;
    if (!forward) ReverseEntity(entities[placed]);
    return &entities[placed++];
  };
  while (placed < records.size()) {
    while (records[lowest].Used) ++lowest;
    const TCadData* end = place(records[lowest], true);
    for (bool placedInPass = true; placedInPass;) {
      placedInPass = false;
      for (TCadData& r : records) {
        if (r.Used) continue;
        const bool forward = PointsMeet(r.X1, r.Y1, end->X2, end->Y2);
        if (!forward && !PointsMeet(r.X2, r.Y2, end->X2, end->Y2)) continue;
        end = place(r, forward);
        placedInPass = true;
      }
    }
  }
  return entities;
}

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameVertex(const TPolyline& a, const TPolyline& b) {
  return SameBits(a.X, b.X) && SameBits(a.Y, b.Y) && SameBits(a.CenterX, b.CenterX) &&
         SameBits(a.CenterY, b.CenterY) && SameBits(a.Angle, b.Angle) && SameBits(a.Bulge, b.Bulge) &&
         SameBits(a.Radius, b.Radius);
}

}  // namespace

bool SameRecord(const TCadData& a, const TCadData& b) {
  if (a.Kind != b.Kind || a.VertexCount != b.VertexCount || a.PolylineFlag != b.PolylineFlag ||
      a.Used != b.Used || a.Vertices.size() != b.Vertices.size())
    return false;
  for (const auto field : {&TCadData::X1, &TCadData::Y1, &TCadData::X2, &TCadData::Y2, &TCadData::CenterX,
                           &TCadData::CenterY, &TCadData::Radius, &TCadData::StartAngle, &TCadData::EndAngle})
    if (!SameBits(a.*field, b.*field)) return false;
  for (size_t i = 0; i < a.Vertices.size(); ++i)
    if (!SameVertex(a.Vertices[i], b.Vertices[i])) return false;
  return true;
}
