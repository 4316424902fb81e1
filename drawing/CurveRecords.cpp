// Curve records: fitted vertices made a polyline record; an ellipse from two conjugate radii by its
// principal axes; ellipses and splines carried by an affine map.
#include "drawing/CurveRecords.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kPi = 3.141592653589793;

TCurvePoint Mapped(const TAffine& map, TCurvePoint p) {
  return {map.A * p.X + map.B * p.Y + map.X, map.C * p.X + map.D * p.Y + map.Y};
}

// A direction carried by the map's linear part.
TCurvePoint Turned(const TAffine& map, TCurvePoint d) {
  return {map.A * d.X + map.B * d.Y, map.C * d.X + map.D * d.Y};
}

double Dot(TCurvePoint a, TCurvePoint b) { return a.X * b.X + a.Y * b.Y; }

}  // namespace

bool FittedRecord(std::vector<TPolyline> vertices, const TDxfReaderProfile& profile, TCadData& record) {
  if (vertices.size() < 2) return false;
  record = TCadData{};
  record.Kind = ekPolyline;
  const TPolyline &first = vertices.front(), &last = vertices.back();
  if (vertices.size() > 2 && first.X == last.X && first.Y == last.Y && profile.ReadPolylineFlag) {
    vertices.pop_back();
    record.PolylineFlag = 1;
  }
  for (TPolyline& v : vertices) SetBulge(v, v.Bulge);
  record.Vertices = std::move(vertices);
  CompletePolyline(record, profile);
  return true;
}

TEllipse EllipseOfConjugate(TCurvePoint center, TCurvePoint a, TCurvePoint b, double from, double to,
                            bool& reversed) {
  // At t0 the distance from the centre is extreme: there, and a quarter on, lie the axes, and
  // center + a cos t + b sin t = center + u cos(t - t0) + v sin(t - t0).
  const double t0 = 0.5 * std::atan2(2 * Dot(a, b), Dot(a, a) - Dot(b, b));
  const double c = std::cos(t0), s = std::sin(t0);
  TCurvePoint u{a.X * c + b.X * s, a.Y * c + b.Y * s}, v{b.X * c - a.X * s, b.Y * c - a.Y * s};
  double offset = t0;
  if (Dot(v, v) > Dot(u, u)) {  // the major axis a quarter on: u cos + v sin = v cos' - u sin'
    std::swap(u, v);
    v = {-v.X, -v.Y};
    offset += kPi / 2;
  }
  const double major = std::sqrt(Dot(u, u));
  const double ratio = major > 0 ? std::sqrt(Dot(v, v)) / major : 0;
  // Counter-clockwise when the minor axis lies a quarter turn counter-clockwise from the major one;
  // else the parameter runs the other way round.
  reversed = u.X * v.Y - u.Y * v.X < 0;
  if (reversed) return {center, u, ratio, offset - to, offset - from};
  return {center, u, ratio, from - offset, to - offset};
}

TEllipse MappedEllipse(const TEllipse& e, const TAffine& map) {
  const TCurvePoint minor{-e.MajorAxis.Y * e.Ratio, e.MajorAxis.X * e.Ratio};
  double to = e.EndParam;
  if (to <= e.StartParam) to += 2 * kPi;  // past 2 pi, or on the start: the whole ellipse
  bool reversed;
  return EllipseOfConjugate(Mapped(map, e.Center), Turned(map, e.MajorAxis), Turned(map, minor), e.StartParam,
                            to, reversed);
}

TSpline MappedSpline(const TSpline& spline, const TAffine& map) {
  TSpline mapped = spline;
  for (TCurvePoint& p : mapped.Control) p = Mapped(map, p);
  for (TCurvePoint& p : mapped.Fit) p = Mapped(map, p);
  for (std::optional<TCurvePoint>* t : {&mapped.Tangents.Start, &mapped.Tangents.End})
    if (*t) **t = Turned(map, **t);
  return mapped;
}

void RecordEllipse(const TEllipse& ellipse, const TDxfReaderProfile& profile, std::string_view kind,
                   TRecordOut& out) {
  TCadData record;
  if (FittedRecord(FitEllipse(ellipse), profile, record))
    out.Record(std::move(record));
  else
    out.Skipped(kind, 1);
}

void RecordSpline(const TSpline& spline, const TDxfReaderProfile& profile, TRecordOut& out) {
  TCadData record;
  if (FittedRecord(FitSpline(spline), profile, record))
    out.Record(std::move(record));
  else
    out.Skipped("SPLINE", 1);
}
