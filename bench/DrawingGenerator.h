// Drawings for the benchmarks: DXF files of a chosen number of lines, arcs and bulged polylines that
// form chains, or closed outlines, written shuffled and partly turned round; of block inserts; of
// splines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// Writes `entityCount` entities to `fileName` in the layout of the example drawings (header,
// ENTITIES section with subclass markers, OBJECTS). The same seed gives the same file. Throws
// std::runtime_error when the file cannot be written.
void WriteChainedDrawing(const std::string& fileName, size_t entityCount, uint32_t seed = 1);
// The same for closed outlines (3 to 30 sides each, convex or not) of about `entityCount` entities,
// each whole: for the tool-radius compensation.
void WriteOutlineDrawing(const std::string& fileName, size_t entityCount, uint32_t seed = 1);

// A block of ten entities (a plate's outline of lines, an arc and a polyline with a bulge, three
// holes and a slot) inserted `insertCount` times on a grid, each turned and scaled, a third mirrored.
void WriteInsertDrawing(const std::string& fileName, size_t insertCount, uint32_t seed = 1);
// `splineCount` cubic splines of 4 to 12 control points with clamped knots, a quarter rational.
void WriteSplineDrawing(const std::string& fileName, size_t splineCount, uint32_t seed = 1);

// `pointCount` POINT entities at random places in a square of 1000, in no order: holes to drill.
void WritePointDrawing(const std::string& fileName, size_t pointCount, uint32_t seed = 1);

// `pocketCount` pockets on a grid: rounded squares of 20 with a round island of radius 4 in each.
void WritePocketDrawing(const std::string& fileName, size_t pocketCount, uint32_t seed = 1);

// Generated drawings, made on first use in one temporary folder, removed with it at the end.
class TGeneratedDrawings {
 public:
  TGeneratedDrawings() = default;
  ~TGeneratedDrawings();
  TGeneratedDrawings(const TGeneratedDrawings&) = delete;
  TGeneratedDrawings& operator=(const TGeneratedDrawings&) = delete;

  // The drawing of `entityCount` entities (seed 1).
  const std::string& File(size_t entityCount);
  // The outline drawing of about `entityCount` entities (seed 1).
  const std::string& Outlines(size_t entityCount);
  // The insert drawing of `insertCount` inserts (seed 1).
  const std::string& Inserts(size_t insertCount);
  // The spline drawing of `splineCount` splines (seed 1).
  const std::string& Splines(size_t splineCount);
  // The point drawing of `pointCount` points (seed 1).
  const std::string& Points(size_t pointCount);
  // The pocket drawing of `pocketCount` pockets (seed 1).
  const std::string& Pockets(size_t pocketCount);
  // A file name in the temporary folder.
  std::string Scratch(const std::string& name);

 private:
  using TWriter = void (*)(const std::string&, size_t, uint32_t);
  // The drawing that `write` makes of `count`, made on first use: file names begin with `kind`.
  const std::string& Made(const std::string& kind, size_t count, TWriter write);

  std::string folder_;
  std::map<std::string, std::string> files_;  // by file name
};
