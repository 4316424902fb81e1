#include "platform/vcl/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct TextCase {
  double value;
  const char* text;
};

class NumberText : public ::testing::Test {
protected:
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(NumberText, FloatToStrGeneralFormat) {
  const TextCase cases[] = {
      {0, "0"},          {10.5, "10.5"},       {20, "20"},
      {-1, "-1"},        {1.0 / 3, "0.333333333333333"},
      {0.00001, "0.00001"}, {0.000015, "0.000015"}, {0.0000015, "1.5E-6"}, {-0.000001, "-1E-6"},
      {123456789012345, "123456789012345"}, {1234567890123456, "1.23456789012346E15"},
      {1e20, "1E20"},    {2.5e-300, "2.5E-300"}, {0.1 + 0.2, "0.3"},
      {-7.125, "-7.125"}, {1e-5 * 3, "0.00003"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST_F(NumberText, GCodeNumberSnapsToTenThousandths) {
  const TextCase cases[] = {
      {10, "10"},      {2.5, "2.5"},         {1.23456, "1.2346"}, {-0.00004, "0"},
      {1.0 / 3, "0.3333"}, {-7.125, "-7.125"},  {0.00005, "0"},      
      {0.0001, "0.0001"},  {-0.0001, "-0.0001"}, {123456.78904, "123456.789"}, {5.0000000001, "5"},
      {-2.220446049250313e-16, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(GCodeNumber(c.value), c.text) << c.value;
}

// G-code numbers below 1e11 are written from their count of ten-thousandths: the same text as
// the general form (15 significant digits) of the snapped value, halves and signs included, for
// whole parts of every length.
TEST_F(NumberText, GCodeNumberIsTheGeneralFormOfTheSnappedValue) {
  std::mt19937_64 random(2026);
  std::vector<double> values = {0.00005, -0.00005, 0.00015, 2.50005, -0.00015, 99999999999.9999,
                                99999999999.99995, 1e11, -123456789.98765, 1e-300, -0.0};
  for (int i = 0; i < 100000; ++i) {
    const double scale = std::pow(10.0, static_cast<int>(random() % 17) - 5);
    values.push_back((static_cast<double>(random() % 2000001) / 1e6 - 1) * scale);
  }
  // Counts of steps of every length up to 15 digits, with runs of zeros at either end, on a step,
  // near halves and near the next step.
  for (int i = 0; i < 100000; ++i) {
    const auto length = static_cast<int>(random() % 15);
    const auto count = static_cast<double>(random() % static_cast<uint64_t>(std::pow(10.0, length + 1)));
    const double zeros = std::pow(10.0, static_cast<int>(random() % 5));
    const double offsets[] = {0, 0.5, 0.4999, 0.5001, 0.9999};
    const double steps = std::trunc(count / zeros) * zeros + offsets[random() % 5];
    values.push_back((random() % 2 ? -steps : steps) / 1e4);
  }
  for (const double value : values) {
    const double snapped = RoundTo(value, -4) + 0.0;
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, snapped, std::chars_format::general, 15);
    const std::string general(buf, written.ptr);
    ASSERT_EQ(GCodeNumber(value), general) << value;
  }
}

TEST_F(NumberText, DisplayTextsFollowTheLocaleButGCodeDoesNot) {
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  EXPECT_EQ(FloatToStr(10.5), "10,5");
  EXPECT_EQ(FloatToStrF(1.23456, ffFixed, 7, 3), "1,235");
  EXPECT_EQ(GCodeNumber(10.5), "10.5");
  EXPECT_DOUBLE_EQ(StrToFloat("2,5"), 2.5);
  EXPECT_DOUBLE_EQ(StrToFloat("2.5"), 2.5);
  EXPECT_EQ(DecimalValue("1,5"), 0);
}

TEST_F(NumberText, FloatToStrFFixed) {
  EXPECT_EQ(FloatToStrF(1.23456, ffFixed, 7, 3), "1.235");
  EXPECT_EQ(FloatToStrF(-0.0001, ffFixed, 7, 3), "0.000");
  EXPECT_EQ(FloatToStrF(-12.5, ffFixed, 7, 3), "-12.500");
  EXPECT_EQ(FloatToStrF(12345678.0, ffFixed, 7, 3), "1.234568E7");
}

TEST_F(NumberText, RoundToTiesToEven) {
  EXPECT_DOUBLE_EQ(RoundTo(2.5, 0), 2);
  EXPECT_DOUBLE_EQ(RoundTo(3.5, 0), 4);
  EXPECT_DOUBLE_EQ(RoundTo(1.23456, -3), 1.235);
  EXPECT_DOUBLE_EQ(RoundTo(-1.5, 0), -2);
}

// Values whose count of steps lies beyond the double range (found by fuzzing: "INF" was written
// for a finite coordinate) are their own rounding.
TEST_F(NumberText, HugeValuesRoundAndSnapToThemselves) {
  const double max = std::numeric_limits<double>::max();
  const struct {
    double value;
    const char* gcode;
  } cases[] = {{1e305, "1E305"},
               {-2.5e306, "-2.5E306"},
               {max, "1.79769313486232E308"},
               {-max, "-1.79769313486232E308"}};
  for (const auto& c : cases) {
    EXPECT_EQ(GCodeNumber(c.value), c.gcode) << c.value;
    EXPECT_EQ(RoundTo(c.value, -4), c.value) << c.value;
    EXPECT_EQ(RoundTo(c.value, -20), c.value) << c.value;
  }
  EXPECT_EQ(RoundTo(std::numeric_limits<double>::infinity(), -4), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(RoundTo(std::nan(""), -4)));
}

TEST_F(NumberText, StrictConversions) {
  EXPECT_DOUBLE_EQ(StrToFloat(" 2.5 "), 2.5);
  EXPECT_DOUBLE_EQ(StrToFloat("-1e3"), -1000);
  EXPECT_DOUBLE_EQ(StrToFloat("+.5"), 0.5);
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt("-7"), -7);
  for (const char* bad : {"", "abc", "1.5x", "nan", "inf", "0x10", "1e400", "1,2.3", "--1", "."})
    EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
  for (const char* bad : {"", "1.5", "abc", "99999999999", "+-1", " 1 2"})
    EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
  try {
    StrToFloat("x1");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'x1' is not a valid floating point value");
  }
  EXPECT_EQ(StrToIntDef("x", 5), 5);
  EXPECT_DOUBLE_EQ(StrToFloatDef("x", 1.5), 1.5);
  EXPECT_DOUBLE_EQ(StrToFloatDef("3", 1.5), 3);
}

TEST_F(NumberText, DecimalValueOfDataTokens) {
  const TextCase cases[] = {
      {10.5, "10.5"}, {-3, "-3"},   {1000, "1E3"}, {0.25, ".25"}, {5, "5."}, {2, "+2"},
      {0, "1,5"},     {0, "nan"},   {0, "inf"},    {0, "-INF"},   {0, "0x1A"}, {0, "1e999"},
      {0, "1e-999"},  {0, ""},      {0, "e5"},     {0, "1e"},     {0, "AcDbLine"}, {0, "12abc"},
      {0, "."},       {0, "-."},    {0, "-"},      {0, "1.2.3"},  {0, "--1"},  {0, "1.5-"},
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

TEST_F(NumberText, DecimalValueRoundsAsTheCLibraryAtTheEdgesOfItsShortCut) {
  const char* const tokens[] = {
      "9007199254740992",     "9007199254740993",     "-9007199254740993e0",  "9007199254740995",
      "1e22",                 "1e23",                 "1e-22",                "1e-23",
      "9999999999999999999",  "18446744073709551615", "18446744073709551616", "99999999999999999999e-22",
      "0.1",                  "0.3",                  "-0",                   "-0.0e5",
      "0000000000000000000000001.5", "1.00000000000000000000000", "0.000000000000000000000123",
      "123456789012345678901234567890", "1.7976931348623157e308", "2.2250738585072014e-308",
      "4503599627370497.5",   "+.5e+1",               "5.E-1",                "1e0000000000000000000000001",
      "8.98846567431158e307", "3.0517578125e-05",     "7.2057594037927933e16", "1e-0",
      "-.5",                  "-0.000000",            "123456.123456",        "1234567.1234567",
      "999999.999999",        "-999999.9999999",      "0.9999999",            "9999999.5",
  };
  for (const char* token : tokens) ExpectSameAsStrtod(token);
}

TEST_F(NumberText, DecimalValueRoundsAsTheCLibraryOnRandomTokens) {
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
      token += std::string(random() % 2 ? "e" : "E") + (random() % 2 ? "-" : "") +
               std::to_string(random() % 30);
    ExpectSameAsStrtod(token);
  }
}

// The short cuts read a zero-padded copy of tokens of up to 24 characters, made by overlapping
// copies, a word of digits at a time: every length up to one beyond the copy, with the point
// anywhere.
TEST_F(NumberText, DecimalValueRoundsAsTheCLibraryWhereverTheDigitRunsEnd) {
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
TEST_F(NumberText, DecimalValueOfTokensWithOddBytes) {
  using namespace std::string_literals;
  const std::string tokens[] = {
      "1\xff"s,      "\xfa"s + "1", "12\xfa"s + "3", "1\0"s, "1.5\0"s,
      "12345678\0"s, "\0"s + "1",   "1e\0"s,         "1:"s,  "1/"s,
  };
  for (const std::string& token : tokens) EXPECT_EQ(DecimalValue(token), 0) << token;
}

TEST_F(NumberText, TruncatedDecimalOfIndexTokens) {
  const struct {
    const char* token;
    int value;
  } cases[] = {
      {"2", 2},     {"1.9", 1}, {"-1", -1}, {"-1.9", -1},  {"2E1", 20},
      {"1,", 0},    {"abc", 0}, {"", 0},    {"nan", 0},    {"1e999", 0},
      {"1e30", std::numeric_limits<int>::max()},           {"-1e30", std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(TruncatedDecimal(c.token), c.value) << c.token;
}

TEST_F(NumberText, LeadingIntegerOfGroupCodes) {
  const struct {
    const char* token;
    int code;
  } cases[] = {
      {"10", 10},        {"10.5", 10},       {"AcDbLine", 0},  {"-5", -5},  {"+7x", 7},   {"", 0},
      {"-", 0},          {"0330", 330},      {"99999999999999999999", std::numeric_limits<int>::max()},
      {"0", 0},          {"7", 7},           {"99", 99},       {"100", 100}, {"999", 999}, {"1000", 1000},
      {"x", 0},          {"1x", 1},          {"x1", 0},        {"1x2", 1},   {"12x", 12},  {"+1", 1},
      {"-12", -12},      {"1 2", 1},         {"1/", 1},        {":12", 0},
      {"-99999999999999999999", std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingInteger(c.token), c.code) << c.token;
}

// The first nine digits are read without saturating: runs ending at, before and after the ninth
// digit, leading zeros beyond it, and the edges of the 32-bit range.
TEST_F(NumberText, LeadingIntegerAroundTheNinthDigit) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const struct {
    const char* token;
    int value;
  } cases[] = {
      {"12345678", 12345678},       {"123456789", 123456789},     {"123456789x", 123456789},
      {"1234567890", 1234567890},   {"-1234567890x", -1234567890}, {"00000000000042", 42},
      {"+000000000-1", 0},          {"2147483647", kMax},         {"2147483648", kMax},
      {"-2147483648", kMin},        {"-2147483649", kMin},        {"99999999999", kMax},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingInteger(c.token), c.value) << c.token;
}

}  // namespace
