// The colour index as a formula over hue and shade, with the first nine and the greys as a table: the
// palette CAD programs show, near enough that a layer looks as its author chose.
#include "app/LayerColours.h"

#include <array>
#include <cmath>

namespace {

constexpr std::array<unsigned, 10> kFirst = {0xffffff, 0xff0000, 0xffff00, 0x00ff00, 0x00ffff,
                                             0x0000ff, 0xff00ff, 0xffffff, 0x808080, 0xc0c0c0};
constexpr std::array<unsigned, 6> kGreys = {0x333333, 0x505050, 0x696969, 0x828282, 0xbebebe, 0xffffff};
// The brightness of the shades 0-1, 2-3, ... 8-9 of a hue.
constexpr std::array<double, 5> kShades = {1.0, 0.8, 0.6, 0.5, 0.3};

unsigned Rgb(double r, double g, double b) {
  const auto byte = [](double v) { return static_cast<unsigned>(std::lround(v * 255)); };
  return byte(r) << 16 | byte(g) << 8 | byte(b);
}

}  // namespace

unsigned LayerColour(int number) {
  if (number >= 1 && number <= 9) return kFirst[static_cast<size_t>(number)];
  if (number >= 250 && number <= 255) return kGreys[static_cast<size_t>(number - 250)];
  if (number < 10 || number > 255) return kFirst[7];
  // A hue of the colour wheel at full value and saturation: red at 0, yellow at 60 degrees, ...
  const double hue = (number / 10 - 1) * 15.0 / 60;
  const double x = 1 - std::fabs(std::fmod(hue, 2.0) - 1);
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = 1, g = x;
      break;
    case 1:
      r = x, g = 1;
      break;
    case 2:
      g = 1, b = x;
      break;
    case 3:
      g = x, b = 1;
      break;
    case 4:
      r = x, b = 1;
      break;
    default:
      r = 1, b = x;
      break;
  }
  const int shade = number % 10;
  // The odd shades are pale: half way to white before the shade darkens them.
  const auto pale = [&](double v) { return shade % 2 ? (v + 1) / 2 : v; };
  const double value = kShades[static_cast<size_t>(shade / 2)];
  return Rgb(pale(r) * value, pale(g) * value, pale(b) * value);
}

std::vector<unsigned> LayerColours(const TDxf_Class& drawing) {
  std::vector<unsigned> colours;
  colours.reserve(drawing.Layers.size());
  for (const TLayer& layer : drawing.Layers) colours.push_back(LayerColour(layer.Colour));
  return colours;
}
