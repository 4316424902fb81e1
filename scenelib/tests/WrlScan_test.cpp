// The scanning of VRML mesh files and the face walk, without any GL: lists, last indices and
// colour for the token layouts the readers accept, and for the files that they must survive.
#include "scenelib/WrlScan.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

// Compared and printed by the checks below (found by argument lookup, so not in the unnamed namespace).
static bool operator==(const cModelVertex& a, const cModelVertex& b) {
  // Exact comparison is enough: the coordinates in these tests are small whole numbers, which
  // floating point holds without rounding.
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
static bool operator==(const cModelNormal& a, const cModelNormal& b) {
  // The closing entry counts as well, so a wrong end mark fails a case even when the three corners
  // agree.
  return a.i0 == b.i0 && a.i1 == b.i1 && a.i2 == b.i2 && a.i3 == b.i3;
}
static std::ostream& operator<<(std::ostream& out, const cModelVertex& v) {
  return out << "(" << v.x << " " << v.y << " " << v.z << ")";
}
static std::ostream& operator<<(std::ostream& out, const cModelNormal& f) {
  return out << "(" << f.i0 << " " << f.i1 << " " << f.i2 << " " << f.i3 << ")";
}

namespace {

// Held as a string so that a case can append further text to it.
const std::string kTriangle =
    "Material { diffuseColor [ 0.8 0.2 0.2 ] }\n"
    "Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
    "coordIndex [ 0, 1, 2, -1 ]\n";

// One text in the mesh layout and all that the scan must leave behind: both lists and the three
// fields of the state.
struct MeshCase {
  const char* name;
  std::string text;
  std::vector<cModelVertex> vertices;
  std::vector<cModelNormal> faces;
  // Stays 0 when no point is read, so it cannot tell an empty list from one with a single point.
  int lastPoint;
  // Unlike the last point, this is empty when the text has no face list, which lets a caller leave
  // its own value alone.
  std::optional<int> lastFace;
  // The keyword skips one token, normally the bracket, and reads three. In "diffuseColor 0.8 0.2
  // 0.3 ]" it skips 0.8 and reads 0.2, 0.3 and the bracket, which counts as 0. If the text ends
  // before the third value, no colour is set.
  std::optional<std::array<float, 3>> colour;
};

TEST(WrlScan, MeshLayout) {
  // One token of 20000 digits: as a value it must read 0, its trailing comma must still continue
  // the list, and the word "point" in front of it must not make it a keyword.
  const std::string longToken(20000, '7');
  // Commas carry the structure. A point list goes on only if its third value ends in a comma, so
  // "1 2 3 4 5 6" is the single point 1 2 3. An index gives up its last character as if it were
  // the comma, so "10 11 12 -1" becomes the face 1 1 1 -1.
  const MeshCase cases[] = {
      {"one triangle",
       kTriangle,
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
       {{0, 1, 2, -1}},
       2,
       0,
       std::array<float, 3>{0.8f, 0.2f, 0.2f}},
      {"faces before points",
       "coordIndex [ 0, 1, 2, -1 ] point [ 0 0 0, 1 0 0, 0 1 0 ]",
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
       {{0, 1, 2, -1}},
       2,
       0,
       std::nullopt},
      {"points without commas end after the first",
       "point [ 1 2 3 4 5 6 ] coordIndex [ 0, 0, 0, -1 ]",
       {{1, 2, 3}},
       {{0, 0, 0, -1}},
       0,
       0,
       std::nullopt},
      {"faces without commas lose their last digit",
       "point [ 1 2 3 ] coordIndex [ 10 11 12 -1 ]",
       {{1, 2, 3}},
       {{1, 1, 1, -1}},
       0,
       0,
       std::nullopt},
      {"indices written as reals are truncated",
       "coordIndex [ 1.9, 0.5, 2e0, -1, 3, 4, 5, -1.7 ]",
       {},
       {{1, 0, 2, -1}, {3, 4, 5, -1}},
       0,
       1,
       std::nullopt},
      {"keywords are case-sensitive whole tokens",
       "Point [ 1 2 3 ] points [ 4 5 6 ] CoordIndex [ 0, 0, 0, -1 ] DiffuseColor [ 1 1 1 ]",
       {},
       {},
       0,
       std::nullopt,
       std::nullopt},
      {"the colour keyword passes over one token",
       "diffuseColor 0.8 0.2 0.3 ]",
       {},
       {},
       0,
       std::nullopt,
       std::array<float, 3>{0.2f, 0.3f, 0.0f}},
      {"the last colour counts",
       "diffuseColor [ 1 0 0 ] diffuseColor [ 0 0 1 ]",
       {},
       {},
       0,
       std::nullopt,
       std::array<float, 3>{0, 0, 1}},
      {"not-a-number values read 0",
       "point [ a 2 b, 1 c 3 ] coordIndex [ x, 1, 0, -1 ]",
       {{0, 2, 0}, {1, 0, 3}},
       {{0, 1, 0, -1}},
       1,
       0,
       std::nullopt},
      {"second lists are not read",
       kTriangle + "point [ 5 5 5, 6 6 6 ] coordIndex [ 1, 0, 0, -1, 1, 1, 1, -1 ] diffuseColor [ 0 1 0 ]",
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
       {{0, 1, 2, -1}},
       2,
       0,
       std::array<float, 3>{0, 1, 0}},
      {"ambientColor is not this layout's keyword",
       "ambientColor [ 1 1 1 ]",
       {},
       {},
       0,
       std::nullopt,
       std::nullopt},
      {"a point list cut by the end of the file keeps its entries",
       "point [ 1 2 3, 4 5 6, 7 8",
       {{1, 2, 3}, {4, 5, 6}},
       {},
       1,
       std::nullopt,
       std::nullopt},
      {"a face list cut by the end of the file keeps its entries",
       "coordIndex [ 0, 1, 2, -1, 2, 1",
       {},
       {{0, 1, 2, -1}},
       0,
       0,
       std::nullopt},
      {"a list cut right after its bracket", "point [", {}, {}, 0, std::nullopt, std::nullopt},
      {"a colour cut by the end of the file is not set",
       "diffuseColor [ 1 1",
       {},
       {},
       0,
       std::nullopt,
       std::nullopt},
      {"a long token is passed over",
       longToken + " point [ 1 2 3 ]",
       {{1, 2, 3}},
       {},
       0,
       std::nullopt,
       std::nullopt},
      {"a long value reads 0 and keeps its comma",
       "point [ 1 2 " + longToken + ", 4 5 6 ]",
       {{1, 2, 0}, {4, 5, 6}},
       {},
       1,
       std::nullopt,
       std::nullopt},
      {"a long keyword-like token is not a keyword",
       "point" + longToken + " [ 1 2 3 ]",
       {},
       {},
       0,
       std::nullopt,
       std::nullopt},
      {"tabs, carriage returns and form feeds separate tokens",
       "point\t[\r\n1\f2\v3\t]",
       {{1, 2, 3}},
       {},
       0,
       std::nullopt,
       std::nullopt},
  };
  for (const MeshCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Whatever an earlier reading left is not part of this one.
    std::vector<cModelVertex> vertices = {{9, 9, 9}};
    std::vector<cModelNormal> faces = {{9, 9, 9, 9}};
    // New for each case: a state that had already seen its lists would not be a fair start for the
    // next text.
    WrlScanState state;
    std::istringstream in(c.text);
    // No function for finished shapes is passed: in this layout the whole text is one mesh, and
    // the results are looked at after the scan.
    ScanWrl(in, WrlLayout::Mesh, vertices, faces, state);
    EXPECT_EQ(vertices, c.vertices);
    EXPECT_EQ(faces, c.faces);
    EXPECT_EQ(state.LastPoint, c.lastPoint);
    EXPECT_EQ(state.LastFace, c.lastFace);
    // A later colour replaces an earlier one even after both lists are complete, although second
    // point and face lists are ignored.
    EXPECT_EQ(state.Colour, c.colour);
  }
}

// What the list building sees of each shape when it ends.
struct Shape {
  // Copies, because the scan fills the same two vectors again for the next shape.
  std::vector<cModelVertex> vertices;
  std::vector<cModelNormal> faces;
  int lastPoint;
  int lastFace;
  std::optional<std::array<float, 3>> colour;
};

// Collects the shapes in the order in which their face lists end. The state belongs to the caller,
// so a test can also look at what was read after the last shape.
std::vector<Shape> ScanShapes(const std::string& text, WrlScanState& state) {
  std::vector<cModelVertex> vertices;
  std::vector<cModelNormal> faces;
  std::vector<Shape> shapes;
  std::istringstream in(text);
  ScanWrl(in, WrlLayout::Shapes, vertices, faces, state, [&](const WrlScanState& shape) {
    // -99 cannot be a face index, so a shape reported without a last face would stand out.
    shapes.push_back({vertices, faces, shape.LastPoint, shape.LastFace.value_or(-99), shape.Colour});
  });
  return shapes;
}

TEST(WrlScan, EveryFaceListEndsAShape) {
  const std::string text =
      "ambientColor [ 1 0 0 ] diffuseColor [ 9 9 9 ]\n"
      "point [ 0 0 0, 1 0 0, 0 1 0 ] coordIndex [ 0, 1, 2, -1 ]\n"
      "ambientColor [ 0 1 0 ] point [ 5 5 5, 6 6 6 ] coordIndex [ 1, 0, 1, -1, 0, 1, 0, -1 ]\n"
      "ambientColor [ 0 0 1 ] coordIndex [ 0, 0, 0, -1 ] point [ 7 7 7 ]";
  WrlScanState state;
  const std::vector<Shape> shapes = ScanShapes(text, state);
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].vertices, (std::vector<cModelVertex>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(shapes[0].faces, (std::vector<cModelNormal>{{0, 1, 2, -1}}));
  // This layout listens to ambientColor only; the diffuseColor of 9 9 9 that follows it must not
  // replace it.
  EXPECT_EQ(shapes[0].colour, (std::array<float, 3>{1, 0, 0}));
  EXPECT_EQ(shapes[1].vertices, (std::vector<cModelVertex>{{5, 5, 5}, {6, 6, 6}}));
  EXPECT_EQ(shapes[1].faces, (std::vector<cModelNormal>{{1, 0, 1, -1}, {0, 1, 0, -1}}));
  EXPECT_EQ(shapes[1].lastPoint, 1);
  // Indices start again with each shape: the second has two faces, so its last is 1 and not 2.
  EXPECT_EQ(shapes[1].lastFace, 1);
  EXPECT_EQ(shapes[1].colour, (std::array<float, 3>{0, 1, 0}));
  // The third shape's faces come before its points: they end it while it has no points yet.
  EXPECT_TRUE(shapes[2].vertices.empty());
  EXPECT_EQ(shapes[2].faces, (std::vector<cModelNormal>{{0, 0, 0, -1}}));
  // The colour keyword that opened the third shape dropped the earlier points, but the last index
  // still has the second shape's value. The size of the point list, not this number, tells whether
  // there are points.
  EXPECT_EQ(shapes[2].lastPoint, 1);
  EXPECT_EQ(shapes[2].lastFace, 0);
  // The trailing point list is read after the last shape.
  EXPECT_EQ(state.LastPoint, 0);
}

// Here the later shapes have no colour keyword, so a new point or face list alone has to start the
// next shape.
TEST(WrlScan, AShapeWithoutItsColourKeywordIsStillItsOwn) {
  const std::string text =
      "ambientColor [ 1 0 0 ] point [ 0 0 0, 1 0 0, 0 1 0 ] coordIndex [ 0, 1, 2, -1, 2, 1, 0, -1 ]\n"
      "point [ 4 4 4, 5 5 5 ] coordIndex [ 1, 0, 1, -1 ]\n"
      "coordIndex [ 0, 0, 1, -1 ]";
  WrlScanState state;
  const std::vector<Shape> shapes = ScanShapes(text, state);
  ASSERT_EQ(shapes.size(), 3u);
  // The new point list replaces the three points of the first shape instead of being added to
  // them.
  EXPECT_EQ(shapes[1].vertices, (std::vector<cModelVertex>{{4, 4, 4}, {5, 5, 5}}));
  EXPECT_EQ(shapes[1].faces, (std::vector<cModelNormal>{{1, 0, 1, -1}}));
  // The colour carries over until another keyword changes it.
  EXPECT_EQ(shapes[1].colour, (std::array<float, 3>{1, 0, 0}));
  // A shape without a point list uses the points before it.
  EXPECT_EQ(shapes[2].vertices, shapes[1].vertices);
  EXPECT_EQ(shapes[2].faces, (std::vector<cModelNormal>{{0, 0, 1, -1}}));
}

TEST(WrlScan, AFaceListCutByTheEndOfTheFileEndsItsShape) {
  WrlScanState state;
  // The text ends after one whole face and the first index of another. The shape is still
  // reported, with the whole face only.
  const std::vector<Shape> shapes = ScanShapes("point [ 0 0 0, 1 0 0 ] coordIndex [ 0, 1, 1, -1, 1,", state);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].faces, (std::vector<cModelNormal>{{0, 1, 1, -1}}));
  // A list cut right after its bracket holds no face, and no shape is reported for it.
  EXPECT_EQ(ScanShapes("point [ 0 0 0 ] coordIndex [", state).size(), 0u);
}

// One call of the walk's function: the normal and the three corners in the order they were passed.
struct Drawn {
  float normal[3];
  cModelVertex p, q, r;
};

std::vector<Drawn> Walk(const std::vector<cModelVertex>& vertices, const std::vector<cModelNormal>& faces) {
  std::vector<Drawn> drawn;
  ForEachMeshTriangle(
      vertices, faces,
      [&](const float* n, const cModelVertex& p, const cModelVertex& q, const cModelVertex& r) {
        // The normal arrives as a pointer, so its three values are copied to outlast the call.
        drawn.push_back({{n[0], n[1], n[2]}, p, q, r});
      });
  return drawn;
}

TEST(WrlScan, TheWalkGoesFromTheLastFaceToTheFirstWithRightHandNormals) {
  const std::vector<cModelVertex> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}, {2, 0, 0}};
  const std::vector<cModelNormal> faces = {{0, 1, 2, -1}, {0, 2, 1, -1}, {0, 3, 1, -1}, {0, 1, 4, -1}};
  const std::vector<Drawn> drawn = Walk(vertices, faces);
  ASSERT_EQ(drawn.size(), 4u);
  // Face 0 1 4 has its corners on one line and gets a zero normal. Face 0 3 1 has the edges 0 0 2
  // and 1 0 0, whose product 0 2 0 is scaled to 0 1 0. The other two share their corners in
  // opposite order, so their normals are opposite.
  const float expected[4][3] = {{0, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};  // last face first
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(drawn[i].normal[k], expected[i][k]) << i << " " << k;
  EXPECT_EQ(drawn[3].p, vertices[0]);
  EXPECT_EQ(drawn[3].q, vertices[1]);
  EXPECT_EQ(drawn[3].r, vertices[2]);
  // Position 1 is the second face from the end, 0 3 1, whose middle corner is point 3.
  EXPECT_EQ(drawn[1].q, vertices[3]);
}

TEST(WrlScan, FacesWithACornerOutsideThePointListArePassedOver) {
  const std::vector<cModelVertex> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The extreme indices catch a range check that does arithmetic on the index and overflows.
  const int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
  const std::vector<cModelNormal> faces = {{0, 1, 2, -1},   {3, 1, 2, -1},   {0, -1, 2, -1},
                                           {0, 1, max, -1}, {min, 1, 2, -1}, {2, 1, 0, 7}};
  const std::vector<Drawn> drawn = Walk(vertices, faces);
  // Only the first and the last face have all corners in the list. The 7 closing the last one is
  // no corner and does not rule it out.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].p, vertices[2]);
  EXPECT_EQ(drawn[1].p, vertices[0]);
  // With no points every index is out of range, 0 included.
  EXPECT_TRUE(Walk({}, faces).empty());
}

}  // namespace
