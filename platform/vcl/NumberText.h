// Every conversion between numbers and text in the tool set: the display formats,
// the G-code number rule, and the strict and defaulting text-to-number conversions.
#pragma once

#include "platform/vcl/AnsiString.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>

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

// The reading of a data file's real value: the whole token as a decimal number with
// optional sign, fraction and exponent, "." as separator. Anything else, and anything
// outside the finite range of double, reads as 0.
double DecimalValue(std::string_view token);
// A data file's real value (as DecimalValue) truncated toward zero to an integer, saturated
// to the 32-bit range: the reading of an index written as a real number ("1.9" is 1).
int TruncatedDecimal(std::string_view token);
// The integer formed by a token's leading decimal digits with an optional sign; 0 when
// the token does not begin with digits; saturated to the 32-bit range.
int LeadingInteger(std::string_view token);
