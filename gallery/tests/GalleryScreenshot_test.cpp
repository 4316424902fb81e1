// The gallery as its users start it: --screenshot draws the catalogue once and writes a PNG in which
// every cell shows its part, lit and whole, and its name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gallery/CatalogueLayout.h"
#include "gallery/CatalogueParts.h"
#include "gallery/tests/GalleryPicture.h"

namespace {

TEST(GalleryScreenshot, EveryCellShowsItsWholePartLitAndItsName) {
  const std::string path = ::testing::TempDir() + "lumora-gallery-screenshot.png";
  std::remove(path.c_str());
  ASSERT_EQ(std::system((std::string(GALLERY_PROGRAM) + " --screenshot '" + path + "'").c_str()), 0);
  const Picture picture = ReadPng(path);
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 800);

  const auto& parts = CatalogueParts();
  const int count = static_cast<int>(parts.size());
  std::vector<std::string> flat;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(parts[i].name);
    const CellBox cell = CatalogueCell(i, count, picture.width, picture.height);
    // The background is what the cell's corner above its label shows.
    const unsigned char* background = picture.At(cell.x + 2, cell.y + cell.height - 2);
    int partPixels = 0, shades = 0, labelPixels = 0;
    int previous = -1;
    for (int y = cell.y + kLabelStrip + 2; y < cell.y + cell.height - 2; ++y) {
      for (int x = cell.x + 2; x < cell.x + cell.width - 2; ++x) {
        const unsigned char* p = picture.At(x, y);
        if (Difference(p, background) <= 24) continue;
        ++partPixels;
        const int shade = p[0] + p[1] + p[2];
        shades += previous >= 0 && std::abs(shade - previous) > 3;
        previous = shade;
      }
    }
    for (int y = cell.y + 2; y < cell.y + kLabelStrip - 1; ++y)
      for (int x = cell.x + 2; x < cell.x + cell.width - 2; ++x)
        labelPixels += Difference(picture.At(x, y), background) > 64;
    // Not cut off by its cell: the edges of the part's area show only the background.
    int edgePixels = 0;
    const int left = cell.x + 2, right = cell.x + cell.width - 3;
    const int bottom = cell.y + kLabelStrip, top = cell.y + cell.height - 3;
    for (int x = left; x <= right; ++x)
      edgePixels += (Difference(picture.At(x, bottom), background) > 24) +
                    (Difference(picture.At(x, top), background) > 24);
    for (int y = bottom; y <= top; ++y)
      edgePixels += (Difference(picture.At(left, y), background) > 24) +
                    (Difference(picture.At(right, y), background) > 24);
    EXPECT_GT(partPixels, 300);
    EXPECT_GT(labelPixels, 10);
    EXPECT_EQ(edgePixels, 0);
    if (shades <= 20) flat.push_back(parts[i].name);
  }
  // Lit: the surfaces take different shades, except on the tube that emits no normals of its own.
  EXPECT_THAT(flat, ::testing::ElementsAre("Point2Cylinder"));
}

}  // namespace
