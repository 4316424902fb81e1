// Number texts. Display texts follow the user's locale decimal separator; G-code and
// data-file values always use ".".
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

// Parses [+-]digits[.digits][(e|E)[+-]digits] with at least one mantissa digit, the whole
// text, with `separator` as decimal separator. Rejects infinities, NaN, hexadecimal and
// values beyond the range of double.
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

// A token of up to 24 characters followed by zeros, copied without a call for the usual lengths.
class TPaddedToken {
 public:
  // False when the token is too long to be held.
  bool Hold(std::string_view text) {
    const size_t n = text.size();
    if (n > 24) return false;
    std::memset(chars_, 0, sizeof chars_);
    const char* from = text.data();
    // Overlapping fixed-size copies: no call for the usual lengths.
    if (n >= 8) {
      std::memcpy(chars_, from, 8);
      if (n > 16) std::memcpy(chars_ + 8, from + 8, 8);
      std::memcpy(chars_ + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(chars_, from, 4);
      std::memcpy(chars_ + n - 4, from + n - 4, 4);
    } else if (n > 0) {
      // The first, middle and last characters: all of 1 to 3.
      chars_[0] = from[0];
      chars_[n / 2] = from[n / 2];
      chars_[n - 1] = from[n - 1];
    }
    return true;
  }
  const char* Chars() const { return chars_; }

 private:
  char chars_[32];
};

// Eight characters as a word, the first in the lowest byte.
uint64_t Word(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

constexpr uint64_t EveryByte(uint8_t byte) { return uint64_t{0x0101010101010101} * byte; }

constexpr uint64_t kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// The run of digits that begins the characters at p, up to 7 of them: their count and value,
// a word at a time, as data-file numbers hold runs of 5 or 6 digits.
[[gnu::always_inline]] inline int DigitRun(const char* p, uint64_t& value) {
  // '0' to '9' become 0 to 9 and nothing else does. The top bit of a byte is then set where it
  // is above 9, by the carry of adding 0x76 or by itself; a carry out of a byte only spoils the
  // bytes after the first that is no digit. The last byte counts as none.
  const uint64_t digits = Word(p) ^ EveryByte('0');
  const uint64_t others = (((digits + EveryByte(0x76)) | digits) & EveryByte(0x80)) | uint64_t{1} << 63;
  const int top = std::countr_zero(others);  // the top bit of the first byte that is no digit
  // The run moved to the top bytes (in two shifts, so that an empty run shifts out whole):
  // zeros lead it and the characters after it drop out. Then neighbouring digits, pairs and
  // quadruples are joined, the first the more significant.
  uint64_t v = (digits << 8) << (63 - top);
  v = ((v * (1 + (10 << 8))) >> 8) & 0x00FF00FF00FF00FF;
  v = ((v * (1 + (100 << 16))) >> 16) & 0x0000FFFF0000FFFF;
  value = (v * (1 + (uint64_t{10000} << 32))) >> 32;
  return top / 8;
}

// Reads the run of digits at p into `mantissa` and counts them in `digits`; returns the end of the
// run. The zeros after a padded token end every run, so no length is tested and no word read
// goes beyond the 8 characters after the token. The mantissa wraps round beyond 19 digits.
const char* ReadDigits(const char* p, uint64_t& mantissa, int& digits) {
  for (int length = 7; length == 7;) {
    uint64_t value;
    length = DigitRun(p, value);
    mantissa = mantissa * kScales[length] + value;
    digits += length;
    p += length;
  }
  return p;
}

// A data-file number from its padded copy at p into `out`: at most 19 digits and a power of ten
// within 10^22. Then the mantissa (at most 2^53) and the power are both exact doubles, so one
// product or quotient is the correctly rounded value, as ParseDecimal gives. Returns false for
// anything else, which ParseDecimal then decides.
bool ReadDecimal(std::string_view text, const char* p, double& out) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* const end = p + text.size();
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  uint64_t mantissa = 0;
  int digits = 0;
  int exponent = 0;
  p = ReadDigits(p, mantissa, digits);
  if (*p == '.') {
    const char* const fraction = p + 1;
    p = ReadDigits(fraction, mantissa, digits);
    exponent = -static_cast<int>(p - fraction);
  }
  if (digits == 0 || digits > 19) return false;
  if (p != end) {
    if (*p != 'e' && *p != 'E') return false;
    ++p;
    bool negativeExponent = false;
    if (*p == '+' || *p == '-') negativeExponent = *p++ == '-';
    if (!IsDigit(*p)) return false;
    int written = 0;
    for (; IsDigit(*p); ++p) {
      if (written > 1000) return false;
      written = written * 10 + (*p - '0');
    }
    if (p != end) return false;
    exponent += negativeExponent ? -written : written;
  }
  if (mantissa > (uint64_t{1} << 53) || exponent < -22 || exponent > 22) return false;
  // Through a signed integer, which converts in one instruction: the mantissa is at most 2^53.
  const double m = static_cast<double>(static_cast<int64_t>(mantissa));
  const double value = exponent >= 0 ? m * kPowers[exponent] : m / kPowers[-exponent];
  out = negative ? -value : value;
  return true;
}

// DecimalValue of the tokens that ShortDecimal leaves, from their padded copy when they have one.
[[gnu::noinline]] double ExactDecimalValue(std::string_view token, const char* padded) {
  double value = 0;
  return (padded && ReadDecimal(token, padded, value)) || ParseDecimal(token, '.', value) ? value : 0.0;
}

// The usual data-file number, [-]digits.digits with runs of at most 6 digits, from its padded
// copy at p into `out`, as ReadDecimal; false for anything else. Straight code without calls,
// so that it needs no stack frame.
[[gnu::always_inline]] inline bool ShortDecimal(std::string_view text, const char* p, double& out) {
  static constexpr double kFractions[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  const char* const end = p + text.size();
  const bool negative = *p == '-';
  p += negative;
  uint64_t whole;
  const int wholeDigits = DigitRun(p, whole);
  p += wholeDigits;
  if (*p != '.' || wholeDigits == 7) return false;
  uint64_t fraction;
  const int fractionDigits = DigitRun(p + 1, fraction);
  if (p + 1 + fractionDigits != end || fractionDigits == 7 || wholeDigits + fractionDigits == 0) return false;
  // At most 12 digits: the mantissa and the power are exact doubles.
  const auto mantissa = static_cast<int64_t>(whole * kScales[fractionDigits] + fraction);
  const double value = static_cast<double>(mantissa) / kFractions[fractionDigits];
  out = negative ? -value : value;
  return true;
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

double DecimalValue(std::string_view token) {
  TPaddedToken padded;
  if (!padded.Hold(token)) return ExactDecimalValue(token, nullptr);
  double value;
  return ShortDecimal(token, padded.Chars(), value) ? value : ExactDecimalValue(token, padded.Chars());
}

int TruncatedDecimal(std::string_view token) {
  const double value = std::trunc(DecimalValue(token));
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

namespace {

// LeadingInteger of the tokens that are no group code of 1 to 3 digits.
[[gnu::noinline]] int LeadingIntegerOfAnyLength(std::string_view token) {
  const char* p = token.data();
  const char* const end = p + token.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Nine digits stay below the 32-bit range: only a longer run, never a group code, needs the
  // saturating loop.
  const char* const unsaturated = p + std::min<ptrdiff_t>(end - p, 9);
  long long value = 0;
  for (unsigned digit; p != unsaturated && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
    value = value * 10 + digit;
  constexpr long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  if (p == unsaturated) {
    for (; p != end && IsDigit(*p); ++p) {
      value = value * 10 + (*p - '0');
      if (value > limit) value = limit;
    }
  }
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(value > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : value);
}

}  // namespace

int LeadingInteger(std::string_view token) {
  // Group codes of 1 to 3 digits, the most common tokens of a drawing, without a loop: from
  // the first, middle and last characters (for 2 characters the middle one is the last).
  static constexpr unsigned kFirstScale[] = {0, 0, 10, 100}, kMiddleScale[] = {0, 0, 0, 10};
  const size_t n = token.size();
  if (n - 1 < 3) {
    const char* const p = token.data();
    const unsigned first = static_cast<unsigned char>(p[0]) - unsigned{'0'};
    const unsigned middle = static_cast<unsigned char>(p[n / 2]) - unsigned{'0'};
    const unsigned last = static_cast<unsigned char>(p[n - 1]) - unsigned{'0'};
    if (first <= 9 && middle <= 9 && last <= 9)
      return static_cast<int>(first * kFirstScale[n] + middle * kMiddleScale[n] + last);
  }
  return LeadingIntegerOfAnyLength(token);
}
