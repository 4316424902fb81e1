// Angle conversions and the no-value marker shared by the library's sources (not exported).
// Degrees go to radians as angle * pi * (1/180), radians back as angle * 180 * (1/pi).
#pragma once

#include <limits>

namespace quadrel {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

inline double Radians(double degrees) { return degrees * kPi * (1.0 / 180); }
inline double Degrees(double radians) { return radians * 180 * (1.0 / kPi); }

// A quotient whose divisor is zero has no value; IEEE would give an infinity or a NaN of either kind.
inline double Quotient(double numerator, double divisor) {
  return divisor == 0 ? kNoValue : numerator / divisor;
}

}  // namespace quadrel
