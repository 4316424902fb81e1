// Number encodings: fixed-width base-2 digit texts, and the bit pattern of a single-precision
// float as a 32-bit word and back.
#include <bit>

#include "mathlib/Quadrel.h"

AnsiString DecToBin(std::int32_t value, int width) {
  if (width <= 0) return AnsiString();
  // Only a positive value sets digits; the places beyond the 31 value bits stay "0" at any width.
  AnsiString digits(static_cast<std::size_t>(width), '0');
  for (int place = 0; value > 0 && place < width; ++place, value /= 2) {
    if (value % 2 == 1) digits[width - 1 - place] = '1';
  }
  return digits;
}

float DWordToFloat(std::uint32_t bits) { return std::bit_cast<float>(bits); }

std::uint32_t FloatToDWord(float number) { return std::bit_cast<std::uint32_t>(number); }
