// Drawings for the benchmarks: DXF files of a chosen number of lines, arcs and bulged polylines that
// form chains, or closed outlines, written shuffled and partly turned round.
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
  // A file name in the temporary folder.
  std::string Scratch(const std::string& name);

 private:
  std::string folder_;
  std::map<size_t, std::string> files_, outlines_;
};
