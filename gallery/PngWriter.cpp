// PNG files through libpng, whose errors come back by longjmp: only plain values live between the
// setjmp and the calls that may jump.
#include "gallery/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

bool WriteImage(png_structp png, png_infop info, FILE* file, int width, int height,
                const unsigned char* rgb) {
  // A libpng error in any call below returns here a second time with a nonzero value. The false
  // result lets WritePng, which owns the structs and the file, still release them.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The cast makes the whole offset size_t arithmetic, so a large picture cannot overflow int. At
  // width 1280, row 2 starts at byte 7680.
  for (int row = 0; row < height; ++row) png_write_row(png, rgb + static_cast<size_t>(row) * width * 3);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

void WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
  // Rows are read without further checks, so a buffer that is too short must stop here; 1280 x 800
  // needs 3,072,000 bytes. A longer one passes and its tail is ignored.
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * height * 3)
    throw std::runtime_error("no picture to write to " + path);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = info && WriteImage(png, info, file, width, height, rgb.data());
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only at the close, so its failure counts as a failed write.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed)
    throw std::runtime_error("cannot write " + path + ": the PNG encoder or the disk failed");
}
