// The numbers of data files: the tokens read and refused, and the rounding of the short cuts
// against the C library's correctly rounded reading.
#include "platform/vcl/DataNumbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

struct TextCase {
  double value;
  const char* text;
};

TEST(DataNumbers, DecimalValueOfDataTokens) {
  const TextCase cases[] = {
      {10.5, "10.5"}, {-3, "-3"}, {1000, "1E3"}, {0.25, ".25"}, {5, "5."},       {2, "+2"},
      {0, "1,5"},     {0, "nan"}, {0, "inf"},    {0, "-INF"},   {0, "0x1A"},     {0, "1e999"},
      {0, "1e-999"},  {0, ""},    {0, "e5"},     {0, "1e"},     {0, "AcDbLine"}, {0, "12abc"},
      {0, "."},       {0, "-."},  {0, "-"},      {0, "1.2.3"},  {0, "--1"},      {0, "1.5-"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalValue(c.text), c.value) << c.text;
}

uint64_t Bits(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The C library's correctly rounded reading, for tokens in the normal range of double.
void ExpectSameAsStrtod(const std::string& token) {
  std::setlocale(LC_ALL, "C");
  const double expected = std::strtod(token.c_str(), nullptr);
  EXPECT_EQ(Bits(DecimalValue(token)), Bits(expected)) << token;
}

TEST(DataNumbers, DecimalValueRoundsAsTheCLibraryAtTheEdgesOfItsShortCut) {
  const char* const tokens[] = {
      "9007199254740992",
      "9007199254740993",
      "-9007199254740993e0",
      "9007199254740995",
      "1e22",
      "1e23",
      "1e-22",
      "1e-23",
      "9999999999999999999",
      "18446744073709551615",
      "18446744073709551616",
      "99999999999999999999e-22",
      "0.1",
      "0.3",
      "-0",
      "-0.0e5",
      "0000000000000000000000001.5",
      "1.00000000000000000000000",
      "0.000000000000000000000123",
      "123456789012345678901234567890",
      "1.7976931348623157e308",
      "2.2250738585072014e-308",
      "4503599627370497.5",
      "+.5e+1",
      "5.E-1",
      "1e0000000000000000000000001",
      "8.98846567431158e307",
      "3.0517578125e-05",
      "7.2057594037927933e16",
      "1e-0",
      "-.5",
      "-0.000000",
      "123456.123456",
      "1234567.1234567",
      "999999.999999",
      "-999999.9999999",
      "0.9999999",
      "9999999.5",
  };
  for (const char* token : tokens) ExpectSameAsStrtod(token);
}

TEST(DataNumbers, DecimalValueRoundsAsTheCLibraryOnRandomTokens) {
  std::mt19937_64 random(2);
  const auto digits = [&](int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>('0' + random() % 10);
    return out;
  };
  for (int i = 0; i < 200000; ++i) {
    std::string token;
    if (random() % 3 == 0) token += random() % 2 ? '-' : '+';
    const int whole = static_cast<int>(random() % 12);
    const int fraction = static_cast<int>(random() % (whole == 0 ? 12 : 14));
    token += digits(whole == 0 && fraction == 0 ? 1 : whole);
    if (fraction != 0 || random() % 4 == 0) token += '.' + digits(fraction);
    if (random() % 3 == 0)
      token +=
          std::string(random() % 2 ? "e" : "E") + (random() % 2 ? "-" : "") + std::to_string(random() % 30);
    ExpectSameAsStrtod(token);
  }
}

// The short cuts read a zero-padded copy of tokens of up to 24 characters, made by overlapping
// copies, a word of digits at a time: every length up to one beyond the copy, with the point
// anywhere.
TEST(DataNumbers, DecimalValueRoundsAsTheCLibraryWhereverTheDigitRunsEnd) {
  const std::string digits = "1234567890123456789012345";
  for (size_t length = 1; length <= 25; ++length) {
    for (size_t point = 0; point <= length; ++point) {
      const std::string token =
          digits.substr(0, point) + (point < length ? "." : "") + digits.substr(point, length - point);
      for (const char* sign : {"", "-"}) {
        ExpectSameAsStrtod(sign + token);
        ExpectSameAsStrtod(sign + token + "e-7");
      }
    }
  }
}

// Bytes that are no digits end a run whatever their value; a zero byte, which also pads the short
// cut's copy, is no end of the token.
TEST(DataNumbers, DecimalValueOfTokensWithOddBytes) {
  using namespace std::string_literals;
  const std::string tokens[] = {
      "1\xff"s,      "\xfa"s + "1", "12\xfa"s + "3", "1\0"s, "1.5\0"s,
      "12345678\0"s, "\0"s + "1",   "1e\0"s,         "1:"s,  "1/"s,
  };
  for (const std::string& token : tokens) EXPECT_EQ(DecimalValue(token), 0) << token;
}

TEST(DataNumbers, TruncatedDecimalOfIndexTokens) {
  const struct {
    const char* token;
    int value;
  } cases[] = {
      {"2", 2},
      {"1.9", 1},
      {"-1", -1},
      {"-1.9", -1},
      {"2E1", 20},
      {"1,", 0},
      {"abc", 0},
      {"", 0},
      {"nan", 0},
      {"1e999", 0},
      {"1e30", std::numeric_limits<int>::max()},
      {"-1e30", std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(TruncatedDecimal(c.token), c.value) << c.token;
}

// A refused token leaves the value as it was, so that a reader can tell it from a written 0.
TEST(DataNumbers, DecimalNumberTellsARefusedTokenFromZero) {
  double value = 7;
  EXPECT_TRUE(DecimalNumber("0", value));
  EXPECT_EQ(value, 0);
  for (const char* refused : {"", " 1", "1 ", "1,5", "nan", "0x1"}) {
    value = 7;
    EXPECT_FALSE(DecimalNumber(refused, value)) << refused;
    EXPECT_EQ(value, 7) << refused;
  }
}

}  // namespace
