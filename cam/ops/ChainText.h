// How warnings name a chain of the drawing: "chain 2 from X42 Y20", its number counted from 1 and its
// first point in the drawing's units, to a thousandth.
#pragma once

#include <string>

#include "cam/geometry/Contour.h"
#include "platform/vcl/NumberText.h"

// A length in the drawing's units from program units (`scale`: program units per drawing unit).
inline std::string DrawingNumberText(double value, double scale) {
  return FloatToStr(RoundTo(value / scale, -3)).c_str();
}

inline std::string DrawingPointText(TCutPoint p, double scale) {
  std::string text = "X";
  return text.append(DrawingNumberText(p.X, scale)).append(" Y").append(DrawingNumberText(p.Y, scale));
}

inline std::string ChainText(const TContour& contour, double scale) {
  std::string text = "chain ";
  return text.append(std::to_string(contour.Chain + 1))
      .append(" from ")
      .append(DrawingPointText(contour.Segments.front().Start, scale));
}
