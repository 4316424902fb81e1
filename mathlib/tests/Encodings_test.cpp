// Base-2 digit texts of fixed width, and float bit patterns through 32-bit words, exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "mathlib/Quadrel.h"

namespace {

TEST(Encodings, DecToBinWritesExactlyWidthDigits) {
  const struct {
    std::int32_t value;
    int width;
    std::string digits;
  } cases[] = {
      {5, 8, "00000101"},
      {5, 2, "01"},  // bits above the width are dropped
      {255, 8, "11111111"},
      {256, 8, "00000000"},
      {1, 1, "1"},
      {0, 3, "000"},
      {-5, 3, "000"},
      {std::numeric_limits<std::int32_t>::min(), 4, "0000"},
      {5, 0, ""},
      {5, -3, ""},
      {std::numeric_limits<std::int32_t>::max(), 31, std::string(31, '1')},
      {std::numeric_limits<std::int32_t>::max(), 32, "0" + std::string(31, '1')},
      // Beyond the 32 places of the digit table the text goes on in "0".
      {5, 40, std::string(37, '0') + "101"},
      {std::numeric_limits<std::int32_t>::max(), 64, std::string(33, '0') + std::string(31, '1')},
  };
  for (const auto& c : cases) {
    const AnsiString text = DecToBin(c.value, c.width);
    EXPECT_EQ(text, c.digits) << c.value << " width " << c.width;
    EXPECT_EQ(text.Length(), c.width > 0 ? c.width : 0);
  }
}

TEST(Encodings, FloatsAndWordsShareTheirBits) {
  const struct {
    std::uint32_t bits;
    float number;
  } cases[] = {
      {0x3F800000u, 1.0f},
      {0x00000000u, 0.0f},
      {0x80000000u, -0.0f},
      {0xC0490FDBu, -3.14159274f},
      {0x7F7FFFFFu, std::numeric_limits<float>::max()},
      {0x00000001u, std::numeric_limits<float>::denorm_min()},
      {0x7F800000u, std::numeric_limits<float>::infinity()},
      {0xFF800000u, -std::numeric_limits<float>::infinity()},
  };
  for (const auto& c : cases) {
    const float number = DWordToFloat(c.bits);
    EXPECT_EQ(number, c.number) << std::hex << c.bits;
    EXPECT_EQ(std::signbit(number), std::signbit(c.number)) << std::hex << c.bits;
    EXPECT_EQ(FloatToDWord(c.number), c.bits) << std::hex << c.bits;
  }
  EXPECT_EQ(DWordToFloat(1065353216), 1.0f);
  EXPECT_EQ(FloatToDWord(1.0f), 1065353216u);
  EXPECT_EQ(FloatToDWord(-0.0f), 2147483648u);
}

TEST(Encodings, NaNPatternsSurviveTheRoundTrip) {
  // A device word that happens to be a NaN, quiet or signalling, with its payload.
  for (std::uint32_t bits : {0x7FC00000u, 0xFFC00001u, 0x7FA00005u, 0x7F800001u, 0xFFFFFFFFu}) {
    EXPECT_TRUE(std::isnan(DWordToFloat(bits))) << std::hex << bits;
    EXPECT_EQ(FloatToDWord(DWordToFloat(bits)), bits) << std::hex << bits;
  }
}

}  // namespace
