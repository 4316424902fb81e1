// TImage: a control that shows a picture; with AutoSize it takes the picture's size.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/forms/Control.h"

class Fl_RGB_Image;

class TImage : public TControl {
 public:
  TImage(TForm* owner, int left, int top, int width, int height);
  ~TImage() override;

  bool AutoSize = false;
  // Shows the PNG picture held in `png`; throws std::runtime_error when it cannot be decoded.
  void LoadPng(const unsigned char* png, size_t size);

  int PictureWidth() const;
  int PictureHeight() const;
  int PictureDepth() const;  // bytes per pixel

  // A click on the picture (pressed and released over it).
  std::function<void()> OnClick;

 private:
  std::unique_ptr<Fl_RGB_Image> picture_;
};
