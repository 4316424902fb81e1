// ReadWrl, ReadWrl_V and ReadWrl_M in a real GL context: what their display lists draw (in
// feedback mode), the outputs they write and leave alone, and the files they must refuse.
#include <gtest/gtest.h>
#include <unistd.h>

// After the test framework: X11 defines None as a macro.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenelib/Lumora.h"
#include "scenelib/tests/GlTestContext.h"

namespace {

namespace fs = std::filesystem;

// The diffuse and ambient colours differ, so the colour drawn tells which keyword a reader used.
const char kTriangle[] =
    "Material { diffuseColor [ 0.8 0.2 0.2 ] ambientColor [ 0.1 0.6 0.3 ] }\n"
    "Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
    "coordIndex [ 0, 1, 2, -1 ]\n";

// One polygon as GL fed it back: corners in object coordinates and the colour of its first corner.
struct Polygon {
  std::vector<std::array<float, 3>> corners;
  std::array<float, 3> colour;
};

// Window size in pixels. With a view 8 units wide, one unit covers 256 / 8 = 32 pixels, the scale
// that Draw divides by.
constexpr int kSize = 256;
constexpr float kHalfView = 4;  // the view spans -4 .. 4 on x and y and -10 .. 10 on z

// Each test gets its own GL context and its own folder. The context is a member, so it exists
// before SetUp makes its first GL call.
class WrlReader : public ::testing::Test {
 protected:
  void SetUp() override {
    // glOrtho multiplies the current matrix, hence the identity first. The view is orthographic
    // and the model matrix is the identity, so Draw can turn window coordinates back into object
    // coordinates by scaling and shifting alone.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kHalfView, kHalfView, -kHalfView, kHalfView, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // With lighting on, the colours fed back would be computed from lights and normals instead of
    // being the colour the list set. Culling is off so that faces turned away from the viewer or
    // seen edge-on are counted too.
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    // The test's name and the process id keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::path(::testing::TempDir()) /
           ("wrl_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    // The unnamed stream closes at the end of this statement, so the text is completely in the
    // file before a reader opens it. Writing a name again replaces the earlier text, which the
    // table tests rely on.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // The polygons that calling `list` draws, after setting the current colour to kPreset.
  static std::vector<Polygon> Draw(unsigned list) {
    // A list that sets no colour draws in the current one, so this known value reappears in its
    // polygons.
    glColor3fv(kPreset.data());
    const std::vector<GLfloat> buffer = Feedback([list] { glCallList(list); });
    std::vector<Polygon> polygons;
    // A polygon is its token, its corner count and seven values for each corner: window x, y and
    // z, then four of colour, of which the fourth is not kept. The two inner steps move i past all
    // of them.
    for (std::size_t i = 0; i < buffer.size();) {
      EXPECT_EQ(buffer[i], GL_POLYGON_TOKEN);
      // The length of any other entry is not known here, so going on would read its values as
      // tokens. The expectation above has already failed the test.
      if (buffer[i] != GL_POLYGON_TOKEN) break;
      const int count = static_cast<int>(buffer[i + 1]);
      i += 2;
      Polygon polygon;
      for (int k = 0; k < count; ++k, i += 7) {
        // Undoes the view set in SetUp: window x 160 gives 160 / 32 - 4 = 1, and depth 0.4 gives
        // -(0.8 - 1) * 10 = 2. The sign flips because depth grows away from the viewer. Under
        // another projection or model matrix these corners are not object coordinates, and only
        // the colours are of use.
        polygon.corners.push_back({buffer[i] / (kSize / (2 * kHalfView)) - kHalfView,
                                   buffer[i + 1] / (kSize / (2 * kHalfView)) - kHalfView,
                                   -(2 * buffer[i + 2] - 1) * 10});
        if (k == 0) polygon.colour = {buffer[i + 3], buffer[i + 4], buffer[i + 5]};
      }
      polygons.push_back(polygon);
    }
    return polygons;
  }

  // Differs from the colours in the test files and from those the callers pass, so seeing it means
  // that the list set none.
  static constexpr std::array<float, 3> kPreset = {0.25f, 0.5f, 0.75f};
  GlTestContext context_{kSize, kSize};
  fs::path dir_;
};

void ExpectNear(const std::array<float, 3>& actual, const std::array<float, 3>& expected, float tolerance) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << "component " << k;
}

// Feedback carries no normals. A normal set inside a display list stays current after the call, so
// after Draw this is the one set last, that of the last face drawn.
std::array<float, 3> CurrentNormal() {
  std::array<float, 4> normal{};
  glGetFloatv(GL_CURRENT_NORMAL, normal.data());
  return {normal[0], normal[1], normal[2]};
}

TEST_F(WrlReader, OneTriangleWithItsNormalAndLastIndices) {
  const std::string file = Write("triangle.wrl", kTriangle);
  unsigned list = 0;
  // Neither value is a possible result, so the checks below also prove that both outputs were
  // written.
  int lastPoint = -5, lastFace = -5;
  // Blue is offered along with the request for the file's colour: the file's red must win.
  float colour[3] = {0, 0, 1};
  ASSERT_TRUE(ReadWrl(file, list, lastPoint, lastFace, true, colour));
  EXPECT_TRUE(glIsList(list));
  EXPECT_EQ(lastPoint, 2);
  EXPECT_EQ(lastFace, 0);
  const std::vector<Polygon> drawn = Draw(list);
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(drawn[0].corners.size(), 3u);
  // Corners have gone through window coordinates and back in single precision, so they are not
  // exact.
  const float tolerance = 1e-4f;
  ExpectNear(drawn[0].corners[0], {0, 0, 0}, tolerance);
  ExpectNear(drawn[0].corners[1], {1, 0, 0}, tolerance);
  ExpectNear(drawn[0].corners[2], {0, 1, 0}, tolerance);
  ExpectNear(drawn[0].colour, {0.8f, 0.2f, 0.2f}, 0.01f);
  ExpectNear(CurrentNormal(), {0, 0, 1}, 1e-6f);

  // Starting from -1 shows that all six extents are replaced: a reader that only widened what it
  // was given would leave the minima at -1.
  double maxX = -1, maxY = -1, maxZ = -1, minX = -1, minY = -1, minZ = -1;
  unsigned listV = 0;
  lastPoint = lastFace = -5;
  ASSERT_TRUE(ReadWrl_V(file, listV, maxX, maxY, maxZ, minX, minY, minZ, lastPoint, lastFace, true));
  // The first list still exists, so the second reading must reserve a name of its own.
  EXPECT_NE(listV, list);
  EXPECT_EQ(lastPoint, 2);
  EXPECT_EQ(lastFace, 0);
  EXPECT_EQ((std::array<double, 6>{maxX, maxY, maxZ, minX, minY, minZ}),
            (std::array<double, 6>{1, 1, 0, 0, 0, 0}));
  ASSERT_EQ(Draw(listV).size(), 1u);
  ExpectNear(CurrentNormal(), {0, 0, 1}, 1e-6f);
}

TEST_F(WrlReader, FacesAreDrawnFromTheLastToTheFirst) {
  const std::string file =
      Write("two.wrl", "point [ 0 0 0, 1 0 0, 0 1 0, 0 0 1 ] coordIndex [ 0, 1, 2, -1, 0, 3, 1, -1 ]");
  unsigned list = 0;
  int lastPoint = 0, lastFace = 0;
  ASSERT_TRUE(ReadWrl(file, list, lastPoint, lastFace, false, nullptr));
  EXPECT_EQ(lastFace, 1);
  const std::vector<Polygon> drawn = Draw(list);
  ASSERT_EQ(drawn.size(), 2u);
  // The second face, 0 3 1, comes out first, so its middle corner is point 3. It lies in the plane
  // y = 0 and is seen edge-on, yet it is still fed back as a polygon. Its normal would be 0 1 0,
  // which lets the last check tell the two faces apart.
  ExpectNear(drawn[0].corners[1], {0, 0, 1}, 1e-4f);
  ExpectNear(drawn[1].corners[1], {1, 0, 0}, 1e-4f);
  ExpectNear(CurrentNormal(), {0, 0, 1}, 1e-6f);  // the first face, drawn last
}

TEST_F(WrlReader, ColourOfTheListDrawn) {
  const std::string withColour = Write("colour.wrl", kTriangle);
  const std::string withoutColour =
      Write("plain.wrl", "point [ 0 0 0, 1 0 0, 0 1 0 ] coordIndex [ 0, 1, 2, -1 ]");
  // The diffuse colour of kTriangle, the caller's green, and the colour that Draw sets beforehand.
  const std::array<float, 3> file = {0.8f, 0.2f, 0.2f}, caller = {0, 1, 0}, unset = kPreset;
  const struct {
    const char* name;
    const std::string& path;
    bool useFileColour;
    bool callerColour;
    std::array<float, 3> expected;
  } cases[] = {
      {"the file's colour", withColour, true, true, file},
      {"the caller's colour", withColour, false, true, caller},
      {"no colour keyword sets no colour", withoutColour, true, true, unset},
      {"no caller's colour sets none", withColour, false, false, unset},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unsigned list = 0;
    int lastPoint = 0, lastFace = 0;
    float colour[3] = {caller[0], caller[1], caller[2]};
    ASSERT_TRUE(
        ReadWrl(c.path, list, lastPoint, lastFace, c.useFileColour, c.callerColour ? colour : nullptr));
    std::vector<Polygon> drawn = Draw(list);
    ASSERT_EQ(drawn.size(), 1u);
    ExpectNear(drawn[0].colour, c.expected, 0.01f);

    // ReadWrl_V takes no colour of the caller's.
    double extents[6];
    ASSERT_TRUE(ReadWrl_V(c.path, list, extents[0], extents[1], extents[2], extents[3], extents[4],
                          extents[5], lastPoint, lastFace, c.useFileColour));
    drawn = Draw(list);
    ASSERT_EQ(drawn.size(), 1u);
    // Only the second case expects the caller's green. ReadWrl_V has no such parameter, so there
    // its list sets no colour and the preset shows.
    ExpectNear(drawn[0].colour, c.expected == caller ? unset : c.expected, 0.01f);
  }
}

// Maxima rise from 0 and minima fall from 999. Points whose x runs from -5 to -1 therefore give a
// maximum of 0, and x from 1000 to 1500 gives a minimum of 999. Without points the starting values
// themselves come back.
TEST_F(WrlReader, ExtentsStartAtZeroAndNineHundredNinetyNine) {
  const struct {
    const char* name;
    std::string text;
    std::array<double, 6> extents;  // MaxX, MaxY, MaxZ, MinX, MinY, MinZ
  } cases[] = {
      {"inside 0 .. 999", "point [ 2 3 4, 5 1 8, 3 7 6 ]", {5, 7, 8, 2, 1, 4}},
      {"wholly below 0", "point [ -5 -6 -7, -1 -2 -3 ]", {0, 0, 0, -5, -6, -7}},
      {"wholly above 999", "point [ 1000 2000 3000, 1500 2500 3500 ]", {1500, 2500, 3500, 999, 999, 999}},
      {"no points", "coordIndex [ 0, 1, 2, -1 ]", {0, 0, 0, 999, 999, 999}},
      {"only the first point list counts", "point [ 1 1 1 ] point [ 50 50 50 ]", {1, 1, 1, 1, 1, 1}},
      {"a colour after the lists keeps them",
       "diffuseColor [ 1 0 0 ] point [ 4 4 4, 5 5 5 ] coordIndex [ 0, 1, 1, -1 ] diffuseColor [ 0 1 0 ] "
       "point [ 9 9 9 ]",
       {5, 5, 5, 4, 4, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Write("extents.wrl", c.text);
    unsigned list = 0;
    int lastPoint = 0, lastFace = 0;
    // Left without values on purpose of the check: the reader has to write all six, even for a
    // file without points.
    std::array<double, 6> extents;
    ASSERT_TRUE(ReadWrl_V(file, list, extents[0], extents[1], extents[2], extents[3], extents[4], extents[5],
                          lastPoint, lastFace, false));
    EXPECT_EQ(extents, c.extents);
  }
}

// The files the readers must survive or refuse, and what their lists then draw.
TEST_F(WrlReader, FaultyFilesDrawOnlyWhatTheyHold) {
  // No file can give this as a last index. An output that still holds it was left alone, as
  // lastFace is when the file has no face list; lastPoint becomes 0 even without a point list.
  const int kUnwritten = -7;
  const struct {
    const char* name;
    std::string text;
    // Counts polygons drawn, not faces read. The first case holds four faces, so lastFace is 3,
    // but 0 1 3 names a point past the end, -1 1 2 one before the start and 1e30 none at all; only
    // 2 1 0 is drawn.
    std::size_t triangles;
    // A 0 stands for one point as well as for none. The case without a point list draws nothing,
    // as index 0 is outside an empty list, while the last case has one point and draws its
    // degenerate face 0 0 0.
    int lastPoint;
    int lastFace;
  } cases[] = {
      {"a face with an index outside the point list is passed over",
       "point [ 0 0 0, 1 0 0, 0 1 0 ] coordIndex [ 0, 1, 3, -1, -1, 1, 2, -1, 2, 1, 0, -1, 0, 1e30, 2, -1 ]",
       1, 2, 3},
      {"no point list", "coordIndex [ 0, 0, 0, -1 ]", 0, 0, 0},
      {"no face list", "point [ 0 0 0, 1 0 0, 0 1 0 ]", 0, 2, kUnwritten},
      {"an empty file", "", 0, 0, kUnwritten},
      {"the file ends inside the point list", "coordIndex [ 0, 1, 2, -1 ] point [ 0 0 0, 1 0 0, 0 1 0,", 1, 2,
       0},
      {"the file ends inside the face list",
       "point [ 0 0 0, 1 0 0, 0 1 0 ] coordIndex [ 0, 1, 2, -1, 2, 1, 0,", 1, 2, 0},
      {"the second lists are not read",
       std::string(kTriangle) + "point [ 0 0 1, 0 0 2 ] coordIndex [ 0, 1, 2, -1, 0, 2, 1, -1 ]", 1, 2, 0},
      {"a point list without commas ends after its first point",
       "point [ 0 0 0 1 0 0 0 1 0 ] coordIndex [ 0, 0, 0, -1 ]", 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Write("faulty.wrl", c.text);
    unsigned list = 0;
    int lastPoint = kUnwritten, lastFace = kUnwritten;
    // Faulty content is no failure: even an empty file gives true and a list that can be called,
    // though it draws nothing.
    ASSERT_TRUE(ReadWrl(file, list, lastPoint, lastFace, true, nullptr));
    EXPECT_TRUE(glIsList(list));
    EXPECT_EQ(Draw(list).size(), c.triangles);
    EXPECT_EQ(lastPoint, c.lastPoint);
    EXPECT_EQ(lastFace, c.lastFace);
  }
}

TEST_F(WrlReader, ANameThatFindsNoReadableFileChangesNothing) {
  // This file exists so that the two wildcard names would match something if a reader expanded
  // them.
  Write("mesh.wrl", kTriangle);
  const std::string names[] = {(dir_ / "missing.wrl").string(), (dir_ / "*.wrl").string(),
                               (dir_ / "mesh.wr?").string(), dir_.string(), ""};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Serves as a marker: the list reserved at the end of the loop must have the very next number,
    // so a reader that reserved one before failing would be noticed. This counts on GL giving out
    // numbers in sequence.
    const unsigned before = glGenLists(1);
    // The outputs start with values that would show a change: the three failing calls share them,
    // and none may write any.
    unsigned list = 77;
    int lastPoint = 5, lastFace = 6;
    double e[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(ReadWrl(name, list, lastPoint, lastFace, true, nullptr));
    EXPECT_FALSE(ReadWrl_V(name, list, e[0], e[1], e[2], e[3], e[4], e[5], lastPoint, lastFace, true));
    EXPECT_FALSE(ReadWrl_M(name, list, lastPoint, lastFace, true));
    EXPECT_EQ(list, 77u);
    EXPECT_EQ(lastPoint, 5);
    EXPECT_EQ(lastFace, 6);
    EXPECT_EQ(std::vector<double>(e, e + 6), std::vector<double>({1, 2, 3, 4, 5, 6}));
    // No list was reserved in between.
    EXPECT_EQ(glGenLists(1), before + 1);
  }
}

// Without the environment variable the path is relative to the working directory, which must then
// lie two levels below the source root.
std::string ExampleMesh(const char* name) {
  const char* root = std::getenv("DRAFTLUX_SOURCE_DIR");
  return std::string(root ? root : "../..") + "/examples/meshes/" + name;
}

TEST_F(WrlReader, ThreeShapesAreCalledInFileOrderWithCullingOffAroundEach) {
  // Turned so that some faces of each closed shape face away and culling would drop them.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The example meshes are tens of units large and would be clipped by the view from SetUp.
  glOrtho(-100, 100, -100, 100, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glRotatef(30, 1, 1, 0);
  glEnable(GL_CULL_FACE);
  unsigned list = 0;
  int lastPoint = 0, lastFace = 0;
  ASSERT_TRUE(ReadWrl(ExampleMesh("cube.wrl"), list, lastPoint, lastFace, true, nullptr));
  // Turned this way the cube shows three of its six sides, two triangles each. This proves that
  // culling works here, without which the full count expected of ReadWrl_M below would mean
  // nothing.
  ASSERT_EQ(Draw(list).size(), 6u) << "culling drops the cube's far faces";

  ASSERT_TRUE(ReadWrl_M(ExampleMesh("three_shapes.wrl"), list, lastPoint, lastFace, true));
  // Both indices are those of the last shape alone, not sums over the file.
  EXPECT_EQ(lastPoint, 59);  // the nut: 2 x (6 + 24) points
  EXPECT_EQ(lastFace, 119);
  const std::vector<Polygon> drawn = Draw(list);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  // All triangles of the three shapes, those facing away included, so culling was off while each
  // was drawn.
  ASSERT_EQ(drawn.size(), 12u + 12u + 120u);
  // ReadWrl_M takes its colours from ambientColor, where ReadWrl takes diffuseColor.
  const std::array<float, 3> ambient[] = {{0.35f, 0.35f, 0.4f}, {0.1f, 0.2f, 0.45f}, {0.45f, 0.35f, 0.1f}};
  // The shapes have 12, 12 and 120 triangles, so their first ones are at 0, 12 and 24; these
  // positions hold only if the shapes are drawn in file order.
  ExpectNear(drawn[0].colour, ambient[0], 0.01f);
  ExpectNear(drawn[12].colour, ambient[1], 0.01f);
  ExpectNear(drawn[24].colour, ambient[2], 0.01f);
  ExpectNear(drawn.back().colour, ambient[2], 0.01f);

  // Without the file's colours the shapes draw in the current colour; culling is left on.
  glDisable(GL_CULL_FACE);
  ASSERT_TRUE(ReadWrl_M(ExampleMesh("three_shapes.wrl"), list, lastPoint, lastFace, false));
  const std::vector<Polygon> plain = Draw(list);
  ASSERT_EQ(plain.size(), drawn.size());
  for (const Polygon& p : plain) ExpectNear(p.colour, kPreset, 0.01f);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(WrlReader, EveryFaceListEndsAShapeOfItsOwn) {
  // The second shape has no colour keyword: it is still drawn from its own points.
  const std::string file =
      Write("shapes.wrl",
            "ambientColor [ 1 0 0 ] point [ 0 0 0, 1 0 0, 0 1 0 ] coordIndex [ 0, 1, 2, -1 ]\n"
            "point [ 0 0 2, 1 0 2, 0 1 2 ] coordIndex [ 0, 1, 2, -1, 1, 2, 0, -1 ]\n"
            "ambientColor [ 0 0 1 ] point [ 0 0 0, 1 0 0 ] coordIndex [ 0, 1,");
  unsigned list = 0;
  int lastPoint = 0, lastFace = 0;
  ASSERT_TRUE(ReadWrl_M(file, list, lastPoint, lastFace, true));
  // The third shape's two points are read, but its face list is cut before a face is complete. So
  // lastPoint is 1 from the third shape, while lastFace is still 1 from the second.
  EXPECT_EQ(lastPoint, 1);
  EXPECT_EQ(lastFace, 1);
  const std::vector<Polygon> drawn = Draw(list);
  // One triangle of the first shape and two of the second; the unfinished third adds none.
  ASSERT_EQ(drawn.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Each shape is drawn from its own points: the first lies at z = 0, the second at z = 2.
    EXPECT_NEAR(drawn[i].corners[0][2], i == 0 ? 0 : 2, 1e-4f);
    // The second shape keeps the red of the first, since no colour keyword came between them.
    ExpectNear(drawn[i].colour, {1, 0, 0}, 0.01f);
  }
}

}  // namespace
