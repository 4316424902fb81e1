// Block inserts: the map of each MINSERT copy, the expansion of a block's items through it (nested
// inserts by recursion, guarded against cycles, depth and size), and records carried by a map.
#include "drawing/BlockInsert.h"

#include <cmath>
#include <functional>
#include <utility>

#include "drawing/Chaining.h"
#include "drawing/CurveRecords.h"
#include "drawing/Polyline.h"

namespace {

constexpr double kPi = 3.141592653589793;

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

TCurvePoint Place(const TAffine& map, double x, double y) {
  return {map.A * x + map.B * y + map.X, map.C * x + map.D * y + map.Y};
}

// The circle about (cx, cy) of radius r from `from` to `to` (radians, counter-clockwise; clockwise
// when `to` is below `from`) as the map makes it: an ellipse, with the fitted vertices from the
// image of `from` to that of `to`.
std::vector<TPolyline> MappedArc(const TAffine& map, double cx, double cy, double r, double from, double to) {
  TCurvePoint a{map.A * r, map.C * r}, b{map.B * r, map.D * r};
  if (to < from) {  // clockwise: t = -tau runs counter-clockwise along -b
    b = {-b.X, -b.Y};
    from = -from;
    to = -to;
  }
  bool reversed;
  std::vector<TPolyline> fitted =
      FitEllipse(EllipseOfConjugate(Place(map, cx, cy), a, b, from, to, reversed));
  if (reversed && fitted.size() >= 2) {
    TCadData turned;
    turned.Kind = ekPolyline;
    turned.VertexCount = static_cast<int>(fitted.size());
    turned.Vertices = std::move(fitted);
    ReverseEntity(turned);
    fitted = std::move(turned.Vertices);
  }
  return fitted;
}

// A circle, an arc or a polyline with bulges under a map that turns circles into ellipses.
void TransformByEllipses(const TCadData& e, const TAffine& map, const TDxfReaderProfile& profile,
                         TRecordOut& out) {
  const double toRadians = kPi / 180;
  TCadData record;
  if (e.Kind == ekPolyline) {
    record.Kind = ekPolyline;
    record.PolylineFlag = e.PolylineFlag;
    for (size_t j = 0, n = OutlineVertexCount(e); j < n; ++j) {
      const TPolyline& v = e.Vertices[j];
      const TCurvePoint at = Place(map, v.X, v.Y);
      record.Vertices.push_back(TPolyline{at.X, at.Y});
      if (!HasBulgeArc(e, j)) continue;
      const double start = std::atan2(v.Y - v.CenterY, v.X - v.CenterX);
      const std::vector<TPolyline> arc =
          MappedArc(map, v.CenterX, v.CenterY, std::fabs(v.Radius), start, start + v.Angle * toRadians);
      // The arc's last vertex is the segment's end, the next vertex of the outline.
      if (arc.size() < 2) continue;
      record.Vertices.back().Bulge = arc[0].Bulge;
      record.Vertices.insert(record.Vertices.end(), arc.begin() + 1, arc.end() - 1);
    }
    for (TPolyline& v : record.Vertices) SetBulge(v, v.Bulge);
    CompletePolyline(record, profile);
    return out.Record(std::move(record));
  }
  const double from = e.Kind == ekCircle ? 0 : e.StartAngle * toRadians;
  const double to = e.Kind == ekCircle ? 2 * kPi : e.EndAngle * toRadians;
  if (FittedRecord(MappedArc(map, e.CenterX, e.CenterY, e.Radius, from, to), profile, record))
    out.Record(std::move(record));
  else
    out.Skipped(KindName(e), 1);
}

// Counts the vertices of what an expansion makes against its bound.
class TCountedOut final : public TRecordOut {
 public:
  TCountedOut(TRecordOut& out, const std::function<void(size_t)>& count) : out_(out), count_(count) {}
  void Record(TCadData&& record) override {
    count_(record.Vertices.size());
    out_.Record(std::move(record));
  }
  void Skipped(std::string_view kind, int count) override {
    count_(static_cast<size_t>(count));
    out_.Skipped(kind, count);
  }
  void Point(TDrawnPoint&& point) override {
    count_(1);
    out_.Point(std::move(point));
  }

 private:
  TRecordOut& out_;
  const std::function<void(size_t)>& count_;
};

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
  if (det == 0) {
    out.Skipped(KindName(record), 1);
    return;
  }
  if (!similar) return TransformByEllipses(record, map, profile, out);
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

void TBlockTable::Define(std::string_view name, TBlock block) { blocks_[NameKey(name)] = std::move(block); }

void TBlockTable::ExpandAt(const TInsert& insert, TEntityStyle style, const TAffine& outer, int depth,
                           TRecordOut& out, const TDxfPairReader& reader) {
  const auto found = blocks_.find(NameKey(insert.Block));
  if (found == blocks_.end())
    reader.Fail(insert.Line, "block \"" + insert.Block + "\" is inserted but not defined");
  TBlock& block = found->second;
  if (block.Expanding) reader.Fail(insert.Line, "block \"" + insert.Block + "\" inserts itself");
  if (depth >= kDeepestNesting)
    reader.Fail(insert.Line, "blocks are nested deeper than " + std::to_string(kDeepestNesting));
  block.Expanding = true;
  const std::function<void(size_t)> count = [&](size_t elements) {
    elements_ += elements;
    if (elements_ > kMostInsertedElements)
      reader.Fail(insert.Line, "the inserts of block \"" + insert.Block + "\" make more than " +
                                   std::to_string(kMostInsertedElements) + " entities and vertices");
  };
  TCountedOut counted(out, count);
  for (int row = 0; row < insert.Rows; ++row) {
    for (int column = 0; column < insert.Columns; ++column) {
      count(1 + block.Items.size());
      const TAffine map = outer.After(CopyMap(insert, block, row, column));
      for (const TBlockItem& item : block.Items) {
        const TEntityStyle placed = layers_.Placed(item.Style, style);
        TStyledOut styled(counted, placed);
        if (const auto* record = std::get_if<TCadData>(&item.Shape))
          TransformRecord(*record, map, profile_, styled);
        else if (const auto* ellipse = std::get_if<TEllipse>(&item.Shape))
          RecordEllipse(MappedEllipse(*ellipse, map), profile_, "ELLIPSE", styled);
        else if (const auto* spline = std::get_if<TSpline>(&item.Shape))
          RecordSpline(MappedSpline(*spline, map), profile_, styled);
        else if (const auto* point = std::get_if<TDrawnPoint>(&item.Shape))
          styled.Point(
              {map.A * point->X + map.B * point->Y + map.X, map.C * point->X + map.D * point->Y + map.Y, 0});
        else
          ExpandAt(std::get<TInsert>(item.Shape), placed, map, depth + 1, out, reader);
      }
      for (const TSkippedKind& skipped : block.Skipped) counted.Skipped(skipped.Kind, skipped.Count);
    }
  }
  block.Expanding = false;
}
