// Fuzz target: FitEllipse and FitSpline on curves made of the input. Byte 0 picks the ellipse
// (bit 0) and how the numbers are read (bit 1): as raw doubles, any bit pattern at all, or as
// small integers on a grid with non-decreasing knots, which makes curves that can be drawn. For a
// spline, bytes 1-6 give the degree, the flags and the counts of control points, knots (relative
// to the count they need), weights and fit points. Whatever the curve, the fitting must return,
// and give nothing or vertices that are numbers, with bulges of at most a half turn, a last bulge
// of 0 and no more elements than its bound.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "drawing/CurveFit.h"
#include "fuzz/FuzzCheck.h"

namespace {

// The input's bytes in turn; zeros once they run out.
class TBytes {
 public:
  TBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int16_t Short() {
    const uint8_t low = Byte();
    return static_cast<int16_t>(low | Byte() << 8);
  }
  double Raw() {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(Byte()) << (8 * i);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  const uint8_t* data_;
  size_t size_, at_ = 0;
};

void CheckVertices(const std::vector<TPolyline>& vertices, size_t points) {
  if (vertices.empty()) return;
  Require(vertices.size() >= 2, "a curve is at least one element");
  Require(vertices.size() <= CurveElementBound(points) + 1, "no more elements than the bound");
  for (const TPolyline& v : vertices) {
    Require(std::isfinite(v.X) && std::isfinite(v.Y), "vertices are numbers");
    Require(std::fabs(v.Bulge) <= 1, "no element turns more than half a turn");
  }
  Require(vertices.back().Bulge == 0, "the last vertex has no bulge");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBytes in(data, size);
  const uint8_t mode = in.Byte();
  const bool raw = mode & 2;
  auto coordinate = [&] { return raw ? in.Raw() : in.Short() / 16.0; };
  const double tolerance = raw ? in.Raw() : kCurveTolerance * std::ldexp(1.0, in.Byte() % 12 - 6);

  if (mode & 1) {
    TEllipse e;
    e.Center = {coordinate(), coordinate()};
    e.MajorAxis = {coordinate(), coordinate()};
    e.Ratio = raw ? in.Raw() : in.Short() / 16384.0;
    e.StartParam = raw ? in.Raw() : in.Short() / 1024.0;
    e.EndParam = raw ? in.Raw() : in.Short() / 1024.0;
    CheckVertices(FitEllipse(e, tolerance), 0);
    return 0;
  }

  TSpline s;
  s.Degree = static_cast<int8_t>(in.Byte());
  s.Flags = in.Byte();
  const size_t controls = in.Byte() % 64;
  const int knotShift = static_cast<int8_t>(in.Byte()) % 4;
  const uint8_t weights = in.Byte();
  const size_t fits = in.Byte() % 64;
  for (size_t i = 0; i < controls; ++i) s.Control.push_back({coordinate(), coordinate()});
  const long knots = static_cast<long>(controls) + s.Degree + 1 + knotShift;
  double knot = 0;
  for (long i = 0; i < knots && i < 256; ++i) {
    knot += in.Byte() % 4;  // steps of 0 repeat knots
    s.Knots.push_back(raw ? in.Raw() : knot);
  }
  // No weights, one per control point, or a count that matches nothing.
  const size_t weightCount = weights % 3 == 0 ? 0 : weights % 3 == 1 ? controls : weights % 8;
  for (size_t i = 0; i < weightCount; ++i) s.Weights.push_back(raw ? in.Raw() : in.Byte() / 32.0);
  for (size_t i = 0; i < fits; ++i) s.Fit.push_back({coordinate(), coordinate()});
  CheckVertices(FitSpline(s, tolerance), controls + fits);
  return 0;
}
