// The entity loops. Coordinates of circles, arcs, polylines and inserts lie in the entity's own
// coordinate system, given by its extrusion direction: (0, 0, 1) is the drawing's, (0, 0, -1) the
// drawing's mirrored in x (as CAD programs write mirrored arcs); entities in any other plane are
// left out, as are those in paper space. Lines, ellipses and splines lie in drawing coordinates
// whatever their extrusion.
#include "drawing/DxfEntityLoops.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// Vertex storage reserved up front from group 90, bounded so that a bogus count costs nothing.
constexpr int kVertexReserveLimit = 4096;

enum class TKind { Point, Line, Circle, Arc, LwPolyline, Polyline, Insert, Ellipse, Spline, SeqEnd, Other };

// Told apart by length first, as most names have none of the lengths of the kinds read.
TKind KindOf(std::string_view name) {
  switch (name.size()) {
    case 3:
      return name == "ARC" ? TKind::Arc : TKind::Other;
    case 4:
      return name == "LINE" ? TKind::Line : TKind::Other;
    case 5:
      return name == "POINT" ? TKind::Point : TKind::Other;
    case 6:
      if (name == "CIRCLE") return TKind::Circle;
      if (name == "INSERT") return TKind::Insert;
      if (name == "SPLINE") return TKind::Spline;
      return name == "SEQEND" ? TKind::SeqEnd : TKind::Other;
    case 7:
      return name == "ELLIPSE" ? TKind::Ellipse : TKind::Other;
    case 8:
      return name == "POLYLINE" ? TKind::Polyline : TKind::Other;
    case 10:
      return name == "LWPOLYLINE" ? TKind::LwPolyline : TKind::Other;
    default:
      return TKind::Other;
  }
}

double NormalAngle(double degrees) { return degrees - 360 * std::floor(degrees / 360); }

// Mirrored in x: centres and vertices move, arcs and bulges run the other way.
void MirrorCircle(TCadData& e) {
  e.CenterX = -e.CenterX;
  if (e.Kind != ekArc) return;
  const double sweep = e.EndAngle - e.StartAngle;
  e.StartAngle = NormalAngle(180 - e.EndAngle);
  e.EndAngle = e.StartAngle + sweep;
}

void MirrorVertices(TCadData& e) {
  for (TPolyline& v : e.Vertices) {
    v.X = -v.X;
    if (v.Bulge != 0) SetBulge(v, -v.Bulge);
  }
}

}  // namespace

// The groups that every kind read shares: the layer (8) and colour (62), paper space (67) and the
// extrusion direction (210, 220, 230).
struct TEntityLoops::TCommon {
  TEntityStyle Style;
  bool PaperSpace = false;
  double NormalX = 0, NormalY = 0, NormalZ = 1;

  enum TPlane { Drawing, Mirrored, Other };
  TPlane Plane() const {
    const double tiny = 1e-9 * std::fabs(NormalZ);
    if (NormalZ == 0 || std::fabs(NormalX) > tiny || std::fabs(NormalY) > tiny) return Other;
    return NormalZ > 0 ? Drawing : Mirrored;
  }
};

void TEntityLoops::Common(TCommon& common) const {
  switch (reader_.Code()) {
    case 8:
      common.Style.Layer = layers_.Index(reader_.Value());
      break;
    case 62:
      common.Style.Colour = EntityColour(reader_.IntegerOr(kColourByLayer));
      break;
    case 67:
      common.PaperSpace = reader_.Integer() != 0;
      break;
    case 210:
      common.NormalX = reader_.Real();
      break;
    case 220:
      common.NormalY = reader_.Real();
      break;
    case 230:
      common.NormalZ = reader_.Real();
      break;
    default:
      break;
  }
}

bool TEntityLoops::SkipPairs() {
  bool more;
  while ((more = reader_.Next()) && reader_.Code() != 0) {
  }
  return more;
}

bool TEntityLoops::Kept(const TCommon& common, std::string_view kind, bool planar, TEntitySink& sink) const {
  if (common.PaperSpace) {
    sink.Skipped(std::string(kind) + " in paper space", 1);
    return false;
  }
  if (planar && common.Plane() == TCommon::Other) {
    sink.Skipped(kind, 1);
    return false;
  }
  return true;
}

TEntityStyle TEntityLoops::Style(const TCommon& common, const TEntitySink& sink) const {
  TEntityStyle style = common.Style;
  if (style.Layer == kNoLayer) style.Layer = layers_.Zero();
  return sink.InDrawing() ? layers_.InDrawing(style) : style;
}

void TEntityLoops::Place(TCadData&& e, const TCommon& common, std::string_view kind,
                         TEntitySink& sink) const {
  if (!Kept(common, kind, e.Kind != ekLine, sink)) return;
  SetStyle(e, Style(common, sink));
  if (e.Kind != ekLine && common.Plane() == TCommon::Mirrored)
    e.Kind == ekPolyline ? MirrorVertices(e) : MirrorCircle(e);
  if (e.Kind == ekArc) CompleteArc(e);
  if (e.Kind == ekPolyline) CompletePolyline(e, profile_);
  sink.Record(std::move(e));
}

bool TEntityLoops::ReadEntity(TEntitySink& sink) {
  switch (KindOf(reader_.Value())) {
    case TKind::Line:
      return ReadLine(sink);
    case TKind::Circle:
      return ReadCircle(sink, false);
    case TKind::Arc:
      return ReadCircle(sink, true);
    case TKind::LwPolyline:
      return ReadLwPolyline(sink);
    case TKind::Polyline:
      return ReadPolyline(sink);
    case TKind::Insert:
      return ReadInsert(sink);
    case TKind::Ellipse:
      return ReadEllipse(sink);
    case TKind::Spline:
      return ReadSpline(sink);
    case TKind::Point:
      return ReadPoint(sink);
    case TKind::SeqEnd:
      // The end of a polyline's vertices or an insert's attributes; nothing of its own.
      return SkipPairs();
    case TKind::Other:
      break;
  }
  return ReadOther(sink, reader_.Value());
}

bool TEntityLoops::ReadLine(TEntitySink& sink) {
  TCadData e;
  e.Kind = ekLine;
  TCommon common;
  bool more;
  while ((more = reader_.Next()) && reader_.Code() != 0) {
    switch (reader_.Code()) {
      case 10:
        e.X1 = reader_.Real();
        break;
      case 20:
        e.Y1 = reader_.Real();
        break;
      case 11:
        e.X2 = reader_.Real();
        break;
      case 21:
        e.Y2 = reader_.Real();
        break;
      default:
        Common(common);
        break;
    }
  }
  Place(std::move(e), common, "LINE", sink);
  return more;
}

bool TEntityLoops::ReadCircle(TEntitySink& sink, bool arc) {
  TCadData e;
  e.Kind = arc ? ekArc : ekCircle;
  TCommon common;
  bool more;
  while ((more = reader_.Next()) && reader_.Code() != 0) {
    switch (reader_.Code()) {
      case 10:
        e.CenterX = reader_.Real();
        break;
      case 20:
        e.CenterY = reader_.Real();
        break;
      case 40:
        e.Radius = reader_.Real();
        break;
      case 50:
        if (arc) e.StartAngle = reader_.Real();
        break;
      case 51:
        if (arc) e.EndAngle = reader_.Real();
        break;
      default:
        Common(common);
        break;
    }
  }
  Place(std::move(e), common, arc ? "ARC" : "CIRCLE", sink);
  return more;
}

bool TEntityLoops::ReadLwPolyline(TEntitySink& sink) {
  TCadData e;
  e.Kind = ekPolyline;
  TCommon common;
  bool more;
  while ((more = reader_.Next()) && reader_.Code() != 0) {
    switch (reader_.Code()) {
      case 10:
        e.Vertices.emplace_back().X = reader_.Real();
        break;
      case 20: {
        const double y = reader_.Real();
        if (!e.Vertices.empty()) e.Vertices.back().Y = y;  // a y before any x belongs to no vertex
        break;
      }
      case 42:
        if (profile_.ReadBulges) {
          const double bulge = reader_.Real();
          if (!e.Vertices.empty()) SetBulge(e.Vertices.back(), bulge);
        }
        break;
      case 70:
        if (profile_.ReadPolylineFlag) e.PolylineFlag = reader_.Integer();
        break;
      case 90:
        if (const int count = reader_.Integer(); count > 0 && e.Vertices.empty())
          e.Vertices.reserve(static_cast<size_t>(std::min(count, kVertexReserveLimit)));
        break;
      default:
        Common(common);
        break;
    }
  }
  Place(std::move(e), common, "LWPOLYLINE", sink);
  return more;
}

// An old-style polyline: the POLYLINE entity with its flags, its VERTEX entities, and SEQEND.
bool TEntityLoops::ReadPolyline(TEntitySink& sink) {
  TCadData e;
  e.Kind = ekPolyline;
  TCommon common;
  int flags = 0;
  bool more;
  while ((more = reader_.Next()) && reader_.Code() != 0) {
    if (reader_.Code() == 70)
      flags = reader_.Integer();
    else
      Common(common);
  }
  while (more && reader_.Value() == "VERTEX") more = ReadVertex(e);
  if (more && reader_.Value() == "SEQEND") more = SkipPairs();

  // Bits 8, 16 and 64: a polyline in space, a polygon mesh, a polyface mesh; none is cut.
  const char* kind = (flags & 64)   ? "POLYFACE MESH"
                     : (flags & 16) ? "POLYGON MESH"
                     : (flags & 8)  ? "3D POLYLINE"
                                    : "POLYLINE";
  if (flags & (8 | 16 | 64)) {
    if (Kept(common, kind, false, sink)) sink.Skipped(kind, 1);
    return more;
  }
  if (profile_.ReadPolylineFlag) e.PolylineFlag = flags;
  Place(std::move(e), common, kind, sink);
  return more;
}

// One VERTEX entity into the polyline. Frame points of a spline-fit polyline (vertex flag 16) are
// not on its outline.
bool TEntityLoops::ReadVertex(TCadData& polyline) {
  TPolyline v;
  int flags = 0;
  bool more;
  while ((more = reader_.Next()) && reader_.Code() != 0) {
    switch (reader_.Code()) {
      case 10:
        v.X = reader_.Real();
        break;
      case 20:
        v.Y = reader_.Real();
        break;
      case 42:
        if (profile_.ReadBulges) SetBulge(v, reader_.Real());
        break;
      case 70:
        flags = reader_.Integer();
        break;
      default:
        break;
    }
  }
  if ((flags & 16) == 0) polyline.Vertices.push_back(v);
  return more;
}

bool TEntityLoops::ReadInsert(TEntitySink& sink) {
  TInsert insert;
  insert.Line = reader_.ValueLine();
  TCommon common;
  bool more;
  while ((more = reader_.Next()) && reader_.Code() != 0) {
    switch (reader_.Code()) {
      case 2:
        insert.Block = reader_.Value();
        break;
      case 10:
        insert.X = reader_.Real();
        break;
      case 20:
        insert.Y = reader_.Real();
        break;
      case 41:
        insert.ScaleX = reader_.Real();
        break;
      case 42:
        insert.ScaleY = reader_.Real();
        break;
      case 50:
        insert.Rotation = reader_.Real();
        break;
      case 70:
        insert.Columns = std::max(reader_.Integer(), 1);
        break;
      case 71:
        insert.Rows = std::max(reader_.Integer(), 1);
        break;
      case 44:
        insert.ColumnSpacing = reader_.Real();
        break;
      case 45:
        insert.RowSpacing = reader_.Real();
        break;
      default:
        Common(common);
        break;
    }
  }
  if (!Kept(common, "INSERT", true, sink)) return more;
  if (insert.ScaleX == 0 || insert.ScaleY == 0) {
    sink.Skipped("INSERT", 1);  // flattened to nothing
  } else {
    insert.Mirrored = common.Plane() == TCommon::Mirrored;
    sink.Insert(std::move(insert), Style(common, sink));
  }
  return more;
}

// An ellipse lies in drawing coordinates; its extrusion is the normal about which its parameter
// runs counter-clockwise, so that one of (0, 0, -1) runs the other way round.
bool TEntityLoops::ReadEllipse(TEntitySink& sink) {
  TEllipse e;
  TCommon common;
  bool more;
  while ((more = reader_.Next()) && reader_.Code() != 0) {
    switch (reader_.Code()) {
      case 10:
        e.Center.X = reader_.Real();
        break;
      case 20:
        e.Center.Y = reader_.Real();
        break;
      case 11:
        e.MajorAxis.X = reader_.Real();
        break;
      case 21:
        e.MajorAxis.Y = reader_.Real();
        break;
      case 40:
        e.Ratio = reader_.Real();
        break;
      case 41:
        e.StartParam = reader_.Real();
        break;
      case 42:
        e.EndParam = reader_.Real();
        break;
      default:
        Common(common);
        break;
    }
  }
  if (!Kept(common, "ELLIPSE", true, sink)) return more;
  if (common.Plane() == TCommon::Mirrored) e = {e.Center, e.MajorAxis, e.Ratio, -e.EndParam, -e.StartParam};
  sink.Ellipse(std::move(e), Style(common, sink));
  return more;
}

// A spline's points lie in drawing coordinates; its extrusion, when it has one, is the normal of
// its plane, and so are the directions of its tangents (12, 13), which shape the curve through its
// fit points. Tolerances (42 to 44) do not change its curve.
bool TEntityLoops::ReadSpline(TEntitySink& sink) {
  TSpline s;
  TCommon common;
  const auto reserve = [this](auto& list) {
    if (const int count = reader_.Integer(); count > 0 && list.empty())
      list.reserve(static_cast<size_t>(std::min(count, kVertexReserveLimit)));
  };
  bool more;
  while ((more = reader_.Next()) && reader_.Code() != 0) {
    switch (reader_.Code()) {
      case 70:
        s.Flags = reader_.Integer();
        break;
      case 71:
        s.Degree = reader_.Integer();
        break;
      case 72:
        reserve(s.Knots);
        break;
      case 73:
        reserve(s.Control);
        break;
      case 74:
        reserve(s.Fit);
        break;
      case 40:
        s.Knots.push_back(reader_.Real());
        break;
      case 41:
        s.Weights.push_back(reader_.Real());
        break;
      case 10:
        s.Control.emplace_back().X = reader_.Real();
        break;
      case 20: {
        const double y = reader_.Real();
        if (!s.Control.empty()) s.Control.back().Y = y;
        break;
      }
      case 11:
        s.Fit.emplace_back().X = reader_.Real();
        break;
      case 21: {
        const double y = reader_.Real();
        if (!s.Fit.empty()) s.Fit.back().Y = y;
        break;
      }
      case 12:
      case 13:
        (reader_.Code() == 12 ? s.Tangents.Start : s.Tangents.End).emplace().X = reader_.Real();
        break;
      case 22:
      case 23:
        if (auto& tangent = reader_.Code() == 22 ? s.Tangents.Start : s.Tangents.End)
          tangent->Y = reader_.Real();
        break;
      default:
        Common(common);
        break;
    }
  }
  if (Kept(common, "SPLINE", true, sink)) sink.Spline(std::move(s), Style(common, sink));
  return more;
}

// A point lies in its container's coordinates whatever its extrusion. Still counted as left out:
// nothing is cut along it, and only drilling takes it from the container.
bool TEntityLoops::ReadPoint(TEntitySink& sink) {
  TDrawnPoint point;
  TCommon common;
  bool more;
  while ((more = reader_.Next()) && reader_.Code() != 0) {
    if (reader_.Code() == 10)
      point.X = reader_.Real();
    else if (reader_.Code() == 20)
      point.Y = reader_.Real();
    else
      Common(common);
  }
  if (!Kept(common, "POINT", false, sink)) return more;
  sink.Skipped("POINT", 1);
  sink.StyledPoint(std::move(point), Style(common, sink));
  return more;
}

bool TEntityLoops::ReadOther(TEntitySink& sink, std::string_view kind) {
  std::string name(kind);
  bool paperSpace = false;
  bool more;
  while ((more = reader_.Next()) && reader_.Code() != 0) {
    if (reader_.Code() == 67) paperSpace = reader_.Integer() != 0;
  }
  if (paperSpace) name += " in paper space";
  sink.Skipped(name, 1);
  return more;
}
