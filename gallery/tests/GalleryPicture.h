// The gallery's screenshots read back for its tests: the pixels of a PNG file, bottom-up addressing
// as in GL, and how far apart two pixels are.
#pragma once

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // top row first

  const unsigned char* At(int x, int yFromBottom) const {
    return &rgb[(static_cast<size_t>(height - 1 - yFromBottom) * width + x) * 3];
  }
};

// An empty picture when the file cannot be read as a PNG.
inline Picture ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

// The largest difference of the two pixels' red, green and blue.
inline int Difference(const unsigned char* a, const unsigned char* b) {
  int most = 0;
  for (int i = 0; i < 3; ++i) most = std::max(most, std::abs(a[i] - b[i]));
  return most;
}
