// Every conversion between numbers and text in the tool set: the display formats,
// the G-code number rule, and the strict and defaulting text-to-number conversions. The readers
// of data files read their numbers through DataNumbers.h, beside this.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "platform/vcl/AnsiString.h"

// Raised by the strict conversions; the message quotes the offending text.
class __attribute__((visibility("default"))) EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};

enum TFloatFormat { ffGeneral, ffExponent, ffFixed };

// General format: at most 15 significant digits, no trailing zeros, fixed notation unless
// the magnitude is below 0.00001 or has more than 15 integer digits; the user's decimal separator.
AnsiString FloatToStr(double value);
// ffFixed with `digits` decimals (falls back to ffGeneral when the integer part has more
// than `precision` digits); ffGeneral and ffExponent with `precision` significant digits.
AnsiString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
// Rounds to a multiple of 10^digit, exact halves to the even multiple.
double RoundTo(double value, int digit);

// G-code number: snapped to 0.0001 (halves to even), up to 15 significant digits,
// always "." as decimal separator, "0" for anything that snaps to zero.
AnsiString GCodeNumber(double value);
// The most characters GCodeNumber gives.
constexpr size_t kGCodeNumberLength = 32;
// GCodeNumber written at `out`, which has room for kGCodeNumberLength characters; returns the end
// of what it wrote. For writers of long programs, without a string per number.
char* WriteGCodeNumber(double value, char* out);

// Strict conversions: the whole text (blanks around it allowed) must be the number.
// Decimal separator: "." or the user's.
double StrToFloat(std::string_view text);
int StrToInt(std::string_view text);
double StrToFloatDef(std::string_view text, double fallback);
int StrToIntDef(std::string_view text, int fallback);

// The grammar every text-to-number conversion shares: the whole text as
// [+-]digits[separator digits][(e|E)[+-]digits] with at least one mantissa digit, `separator` as
// decimal separator. False for anything else, infinities, NaN and values beyond the range of
// double; a value too small to hold reads as 0.
bool ParseDecimal(std::string_view text, char separator, double& out);
