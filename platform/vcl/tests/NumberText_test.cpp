/*
 * Runs the number-text conversions on fixed tables of values and on a large generated set,
 * comparing exact text wherever text is the result. The G-code writer's digit-pair path is held
 * against std::to_chars applied to the value that RoundTo snaps, so the two must agree on halves
 * and signs. The display conversions read the process-wide C locale. One test changes it, and the
 * shared fixture puts it back after each test.
 */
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
  // Runs even when a test fails or skips, so a decimal comma cannot leak into later tests that
  // expect ".".
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(NumberText, FloatToStrGeneralFormat) {
  // The 15-digit limit hides binary noise: 0.1 + 0.2 prints as 0.3. 1234567890123456 has decimal
  // exponent 15, which reaches the precision, so it turns scientific and its last digits round to
  // 46.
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
  // 0.00005 is half a step and goes to the even count 0. -0.00004 also has count 0, which drops
  // the sign.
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
  // 1e11 is 1e15 steps, where WriteGCodeNumber hands over to WriteLargeGCodeNumber;
  // 99999999999.9999 is one step below that.
  std::vector<double> values = {0.00005, -0.00005, 0.00015, 2.50005, -0.00015, 99999999999.9999,
                                99999999999.99995, 1e11, -123456789.98765, 1e-300, -0.0};
  for (int i = 0; i < 100000; ++i) {
    // Scales run from 1e-5 to 1e11.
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
    // Clears up to four low digits, then adds the offset: count 123456 with zeros 100 and offset
    // 0.5 gives 123400.5 steps, or 12.34005.
    const double steps = std::trunc(count / zeros) * zeros + offsets[random() % 5];
    values.push_back((random() % 2 ? -steps : steps) / 1e4);
  }
  for (const double value : values) {
    // Adding 0.0 turns -0 into 0, which to_chars would otherwise write as "-0".
    const double snapped = RoundTo(value, -4) + 0.0;
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, snapped, std::chars_format::general, 15);
    const std::string general(buf, written.ptr);
    // Stops at the first mismatch instead of reporting one for each of the many values.
    ASSERT_EQ(GCodeNumber(value), general) << value;
  }
}

TEST_F(NumberText, DisplayTextsFollowTheLocaleButGCodeDoesNot) {
  // setlocale returns null for a locale that is not installed, so the second name is tried only
  // after the first fails.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  EXPECT_EQ(FloatToStr(10.5), "10,5");
  EXPECT_EQ(FloatToStrF(1.23456, ffFixed, 7, 3), "1,235");
  EXPECT_EQ(GCodeNumber(10.5), "10.5");
  EXPECT_DOUBLE_EQ(StrToFloat("2,5"), 2.5);
  EXPECT_DOUBLE_EQ(StrToFloat("2.5"), 2.5);
}

TEST_F(NumberText, FloatToStrFFixed) {
  EXPECT_EQ(FloatToStrF(1.23456, ffFixed, 7, 3), "1.235");
  // printf gives "-0.000" here, and the sign is then removed.
  EXPECT_EQ(FloatToStrF(-0.0001, ffFixed, 7, 3), "0.000");
  EXPECT_EQ(FloatToStrF(-12.5, ffFixed, 7, 3), "-12.500");
  // The value is not below 10^7, so precision 7 sends it to the general form, whose exponent 7
  // makes it scientific.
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
  // Dividing these by 1e-4 overflows to infinity, so RoundTo returns the value itself.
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
  // "1e400" fits the grammar but overflows double; "1,2.3" fails with either separator.
  for (const char* bad : {"", "abc", "1.5x", "nan", "inf", "0x10", "1e400", "1,2.3", "--1", "."})
    EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
  // "+-1" needs its own refusal, since from_chars would accept the "-1" left after the plus.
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

}  // namespace
