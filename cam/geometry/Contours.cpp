// Contours from the chained entity list: the writer's approach rule splits them, CutPath gives their
// segments; entities without extent are left out, as the writer leaves them.
#include "cam/geometry/Contours.h"

#include <cmath>

namespace {

// Half the step of the program's numbers: gaps below it do not show in the program.
constexpr double kUnseenGap = 0.00005;

bool Apart(TCutPoint a, TCutPoint b, double distance) {
  return std::fabs(a.X - b.X) > distance || std::fabs(a.Y - b.Y) > distance;
}

TCutPoint Scaled(TCutPoint p, double scale) { return {p.X * scale, p.Y * scale}; }

bool CutsNothing(const TCutSegment& s) {
  if (!s.IsArc) return s.Start.X == s.End.X && s.Start.Y == s.End.Y;
  return s.Sweep == 0 || (s.Start.X == s.Center.X && s.Start.Y == s.Center.Y);
}

// Appends `s`, joined to where the contour's last segment ends.
void Append(TContour& contour, TCutSegment s) {
  if (CutsNothing(s)) return;
  if (!contour.Segments.empty()) {
    const TCutPoint end = contour.Segments.back().End;
    if (Apart(end, s.Start, kUnseenGap))
      contour.Segments.push_back(TCutSegment{end, s.Start, false, {}, 0});
    else
      s.Start = end;
  }
  contour.Segments.push_back(s);
}

// Closes the contour when its end lies within the approach distance of its start.
void Finish(TContour& contour, double scale) {
  const TCutPoint start = contour.Segments.front().Start;
  TCutSegment& last = contour.Segments.back();
  contour.Closed = !Apart(last.End, start, kApproachDistance * scale);
  if (!contour.Closed) return;
  if (Apart(last.End, start, kUnseenGap))
    contour.Segments.push_back(TCutSegment{last.End, start, false, {}, 0});
  else
    last.End = start;
}

}  // namespace

std::vector<TContour> ContoursOfDrawing(const std::vector<TCadData>& entities, double scale,
                                        const std::vector<bool>& layers) {
  std::vector<TContour> contours;
  TCutPoint tool{};
  size_t chain = 0;
  const auto finish = [&] {
    if (contours.empty()) return;
    if (contours.back().Segments.empty())
      contours.pop_back();
    else
      Finish(contours.back(), scale);
  };
  for (size_t p = 0; p < entities.size(); ++p) {
    const TCadData& e = entities[p];
    if (HasNoExtent(e) || (!layers.empty() && (e.Layer >= layers.size() || !layers[e.Layer]))) continue;
    if (contours.empty() || NeedsApproach(tool, CutStart(e))) {
      finish();
      contours.emplace_back().Chain = chain++;
    }
    ForEachCutSegment(e, [&](const TCutSegment& s) {
      Append(contours.back(), TCutSegment{Scaled(s.Start, scale), Scaled(s.End, scale), s.IsArc,
                                          Scaled(s.Center, scale), s.Sweep});
    });
    tool = CutEnd(e);
  }
  finish();
  return contours;
}
