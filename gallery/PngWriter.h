// Writing a picture read back from OpenGL as a PNG file.
#pragma once

#include <string>
#include <vector>

// Writes `rgb` (width x height pixels of three bytes, top row first) as an 8-bit RGB PNG file.
// Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);
