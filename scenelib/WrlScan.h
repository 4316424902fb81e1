// The scanning of the VRML mesh files, apart from any GL: tokens, keywords, the point and
// face lists and the colour; and the walk over the faces that a mesh's display list draws.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <vector>

#include "scenelib/VectorMath.h"
#include "scenelib/WrlReader.h"

// One mesh per file (ReadWrl, ReadWrl_V: "diffuseColor", only the first point and face lists
// are read) or a file of shapes (ReadWrl_M: "ambientColor" starts a shape, every face list
// ends one).
enum class WrlLayout { Mesh, Shapes };

// What the scanning has found so far.
struct WrlScanState {
  int LastPoint = 0;
  std::optional<int> LastFace;                 // set once a face list has been read
  std::optional<std::array<float, 3>> Colour;  // red, green, blue of the last colour keyword
};

// Reads `in` to its end into `vertices` and `faces`, which are emptied first. A list that
// begins replaces the previous list of its kind; a list cut off by the end of the input keeps
// the entries read. With WrlLayout::Shapes, `shapeEnded` is called after each face list, while
// the lists hold that shape.
void ScanWrl(std::istream& in, WrlLayout layout, std::vector<cModelVertex>& vertices,
             std::vector<cModelNormal>& faces, WrlScanState& state,
             const std::function<void(const WrlScanState&)>& shapeEnded = {});

// Calls triangle(normal, P, Q, R) for every face from the last to the first, where P, Q, R
// are the points at i0, i1, i2 and the normal is the unit right-hand normal of P, Q, R (zero
// for a degenerate face). A face with a corner outside `vertices` is passed over.
template <class Triangle>
void ForEachMeshTriangle(const std::vector<cModelVertex>& vertices, const std::vector<cModelNormal>& faces,
                         Triangle&& triangle) {
  const auto corner = [&vertices](int i) -> const cModelVertex* {
    return i >= 0 && static_cast<std::size_t>(i) < vertices.size() ? &vertices[static_cast<std::size_t>(i)]
                                                                   : nullptr;
  };
  for (auto face = faces.rbegin(); face != faces.rend(); ++face) {
    const cModelVertex* p = corner(face->i0);
    const cModelVertex* q = corner(face->i1);
    const cModelVertex* r = corner(face->i2);
    if (!p || !q || !r) continue;
    float u[3] = {q->x - r->x, q->y - r->y, q->z - r->z};
    float w[3] = {q->x - p->x, q->y - p->y, q->z - p->z};
    float normal[3];
    cross(u, w, normal);
    normalize(normal);
    triangle(static_cast<const float*>(normal), *p, *q, *r);
  }
}
