// Fuzz target: the VRML mesh readers without GL. ReadWrl and ReadWrl_V scan one mesh, ReadWrl_M a
// file of shapes; both layouts run on every input, and every face walk that a display list would
// draw is walked, its corners checked to lie in the point list.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "scenelib/WrlScan.h"

namespace {

// The input as a stream, without a copy.
class InputBuffer : public std::streambuf {
 public:
  InputBuffer(const uint8_t* data, size_t size) {
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
    setg(begin, begin, begin + size);
  }
};

void WalkFaces(const std::vector<cModelVertex>& vertices, const std::vector<cModelNormal>& faces) {
  const cModelVertex* first = vertices.data();
  const cModelVertex* last = first + vertices.size();
  ForEachMeshTriangle(
      vertices, faces,
      [&](const float* normal, const cModelVertex& p, const cModelVertex& q, const cModelVertex& r) {
        for (const cModelVertex* corner : {&p, &q, &r})
          Require(corner >= first && corner < last, "a face's corners lie in the point list");
        const double length = std::hypot(normal[0], normal[1], normal[2]);
        // A degenerate face, or one too large for floats, has no unit normal.
        Require(!(length > 1.001), "a face normal is never longer than a unit");
      });
}

void CheckLastIndices(const WrlScanState& state, const std::vector<cModelVertex>& vertices,
                      const std::vector<cModelNormal>& faces) {
  if (!vertices.empty())
    Require(state.LastPoint == static_cast<int>(vertices.size()) - 1, "LastPoint is the last point read");
  if (state.LastFace && !faces.empty())
    Require(*state.LastFace == static_cast<int>(faces.size()) - 1, "LastFace is the last face read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<cModelVertex> vertices;
  std::vector<cModelNormal> faces;
  {
    InputBuffer buffer(data, size);
    std::istream in(&buffer);
    WrlScanState state;
    ScanWrl(in, WrlLayout::Mesh, vertices, faces, state);
    CheckLastIndices(state, vertices, faces);
    WalkFaces(vertices, faces);
  }
  {
    InputBuffer buffer(data, size);
    std::istream in(&buffer);
    WrlScanState state;
    ScanWrl(in, WrlLayout::Shapes, vertices, faces, state, [&](const WrlScanState& shape) {
      Require(!faces.empty(), "a shape ends with its face list");
      CheckLastIndices(shape, vertices, faces);
      WalkFaces(vertices, faces);
    });
  }
  return 0;
}
