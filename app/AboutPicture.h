// The about window's picture, a 342 x 167 PNG of 24-bit colour (AboutPicture.png, drawn by
// AboutPicture.sh), compiled in.
#pragma once

#include <cstddef>

extern const unsigned char kAboutPicture[];
extern const size_t kAboutPictureSize;
