// The gallery's mesh modes as users start them: --wrl and --wrl-multi draw the example meshes lit,
// whole and in their files' colours; a file that cannot be shown is named.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "gallery/tests/GalleryPicture.h"

namespace {

std::string Example(const std::string& name) {
  return std::string(std::getenv("DRAFTLUX_SOURCE_DIR")) + "/examples/meshes/" + name;
}

// What a screenshot shows above the summary line at the bottom.
struct Seen {
  int meshPixels = 0, shades = 0, edgePixels = 0;
  int bluish = 0, warm = 0;  // pixels clearly bluer or redder than the grey background
};

Seen Look(const Picture& picture) {
  Seen seen;
  const unsigned char* background = picture.At(2, picture.height - 3);
  const int bottom = 24, top = picture.height - 1, right = picture.width - 1;
  int previous = -1;
  for (int y = bottom; y <= top; ++y) {
    for (int x = 0; x <= right; ++x) {
      const unsigned char* p = picture.At(x, y);
      if (Difference(p, background) <= 24) continue;
      ++seen.meshPixels;
      const int shade = p[0] + p[1] + p[2];
      seen.shades += previous >= 0 && std::abs(shade - previous) > 3;
      previous = shade;
      seen.bluish += p[2] > p[0] + 30;
      seen.warm += p[0] > p[2] + 30;
      seen.edgePixels += x == 0 || x == right || y == bottom || y == top;
    }
  }
  return seen;
}

TEST(MeshScene, ShowsTheExampleMeshesLitWholeAndInTheirColours) {
  const struct {
    const char* mode;
    const char* file;
    bool bluish, warm;
  } cases[] = {
      {"--wrl", "cube.wrl", true, false},
      {"--wrl", "hexnut.wrl", false, true},
      {"--wrl-multi", "three_shapes.wrl", true, true},
      // ReadWrl reads the first shape of the three only: the plate, in the last diffuseColor (the nut's).
      {"--wrl", "three_shapes.wrl", false, true},
  };
  const std::string path = ::testing::TempDir() + "lumora-gallery-mesh.png";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.file);
    std::remove(path.c_str());
    ASSERT_EQ(std::system((std::string(GALLERY_PROGRAM) + " " + c.mode + " '" + Example(c.file) +
                           "' --screenshot '" + path + "'")
                              .c_str()),
              0);
    const Picture picture = ReadPng(path);
    ASSERT_EQ(picture.width, 1280);
    const Seen seen = Look(picture);
    EXPECT_GT(seen.meshPixels, 20000);
    EXPECT_GT(seen.shades, 20) << "lit surfaces take different shades";
    EXPECT_EQ(seen.edgePixels, 0) << "framed whole";
    EXPECT_EQ(seen.bluish > 1000, c.bluish) << seen.bluish;
    EXPECT_EQ(seen.warm > 1000, c.warm) << seen.warm;
  }
}

TEST(MeshScene, AFileThatCannotBeShownIsNamed) {
  const std::string empty = ::testing::TempDir() + "lumora-gallery-no-points.wrl";
  std::ofstream(empty) << "coordIndex [ 0, 1, 2, -1 ]\n";
  const std::string missing = ::testing::TempDir() + "lumora-gallery-missing.wrl";
  const std::string said = ::testing::TempDir() + "lumora-gallery-mesh.txt";
  for (const auto& [mode, file, says] :
       {std::tuple{"--wrl", missing, "cannot read the mesh file " + missing},
        std::tuple{"--wrl-multi", missing, "cannot read the mesh file " + missing},
        std::tuple{"--wrl", empty, empty + " holds no points to show"}}) {
    SCOPED_TRACE(says);
    EXPECT_NE(std::system((std::string(GALLERY_PROGRAM) + " " + mode + " '" + file + "' --screenshot '" +
                           ::testing::TempDir() + "unused.png' 2>'" + said + "'")
                              .c_str()),
              0);
    std::string message;
    std::getline(std::ifstream(said), message);
    EXPECT_THAT(message, ::testing::HasSubstr(says));
  }
}

}  // namespace
