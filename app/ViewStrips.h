// The line strips that show entities at one size of a pixel: each entity's cut path (lines, arcs,
// circles, polylines with their bulge arcs) with as many chords as that pixel needs, and consecutive
// cuts that the tool runs without lifting joined into one strip.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "drawing/CutPath.h"

// A coordinate as OpenGL takes it: beyond a float's range, the largest float of its sign.
inline float ViewFloat(double v) {
  return static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// The chords that follow an arc of `radius` turning by `sweepDegrees` within half of `pixel` (a
// length in drawing units): at least one, and at most one a degree.
int ArcChords(double radius, double sweepDegrees, double pixel);

// Line strips of float vertices, built vertex by vertex. A vertex closer than half a pixel to the one
// before it is left out, but a strip keeps its last vertex, so that what is drawn starts and ends
// where the cuts do. A strip that stays within a pixel of its start becomes a point there: a line that
// short may light a pixel or not, by where it ends, while the cut does pass there. A cell of a pixel
// holds one point at most.
class TStripBuilder {
 public:
  explicit TStripBuilder(double pixel);

  // Adds the cut path of `entity` (a kind that is not cut adds nothing): it goes on from the strip
  // before when the tool cuts on without an approach, and begins a strip otherwise. An entity smaller
  // than half a pixel each way (`small`) adds only its start and end.
  void AddEntity(const TCadData& entity, bool small);
  // Ends the strip being built.
  void EndStrip();

  std::vector<float> Vertices;  // x, y of each vertex
  std::vector<int> First;       // where each strip begins, in vertices
  std::vector<int> Count;       // how many vertices each strip has
  std::vector<float> Points;    // x, y of each point

 private:
  void Begin(double x, double y);
  void To(double x, double y);
  void AddArc(const TCutSegment& arc);

  double pixel_;
  double minStep2_;  // the square of the least distance between kept vertices
  bool open_ = false;
  double lastX_ = 0, lastY_ = 0;    // the last vertex given
  double keptX_ = 0, keptY_ = 0;    // the last vertex kept
  double firstX_ = 0, firstY_ = 0;  // the strip's first vertex
  double reach2_ = 0;               // the square of the farthest any vertex lies from it
  bool lastKept_ = false;
  TCutPoint tool_;                          // where the last cut left the tool
  std::unordered_set<int64_t> pointCells_;  // the cells of a pixel that hold a point
};
