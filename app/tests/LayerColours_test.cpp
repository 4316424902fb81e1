// View > Layer colours: the colour numbers' colours, and the view drawing each entity in its layer's
// colour while it is checked, in red while it is not.
#include "app/LayerColours.h"

#include <string>
#include <vector>

#include "app/tests/WindowTest.h"

namespace {

TEST(LayerColourTest, TheColourNumbersAsCadProgramsShowThem) {
  const struct {
    int number;
    unsigned rgb;
  } cases[] = {
      {1, 0xff0000},   {2, 0xffff00},   {3, 0x00ff00},  {4, 0x00ffff},   {5, 0x0000ff},  {6, 0xff00ff},
      {7, 0xffffff},                                     // white on the black view
      {8, 0x808080},   {9, 0xc0c0c0},   {10, 0xff0000},  // the first hue, bright
      {11, 0xff8080},                                    // and pale
      {18, 0x4d0000},                                    // darkest
      {50, 0xffff00},                                    // 60 degrees on
      {170, 0x0000ff},                                   // 240
      {250, 0x333333}, {255, 0xffffff}, {0, 0xffffff},  {256, 0xffffff}, {-3, 0xffffff},  // no layer's
                                                                                          // colour: as 7
  };
  for (const auto& c : cases) EXPECT_EQ(LayerColour(c.number), c.rgb) << c.number;
}

// How many pixels of the left and of the right half of the view are red and blue.
struct HalfColours {
  int redLeft = 0, blueLeft = 0, redRight = 0, blueRight = 0;
};

HalfColours ReadHalves() {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int width = viewport[2], height = viewport[3];
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  HalfColours halves;
  for (size_t i = 0; i < rgb.size() / 3; ++i) {
    const unsigned char r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
    const bool left = static_cast<int>(i % static_cast<size_t>(width)) < width / 2;
    const bool red = r > 200 && g < 60 && b<60, blue = b> 200 && r < 60 && g < 60;
    (left ? halves.redLeft : halves.redRight) += red;
    (left ? halves.blueLeft : halves.blueRight) += blue;
  }
  return halves;
}

class LayerColoursTest : public WindowTest {};

TEST_F(LayerColoursTest, EachEntityInItsLayersColourWhileChecked) {
  // A line on HOLES (colour 1) at the left, one on ENGRAVE (5) at the right.
  const auto line = [](double x, uint32_t layer) {
    TCadData e;
    e.Kind = ekLine;
    e.X1 = e.X2 = x;
    e.Y1 = -10, e.Y2 = 10;
    e.Layer = layer;
    return e;
  };
  Main().Dxf->Layers = {{"HOLES", 1}, {"ENGRAVE", 5}};
  Show({line(-10, 0), line(10, 1)}, -20, -10, 20, 10);
  EXPECT_FALSE(Main().LayerColours1->Checked()) << "off at first";
  for (const bool checked : {true, false}) {
    Main().LayerColours1->Click();
    ASSERT_EQ(Main().LayerColours1->Checked(), checked);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Main().BuildDisplayList();
    glFinish();
    const HalfColours halves = ReadHalves();
    EXPECT_GT(halves.redLeft, 0) << checked;
    EXPECT_EQ(halves.blueLeft, 0) << checked;
    EXPECT_EQ(halves.redRight > 0, !checked) << "ENGRAVE red unless checked";
    EXPECT_EQ(halves.blueRight > 0, checked) << "ENGRAVE blue while checked";
  }
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
