// The example meshes shipped in examples/meshes: every shape is read whole and is a closed
// surface whose faces turn outward, so that they draw lit from outside with culling on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <utility>

#include "scenelib/WrlScan.h"

namespace {

std::string ExamplePath(const std::string& name) {
  const char* root = std::getenv("DRAFTLUX_SOURCE_DIR");
  return std::string(root ? root : "../..") + "/examples/meshes/" + name;
}

struct ShapeCheck {
  std::size_t points = 0, faces = 0;
  double volume = 0;   // six times the enclosed volume, positive when the faces turn outward
  bool closed = true;  // every edge is walked once each way
};

ShapeCheck Check(const std::vector<cModelVertex>& vertices, const std::vector<cModelNormal>& faces) {
  ShapeCheck check{vertices.size(), faces.size()};
  std::map<std::pair<int, int>, int> edges;
  for (const cModelNormal& f : faces) {
    for (auto [a, b] : {std::pair{f.i0, f.i1}, {f.i1, f.i2}, {f.i2, f.i0}}) ++edges[{a, b}];
    EXPECT_EQ(f.i3, -1);
  }
  for (const auto& [edge, count] : edges)
    if (count != 1 || edges.count({edge.second, edge.first}) == 0 || edges.at({edge.second, edge.first}) != 1)
      check.closed = false;
  ForEachMeshTriangle(vertices, faces,
                      [&](const float*, const cModelVertex& p, const cModelVertex& q, const cModelVertex& r) {
                        check.volume += p.x * (q.y * r.z - q.z * r.y) - p.y * (q.x * r.z - q.z * r.x) +
                                        p.z * (q.x * r.y - q.y * r.x);
                      });
  return check;
}

TEST(WrlExamples, EveryShapeIsClosedAndTurnsOutward) {
  // The nut: a hexagon 17 mm across the flats less a 24-sided bore of radius 5, 8 mm high.
  const double kNut = (2 * std::sqrt(3.0) * 8.5 * 8.5 - 12 * 25 * std::sin(std::numbers::pi / 12)) * 8;
  const struct {
    const char* file;
    WrlLayout layout;
    std::vector<std::size_t> faces;  // per shape
    std::vector<double> volumes;     // per shape, mm^3
  } cases[] = {
      {"cube.wrl", WrlLayout::Mesh, {12}, {8000}},
      {"cube.wrl", WrlLayout::Shapes, {12}, {8000}},
      {"hexnut.wrl", WrlLayout::Mesh, {120}, {kNut}},
      {"three_shapes.wrl", WrlLayout::Shapes, {12, 12, 120}, {60 * 40 * 6, 20 * 24 * 24, kNut}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream in(ExamplePath(c.file), std::ios::binary);
    ASSERT_TRUE(in.is_open());
    std::vector<cModelVertex> vertices;
    std::vector<cModelNormal> faces;
    std::vector<ShapeCheck> shapes;
    WrlScanState state;
    ScanWrl(in, c.layout, vertices, faces, state,
            [&](const WrlScanState&) { shapes.push_back(Check(vertices, faces)); });
    if (c.layout == WrlLayout::Mesh) shapes.push_back(Check(vertices, faces));
    ASSERT_EQ(shapes.size(), c.faces.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      EXPECT_EQ(shapes[i].faces, c.faces[i]) << i;
      EXPECT_TRUE(shapes[i].closed) << i;
      EXPECT_GT(shapes[i].volume, 0) << i;
      EXPECT_NEAR(shapes[i].volume / 6, c.volumes[i], 0.5) << i;
    }
    EXPECT_EQ(state.LastPoint, static_cast<int>(shapes.back().points) - 1);
    EXPECT_EQ(state.LastFace, static_cast<int>(shapes.back().faces) - 1);
    EXPECT_TRUE(state.Colour.has_value());
  }
}

}  // namespace
