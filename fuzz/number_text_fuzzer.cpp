// Fuzz target: the number texts and the data-file numbers of platform/vcl. Byte 0 picks
// the C locale or one with a decimal comma; bytes 1-8 (a double) and 9-10 (precision and digits) go through
// every number-to-text conversion, the rest, read as text, through every text-to-number conversion. Each text
// written must read back as its number to the precision it was written with.
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/vcl/DataNumbers.h"
#include "platform/vcl/NumberText.h"

namespace {

constexpr size_t kNumberBytes = 11;
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();

bool Near(double read, double written, double tolerance) {
  return std::fabs(read - written) <= tolerance + kSmallest;
}

// Whether `text`, written for `value` to within `tolerance`, reads back as it. Rounding may carry
// a value next to the end of the double range beyond it, where no text reads back.
bool ReadsBack(const AnsiString& text, double value, double tolerance) {
  try {
    return Near(StrToFloat(text), value, tolerance);
  } catch (const EConvertError&) {
    return std::fabs(value) + tolerance >= std::numeric_limits<double>::max();
  }
}

// A strict conversion raises exactly when its defaulting twin falls back, and agrees with it
// otherwise.
void CheckTextToNumber(std::string_view text) {
  bool floatFails = false;
  double value = 0;
  try {
    value = StrToFloat(text);
    Require(std::isfinite(value), "StrToFloat gives a finite number");
  } catch (const EConvertError&) {
    floatFails = true;
  }
  for (const double fallback : {1.5, -2.5}) {
    const double byDefault = StrToFloatDef(text, fallback);
    Require(floatFails ? byDefault == fallback : byDefault == value, "StrToFloatDef agrees with StrToFloat");
  }

  bool intFails = false;
  int integer = 0;
  try {
    integer = StrToInt(text);
  } catch (const EConvertError&) {
    intFails = true;
  }
  for (const int fallback : {7, -9}) {
    const int byDefault = StrToIntDef(text, fallback);
    Require(intFails ? byDefault == fallback : byDefault == integer, "StrToIntDef agrees with StrToInt");
  }
  if (!intFails)
    Require(!floatFails && value == integer, "an integer text is a float text of the same value");

  // A data file's reading is the strict reading of the bare token with "." alone: the same
  // value, sign of zero included, or 0 where the strict reading fails.
  const double decimal = DecimalValue(text);
  Require(std::isfinite(decimal), "DecimalValue gives a finite number");
  if (decimal != 0) Require(!floatFails && value == decimal, "DecimalValue agrees with StrToFloat");
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  const bool bare = text.find(',') == std::string_view::npos &&
                    (text.empty() || (!blank(text.front()) && !blank(text.back())));
  if (bare)
    Require(floatFails ? decimal == 0 : decimal == value && std::signbit(decimal) == std::signbit(value),
            "DecimalValue reads a bare token as StrToFloat does");
  const double truncated = std::trunc(decimal);
  const int expectedIndex = truncated >= std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
                            : truncated <= std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                                           : static_cast<int>(truncated);
  Require(TruncatedDecimal(text) == expectedIndex, "TruncatedDecimal saturates the truncated value");
}

void CheckNumberToText(double value, int precision, int digits) {
  if (!std::isfinite(value)) {
    const std::string expected = std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
    Require(FloatToStr(value) == expected, "FloatToStr names a value that is no number");
    return;
  }
  const double magnitude = std::fabs(value);
  Require(ReadsBack(FloatToStr(value), value, magnitude * 5.5e-15), "FloatToStr keeps 15 digits");

  const int p = precision < 1 ? 1 : (precision > 18 ? 18 : precision);
  // Half a unit of the last digit written, and two units of the double read back.
  const double significant = magnitude * (0.501 * std::pow(10.0, 1 - p) + 4.5e-16);
  Require(ReadsBack(FloatToStrF(value, ffGeneral, precision, digits), value, significant),
          "FloatToStrF general keeps its precision");
  Require(ReadsBack(FloatToStrF(value, ffExponent, precision, digits), value, significant),
          "FloatToStrF exponent keeps its precision");
  const int d = digits < 0 ? 0 : (digits > 18 ? 18 : digits);
  const double fixed =
      magnitude >= std::pow(10.0, p) ? significant : 0.501 * std::pow(10.0, -d) + magnitude * 1e-15;
  Require(ReadsBack(FloatToStrF(value, ffFixed, precision, digits), value, fixed),
          "FloatToStrF fixed keeps its digits");

  const AnsiString gcode = GCodeNumber(value);
  Require(gcode.find(',') == std::string::npos, "G-code numbers always use a point");
  Require(gcode != "INF" && gcode != "-INF" && gcode != "NAN", "a finite number is a finite G-code number");
  const double snap = 0.5001e-4 + magnitude * 1e-14;
  Require(Near(DecimalValue(gcode), value, snap) || magnitude + snap >= std::numeric_limits<double>::max(),
          "a G-code number is within its snap");

  const int digit = digits % 21;
  const double rounded = RoundTo(value, digit);
  Require(std::isfinite(rounded), "RoundTo of a finite number is finite");
  Require(Near(rounded, value, 0.5001 * std::pow(10.0, digit) + magnitude * 1e-15),
          "RoundTo stays within a half step");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool comma = false;
  const bool wantComma = size > 0 && (data[0] & 1);
  if (wantComma != comma) {
    // Without the locale the comma reading is simply not exercised.
    if (!std::setlocale(LC_ALL, wantComma ? "de_DE.UTF-8" : "C")) std::setlocale(LC_ALL, "C");
    comma = wantComma;
  }
  const char* text = reinterpret_cast<const char*>(data);
  if (size < kNumberBytes) {
    CheckTextToNumber(std::string_view(text, size));
    return 0;
  }
  double value;
  std::memcpy(&value, data + 1, sizeof value);
  CheckNumberToText(value, static_cast<int8_t>(data[9]), static_cast<int8_t>(data[10]));
  CheckTextToNumber(std::string_view(text + kNumberBytes, size - kNumberBytes));
  return 0;
}
