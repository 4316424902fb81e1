// Block inserts: the map of each MINSERT copy, the expansion of a block's items through it (nested
// inserts by recursion, guarded against cycles, depth and size), and records carried by a map.
#include "drawing/BlockInsert.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kPi = 3.141592653589793;

std::string Key(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

// Cosine and sine of an angle in degrees, exact at the quarter turns that drawings mostly use.
void CosSin(double degrees, double& cosine, double& sine) {
  const double quarters = degrees / 90;
  if (quarters == std::floor(quarters) && std::fabs(quarters) < 1e9) {
    static constexpr double kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
    const auto q = static_cast<long long>(quarters) % 4;
    cosine = kCos[(q + 4) % 4];
    sine = kSin[(q + 4) % 4];
    return;
  }
  cosine = std::cos(degrees * kPi / 180);
  sine = std::sin(degrees * kPi / 180);
}

// Block coordinates to the container's for the copy in `row` and `column`.
TAffine CopyMap(const TInsert& insert, const TBlock& block, int row, int column) {
  double c, s;
  CosSin(insert.Rotation, c, s);
  TAffine map{c * insert.ScaleX, -s * insert.ScaleY, s * insert.ScaleX, c * insert.ScaleY, 0, 0};
  const double along = column * insert.ColumnSpacing, across = row * insert.RowSpacing;
  map.X = insert.X + c * along - s * across - (map.A * block.BaseX + map.B * block.BaseY);
  map.Y = insert.Y + s * along + c * across - (map.C * block.BaseX + map.D * block.BaseY);
  if (insert.Mirrored) map = TAffine{-1, 0, 0, 1, 0, 0}.After(map);
  return map;
}

const char* KindName(const TCadData& record) {
  switch (record.Kind) {
    case ekLine:
      return "LINE";
    case ekCircle:
      return "CIRCLE";
    case ekArc:
      return "ARC";
    default:
      return "POLYLINE";
  }
}

double NormalAngle(double degrees) { return degrees - 360 * std::floor(degrees / 360); }

}  // namespace

TAffine TAffine::After(const TAffine& inner) const {
  return {A * inner.A + B * inner.C, A * inner.B + B * inner.D,     C * inner.A + D * inner.C,
          C * inner.B + D * inner.D, A * inner.X + B * inner.Y + X, C * inner.X + D * inner.Y + Y};
}

void TransformRecord(const TCadData& record, const TAffine& map, const TDxfReaderProfile& profile,
                     TRecordOut& out) {
  const auto place = [&map](double& x, double& y) {
    const double px = x;
    x = map.A * px + map.B * y + map.X;
    y = map.C * px + map.D * y + map.Y;
  };
  TCadData e = record;
  if (e.Kind == ekLine) {
    place(e.X1, e.Y1);
    place(e.X2, e.Y2);
    out.Record(std::move(e));
    return;
  }
  // Circles and arcs stay circles and arcs under a map that keeps shapes (turns, mirrors and
  // scales alike in x and y); straight polylines under any map.
  const double xx = map.A * map.A + map.C * map.C, yy = map.B * map.B + map.D * map.D;
  const double det = map.A * map.D - map.B * map.C;
  const bool similar =
      std::fabs(xx - yy) <= 1e-9 * xx && std::fabs(map.A * map.B + map.C * map.D) <= 1e-9 * xx;
  bool bulged = false;
  for (const TPolyline& v : e.Vertices) bulged = bulged || v.Bulge != 0;
  if (det == 0 || (!similar && (e.Kind != ekPolyline || bulged))) {
    out.Skipped(KindName(record), 1);
    return;
  }
  const double scale = std::sqrt(xx);
  const bool mirrored = det < 0;
  switch (e.Kind) {
    case ekCircle:
      place(e.CenterX, e.CenterY);
      e.Radius *= scale;
      break;
    case ekArc: {
      place(e.CenterX, e.CenterY);
      e.Radius *= scale;
      // The map turns directions by `turn`; a mirroring one also runs the arc the other way.
      const double turn = std::atan2(map.C, map.A) * 180 / kPi;
      const double sweep = e.EndAngle - e.StartAngle;
      e.StartAngle = NormalAngle(mirrored ? turn - e.EndAngle : turn + e.StartAngle);
      e.EndAngle = e.StartAngle + sweep;
      CompleteArc(e);
      break;
    }
    case ekPolyline:
      for (TPolyline& v : e.Vertices) {
        place(v.X, v.Y);
        if (mirrored) SetBulge(v, -v.Bulge);
      }
      CompletePolyline(e, profile);
      break;
    default:
      break;
  }
  out.Record(std::move(e));
}

void TBlockTable::Define(std::string_view name, TBlock block) { blocks_[Key(name)] = std::move(block); }

void TBlockTable::ExpandAt(const TInsert& insert, const TAffine& outer, int depth, TRecordOut& out,
                           const TDxfPairReader& reader) {
  const auto found = blocks_.find(Key(insert.Block));
  if (found == blocks_.end())
    reader.Fail(insert.Line, "block \"" + insert.Block + "\" is inserted but not defined");
  TBlock& block = found->second;
  if (block.Expanding) reader.Fail(insert.Line, "block \"" + insert.Block + "\" inserts itself");
  if (depth >= kDeepestNesting)
    reader.Fail(insert.Line, "blocks are nested deeper than " + std::to_string(kDeepestNesting));
  block.Expanding = true;
  const auto count = [&](size_t elements) {
    elements_ += elements;
    if (elements_ > kMostInsertedElements)
      reader.Fail(insert.Line, "the inserts of block \"" + insert.Block + "\" make more than " +
                                   std::to_string(kMostInsertedElements) + " entities and vertices");
  };
  for (int row = 0; row < insert.Rows; ++row) {
    for (int column = 0; column < insert.Columns; ++column) {
      count(1 + block.Items.size());
      const TAffine map = outer.After(CopyMap(insert, block, row, column));
      for (const TBlockItem& item : block.Items) {
        if (const auto* record = std::get_if<TCadData>(&item)) {
          count(record->Vertices.size());
          TransformRecord(*record, map, profile_, out);
        } else {
          ExpandAt(std::get<TInsert>(item), map, depth + 1, out, reader);
        }
      }
      for (const TSkippedKind& skipped : block.Skipped) {
        count(static_cast<size_t>(skipped.Count));
        out.Skipped(skipped.Kind, skipped.Count);
      }
    }
  }
  block.Expanding = false;
}
