// The numbers of data files (DXF group values, VRML values): decimal texts with "." whatever the
// locale, read by straight code for the usual short forms and by the platform's grammar otherwise.
#include "platform/vcl/DataNumbers.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/vcl/NumberText.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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
bool ReadPaddedDecimal(std::string_view text, const char* p, double& out) {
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

// DecimalNumber of the tokens that ShortDecimal leaves, from their padded copy when they have one.
[[gnu::noinline]] bool ExactDecimal(std::string_view token, const char* padded, double& value) {
  return (padded && ReadPaddedDecimal(token, padded, value)) || ParseDecimal(token, '.', value);
}

// The usual data-file number, [-]digits.digits with runs of at most 6 digits, from its padded
// copy at p into `out`, as ReadPaddedDecimal; false for anything else. Straight code without calls,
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

}  // namespace

bool DecimalNumber(std::string_view token, double& value) {
  TPaddedToken padded;
  if (!padded.Hold(token)) return ExactDecimal(token, nullptr, value);
  return ShortDecimal(token, padded.Chars(), value) || ExactDecimal(token, padded.Chars(), value);
}

double DecimalValue(std::string_view token) {
  double value = 0;
  return DecimalNumber(token, value) ? value : 0.0;
}

int TruncatedDecimal(std::string_view token) {
  const double value = std::trunc(DecimalValue(token));
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
