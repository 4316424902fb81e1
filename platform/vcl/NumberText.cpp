// Number texts. Display texts follow the user's locale decimal separator; G-code always
// uses ".".
#include "platform/vcl/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

char LocaleSeparator() {
  const lconv* conv = std::localeconv();
  return (conv && conv->decimal_point && conv->decimal_point[0]) ? conv->decimal_point[0] : '.';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool ParseInteger(std::string_view text, int& out) {
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text[0] == '-') return false;
  }
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Digits and decimal exponent of |value| rounded to `precision` significant digits,
// trailing zeros dropped: 0.0123 -> ("123", -2).
void SignificantDigits(double value, int precision, std::string& digits, int& exponent) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
  const std::string_view s(buf);
  const size_t e = s.find('e');
  digits.clear();
  for (size_t i = 0; i < e; ++i)
    if (IsDigit(s[i])) digits += s[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  exponent = std::atoi(buf + e + 1);
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

std::string FixedFromDigits(bool negative, const std::string& digits, int exponent, char separator) {
  std::string out = negative ? "-" : "";
  if (exponent < 0) {
    out += '0';
    out += separator;
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
  } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
    out += digits;
    out.append(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
  } else {
    out.append(digits, 0, static_cast<size_t>(exponent) + 1);
    out += separator;
    out.append(digits, static_cast<size_t>(exponent) + 1);
  }
  return out;
}

std::string ScientificFromDigits(bool negative, const std::string& digits, int exponent, char separator) {
  std::string out = negative ? "-" : "";
  out += digits[0];
  if (digits.size() > 1) {
    out += separator;
    out.append(digits, 1);
  }
  out += 'E';
  out += std::to_string(exponent);
  return out;
}

std::string General(double value, int precision, char separator, double fixedBelow) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return "0";
  std::string digits;
  int exponent = 0;
  SignificantDigits(value, precision, digits, exponent);
  const bool negative = value < 0;
  if (std::fabs(value) < fixedBelow || exponent >= precision)
    return ScientificFromDigits(negative, digits, exponent, separator);
  return FixedFromDigits(negative, digits, exponent, separator);
}

// The decimal digit pairs "00" to "99", two characters a pair.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the two digits of `pair` (below 100) just before `end`; returns where they begin.
char* PairBefore(char* end, uint32_t pair) {
  return static_cast<char*>(std::memcpy(end - 2, &kDigitPairs[2 * pair], 2));
}

// Writes the digits of `number`, without leading zeros, to end just before `end`, a pair at a
// time; returns where they begin.
char* DigitsBefore(char* end, uint32_t number) {
  for (; number >= 100; number /= 100) end = PairBefore(end, number % 100);
  if (number >= 10) return PairBefore(end, number);
  *--end = static_cast<char>('0' + number);
  return end;
}

// WriteGCodeNumber of a value with 1e15 steps or more, NaN and the infinities, through the
// general form. Kept apart so that the common numbers need no stack frame for it.
[[gnu::noinline]] char* WriteLargeGCodeNumber(double value, char* out) {
  // + 0.0 turns a snapped -0 into 0.
  const double snapped = RoundTo(value, -4) + 0.0;
  std::string text;
  if (!std::isfinite(snapped)) {
    text = NonFinite(snapped);
  } else if (std::fabs(snapped) >= 1e15) {
    text = General(snapped, 15, '.', 0.00001);
  } else {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, snapped, std::chars_format::general, 15);
    text.assign(buf, ec == std::errc() ? static_cast<size_t>(end - buf) : 0);
  }
  return std::copy(text.begin(), text.end(), out);
}

}  // namespace

bool ParseDecimal(std::string_view text, char separator, double& out) {
  size_t i = 0;
  const size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && IsDigit(text[i])) ++i, ++digits;
  size_t separatorAt = std::string_view::npos;
  if (i < n && text[i] == separator) {
    separatorAt = i++;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && IsDigit(text[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != n) return false;

  // from_chars takes no leading '+' and only '.' as separator.
  std::string_view body = text[0] == '+' ? text.substr(1) : text;
  std::string copy;
  if (separatorAt != std::string_view::npos && separator != '.') {
    copy.assign(body);
    copy[separatorAt - (text.size() - body.size())] = '.';
    body = copy;
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Underflow is a value too small to hold: it is 0. Overflow has no value.
    const size_t e = body.find_first_of("eE");
    if (e != std::string_view::npos && e + 1 < body.size() && body[e + 1] == '-') {
      out = 0;
      return true;
    }
    return false;
  }
  if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

AnsiString FloatToStr(double value) { return General(value, 15, LocaleSeparator(), 0.00001); }

AnsiString FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
  const char separator = LocaleSeparator();
  precision = precision < 1 ? 1 : (precision > 18 ? 18 : precision);
  if (!std::isfinite(value)) return NonFinite(value);
  switch (format) {
    case ffFixed: {
      if (std::fabs(value) >= std::pow(10.0, precision)) return General(value, precision, separator, 0.00001);
      digits = digits < 0 ? 0 : (digits > 18 ? 18 : digits);
      char buf[400];
      std::snprintf(buf, sizeof buf, "%.*f", digits, value);
      std::string out(buf);
      // A negative zero loses its sign. Built by appending: GCC 12 at -O3 sees a false overlap in
      // the string sum.
      std::string negativeZero = "-0";
      if (digits) negativeZero.append(1, '.').append(static_cast<size_t>(digits), '0');
      if (out == negativeZero) out.erase(0, 1);
      for (char& c : out)
        if (c == '.') c = separator;
      return out;
    }
    case ffExponent: {
      if (value == 0) return "0";
      std::string d;
      int exponent = 0;
      SignificantDigits(value, precision, d, exponent);
      return ScientificFromDigits(value < 0, d, exponent, separator);
    }
    case ffGeneral:
      break;
  }
  return General(value, precision, separator, 0.00001);
}

double RoundTo(double value, int digit) {
  const double factor = std::pow(10.0, digit);
  const double rounded = std::nearbyint(value / factor) * factor;
  // A finite value whose count of steps lies beyond the double range is far finer than its own
  // resolution: it is its own rounding, not an infinity.
  return std::isfinite(rounded) || !std::isfinite(value) ? rounded : value;
}

char* WriteGCodeNumber(double value, char* out) {
  constexpr double kStep = 1e-4;  // RoundTo's factor for digit -4, pow(10, -4)
  const double unsnapped = std::fabs(value / kStep);
  if (!(unsnapped < 0x1p52)) return WriteLargeGCodeNumber(value, out);
  // From 2^52 on, the doubles are the integers: the sum rounds the count of steps to the nearest
  // integer (halves to even, as nearbyint), and its low bits are that integer.
  const uint64_t count = std::bit_cast<uint64_t>(unsnapped + 0x1p52) - std::bit_cast<uint64_t>(0x1p52);
  if (count >= 1'000'000'000'000'000) return WriteLargeGCodeNumber(value, out);

  // At most 15 significant digits: the general form of the snapped value is the count of
  // ten-thousandths with the point put in and trailing zeros dropped. Written right to left by
  // digit pairs, as G-code programs hold millions of these numbers: the whole part ends at
  // text[kPoint], the point and the four fraction digits follow.
  constexpr size_t kPoint = 19;
  char text[40] = {};
  const uint64_t whole = count / 10000;
  const auto fraction = static_cast<uint32_t>(count - whole * 10000);
  text[kPoint] = '.';
  PairBefore(PairBefore(text + kPoint + 5, fraction % 100), fraction / 100);
  // Whole parts beyond 32 bits are written in two pieces.
  constexpr uint64_t kLow = 100'000'000;
  char* first = text + kPoint;
  if (whole >= kLow) {
    auto low = static_cast<uint32_t>(whole % kLow);
    for (int pair = 0; pair < 4; ++pair, low /= 100) first = PairBefore(first, low % 100);
  }
  first = DigitsBefore(first, static_cast<uint32_t>(whole >= kLow ? whole / kLow : whole));
  // The point and the fraction, with the three characters before them, read as a word whose
  // trailing '0's, and the point when all four are '0', are zero bytes at its top; the set low
  // bytes end the count there.
  uint64_t tail = 0;
  std::memcpy(&tail, text + kPoint - 3, 8);
  const int trailing = std::countl_zero((tail ^ 0x303030302E000000) | 0xFFFFFF) / 8;
  // A count of zero has no sign: a snapped -0 is 0.
  *out = '-';
  out += std::signbit(value) && count != 0;
  // One fixed-size copy: the text is at most 16 characters and `out` has room for more.
  std::memcpy(out, first, 16);
  return out + (text + kPoint + 5 - trailing - first);
}

AnsiString GCodeNumber(double value) {
  char buf[kGCodeNumberLength];
  return AnsiString(std::string_view(buf, static_cast<size_t>(WriteGCodeNumber(value, buf) - buf)));
}

double StrToFloat(std::string_view text) {
  const std::string_view t = Trim(text);
  double value = 0;
  if (ParseDecimal(t, '.', value) || ParseDecimal(t, LocaleSeparator(), value)) return value;
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

int StrToInt(std::string_view text) {
  int value = 0;
  if (ParseInteger(Trim(text), value)) return value;
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

double StrToFloatDef(std::string_view text, double fallback) {
  const std::string_view t = Trim(text);
  double value = 0;
  if (ParseDecimal(t, '.', value) || ParseDecimal(t, LocaleSeparator(), value)) return value;
  return fallback;
}

int StrToIntDef(std::string_view text, int fallback) {
  int value = 0;
  return ParseInteger(Trim(text), value) ? value : fallback;
}
