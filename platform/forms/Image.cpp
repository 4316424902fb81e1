// The image control: an FLTK box that shows a decoded picture.
#include "platform/forms/Image.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_PNG_Image.H>

#include <stdexcept>

#include "platform/forms/Application.h"

namespace {

// The picture at the control's top left corner, clipped to the control.
class PictureBox : public Fl_Box {
 public:
  explicit PictureBox(TImage* image) : Fl_Box(FL_NO_BOX, 0, 0, 1, 1, nullptr), image_(image) {}
  // Borrowed from the TImage's picture_ and set by LoadPng; null until a picture is loaded, when
  // draw paints nothing.
  Fl_RGB_Image* picture = nullptr;

  void draw() override {
    if (picture) picture->draw(x(), y(), w(), h());
  }

  int handle(int event) override {
    switch (event) {
      case FL_PUSH:
        // FLTK sends the release to the widget that took the push, so without a handler the push
        // is refused and left to the form.
        return image_->OnClick ? 1 : 0;
      case FL_RELEASE:
        // Dragging off the picture before letting go cancels the click.
        if (image_->OnClick && Fl::event_inside(this)) Guarded(image_->OnClick);
        return 1;
      default:
        return Fl_Box::handle(event);
    }
  }

 private:
  TImage* image_;
};

}  // namespace

TImage::TImage(TForm* owner, int left, int top, int width, int height)
    : TControl(owner, new PictureBox(this), left, top, width, height) {}

TImage::~TImage() = default;

void TImage::LoadPng(const unsigned char* png, size_t size) {
  auto picture = std::make_unique<Fl_PNG_Image>(nullptr, png, static_cast<int>(size));
  // Tested before picture_ is touched, so a failed load leaves the earlier picture on show.
  if (picture->fail() || picture->w() <= 0)
    throw std::runtime_error("the picture is not a readable PNG image");
  picture_ = std::move(picture);
  // The move has freed the old picture, so the box must get the new pointer before it draws again.
  static_cast<PictureBox*>(widget_)->picture = picture_.get();
  if (AutoSize) SetBounds(Left(), Top(), picture_->w(), picture_->h());
  widget_->redraw();
}

int TImage::PictureWidth() const { return picture_ ? picture_->w() : 0; }
int TImage::PictureHeight() const { return picture_ ? picture_->h() : 0; }
int TImage::PictureDepth() const { return picture_ ? picture_->d() : 0; }
