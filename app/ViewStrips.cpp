// Chords of arcs for a size of a pixel, and the strips of cut paths.
#include "app/ViewStrips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "mathlib/Quadrel.h"

namespace {
// Turns entities into thinned line strips and points. AddEntity walks a cut path, Begin joins it
// to the open strip or starts a new one, and To drops vertices that lie too close together.
// EndStrip settles the last vertex and whether the strip shrinks to a point, so it must also be
// called after the last entity.
constexpr double kDegreesPerRadian = 180 / 3.141592653589793;
}

int ArcChords(double radius, double sweepDegrees, double pixel) {
  const double sweep = std::fabs(sweepDegrees);
  if (!(sweep > 0) || !std::isfinite(sweep)) return 1;
  const int finest = static_cast<int>(std::ceil(std::min(sweep, 360.0)));
  const double tolerance = pixel / 2;
  // A chord turning by a lies at most r (1 - cos a/2) from its arc; within half a circle that is
  // never more than r.
  const double widest = radius <= tolerance ? 180 : 2 * std::acos(1 - tolerance / radius) * kDegreesPerRadian;
  // With radius 100 and pixel 1, the tolerance 0.5 allows about 11.46 degrees a chord, so a 90
  // degree arc takes 8.
  const double chords = std::ceil(sweep / widest);
  // The count is compared as a double first, because a huge or infinite one would not fit the cast
  // to int.
  return chords >= finest ? finest : std::max(1, static_cast<int>(chords));
}

TStripBuilder::TStripBuilder(double pixel) : pixel_(pixel), minStep2_(pixel * pixel / 4) {}

void TStripBuilder::AddEntity(const TCadData& entity, bool small) {
  if (entity.Kind < ekLine || entity.Kind > ekArc) return;
  const TCutPoint start = CutStart(entity);
  if (small) {
    const TCutPoint end = CutEnd(entity);
    Begin(start.X, start.Y);
    To(end.X, end.Y);
  } else {
    bool first = true;
    ForEachCutSegment(entity, [&](const TCutSegment& segment) {
      if (first) Begin(segment.Start.X, segment.Start.Y);
      first = false;
      if (segment.IsArc)
        AddArc(segment);
      else
        To(segment.End.X, segment.End.Y);
    });
    if (first) return;  // a polyline without segments
  }
  tool_ = CutEnd(entity);
}

void TStripBuilder::AddArc(const TCutSegment& arc) {
  const double sweep = arc.Sweep;
  if (sweep == 0) return;
  const double radius = std::hypot(arc.Start.X - arc.Center.X, arc.Start.Y - arc.Center.Y);
  const int chords = ArcChords(radius, sweep, pixel_);
  for (int i = 1; i < chords; ++i) {
    double x = 0, y = 0;
    // Each point is turned from the arc's start, so rounding does not build up from chord to
    // chord.
    CenterRotateXY(arc.Start.X, arc.Start.Y, arc.Center.X, arc.Center.Y, x, y, sweep * i / chords);
    To(x, y);
  }
  To(arc.End.X, arc.End.Y);
}

void TStripBuilder::Begin(double x, double y) {
  // The tool goes on from where the last cut left it when the next one starts that close.
  if (open_ && !NeedsApproach(tool_, {x, y})) return To(x, y);
  EndStrip();
  open_ = true;
  First.push_back(static_cast<int>(Vertices.size() / 2));
  Count.push_back(0);
  lastKept_ = false;
  firstX_ = x;
  firstY_ = y;
  reach2_ = 0;
  To(x, y);
}

void TStripBuilder::To(double x, double y) {
  lastX_ = x;
  lastY_ = y;
  const double fx = x - firstX_, fy = y - firstY_;
  // Dropped vertices count as well, so a path that returns to its start is still measured by its
  // farthest point.
  reach2_ = std::max(reach2_, fx * fx + fy * fy);
  const double dx = x - keptX_, dy = y - keptY_;
  // A strip's first vertex is kept whatever the distance, since keptX_ and keptY_ may still belong
  // to the strip before.
  lastKept_ = Count.back() == 0 || dx * dx + dy * dy >= minStep2_;
  if (!lastKept_) return;
  keptX_ = x;
  keptY_ = y;
  Vertices.push_back(ViewFloat(x));
  Vertices.push_back(ViewFloat(y));
  ++Count.back();
}

void TStripBuilder::EndStrip() {
  if (!open_) return;
  open_ = false;
  if (reach2_ < pixel_ * pixel_) {
    const size_t kept = 2 * static_cast<size_t>(Count.back());
    const auto cell = [&](double v) {
      const double at = std::floor(v / pixel_);
      return std::isfinite(at) ? static_cast<int64_t>(std::clamp(at, -4e18, 4e18)) & 0xffffffff : 0;
    };
    // The key packs the low 32 bits of both cell numbers: with pixel 0.5, (1.2, 0.3) falls in cell
    // 2, 0. Only the first strip to claim a cell adds its first vertex as a point.
    if (pointCells_.insert(cell(firstX_) << 32 | cell(firstY_)).second)
      Points.insert(Points.end(), Vertices.end() - static_cast<long>(kept),
                    Vertices.end() - static_cast<long>(kept) + 2);
    // The open strip is always the last one in the arrays, so cutting their ends removes just that
    // strip.
    Vertices.resize(Vertices.size() - kept);
    First.pop_back();
    Count.pop_back();
  } else if (!lastKept_) {
    Vertices.push_back(ViewFloat(lastX_));
    Vertices.push_back(ViewFloat(lastY_));
    ++Count.back();
  }
}
