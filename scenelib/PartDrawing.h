// Internal helpers of the machine-part sources: byte colours, double lengths handed to OpenGL as
// floats, the angle constants the parts step by, and the sweep loop that keeps every sweep finite.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "scenelib/PartPrimitives.h"

namespace lumora::parts {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kDegree = 0.017453292519943295;  // pi/180
// The angle steps of the sweeps. These literal doubles, not the quotients of kPi, decide how many
// steps a sweep takes where an end falls on a multiple of the step.
inline constexpr double kStep7_5 = 0.1308996938995747;  // pi/24
inline constexpr double kStep15 = 0.26179938779914946;  // pi/12
inline constexpr double kStep18 = 0.3141592653589793;   // pi/10
inline constexpr double kStep6 = 0.10471975511965978;   // pi/30

// More steps than this only repeat turns already drawn or ask for more than a display list can
// usefully hold; an endless or NaN span would never finish. Such sweeps draw nothing.
inline constexpr double kMaxSweepSteps = 1 << 20;

inline bool SweepFits(double span, double step) {
  return std::isfinite(span) && std::fabs(span) <= step * kMaxSweepSteps;
}

// body(angle) for angle = start, start + step, ... while angle <= end; the angle advances by
// repeated addition in double precision, so the count is that of the original stepping.
template <class Body>
void Sweep(double start, double end, double step, Body body) {
  if (!SweepFits(end - start, step)) return;
  for (double angle = start; angle <= end; angle += step) body(angle);
}

// The part colours are bytes for the signed-byte call: 127 is full intensity, 128 and more negative.
inline void PartColour(unsigned char red, unsigned char green, unsigned char blue) {
  glColor3b(static_cast<GLbyte>(red), static_cast<GLbyte>(green), static_cast<GLbyte>(blue));
}

inline void Vertex(double x, double y, double z) {
  glVertex3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

inline void Normal(double x, double y, double z) {
  glNormal3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

inline void Move(double x, double y, double z) {
  glTranslatef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

inline void Turn(double degrees, double x, double y, double z) {
  glRotatef(static_cast<float>(degrees), static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// The solid boxes the larger parts are assembled from.
inline void Box(double sizeX, double sizeY, double sizeZ) {
  drawLongBox(static_cast<float>(sizeX), static_cast<float>(sizeY), static_cast<float>(sizeZ), GL_QUADS);
}

// A groove cannot be wider than the part it is cut into: a larger radius is drawn as the largest
// that fits, so the part keeps its outline instead of folding through itself.
inline double GrooveThatFits(double grooveRadius, double largest) {
  return std::min(grooveRadius, std::max(0.0, largest));
}

}  // namespace lumora::parts
