// The gallery's window: the view panel's device context carries Lumora's rendering context, mouse
// drags turn the view, unused keys go to the scene, and a screenshot reads back the back buffer.
#include "gallery/GalleryForm.h"

#include <FL/Fl.H>
#include <GL/gl.h>
#include <GL/glx.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "gallery/PngWriter.h"
#include "platform/forms/Panel.h"
#include "platform/win/DeviceContext.h"
#include "scenelib/Lumora.h"

namespace {

// The form whose scene receives the keys that no widget used.
GalleryForm* keyReceiver = nullptr;

}  // namespace

GalleryForm::GalleryForm(std::unique_ptr<GalleryScene> scene, int width, int height)
    : TForm(width, height), scene_(std::move(scene)), view_(new TPanel(this, 0, 0, width, height)) {
  SetCaption("Lumora gallery: " + scene_->Name());
  Position = poScreenCenter;
  view_->OnPaint = [this] { Render(); };
  view_->OnMouseDown = [this](TMouseButton button, int x, int y) {
    dragging_ = button == mbLeft;
    lastX_ = x;
    lastY_ = y;
  };
  view_->OnMouseUp = [this](TMouseButton, int, int) { dragging_ = false; };
  view_->OnMouseMove = [this](int x, int y) {
    if (!dragging_) return;
    turn_.yaw += 0.5f * static_cast<float>(x - lastX_);
    turn_.pitch += 0.5f * static_cast<float>(y - lastY_);
    lastX_ = x;
    lastY_ = y;
    Render();
  };
  keyReceiver = this;
  Fl::add_handler(KeyHandler);
}

GalleryForm::~GalleryForm() {
  Fl::remove_handler(KeyHandler);
  if (keyReceiver == this) keyReceiver = nullptr;
}

int GalleryForm::KeyHandler(int event) {
  if (event != FL_SHORTCUT || !keyReceiver || !keyReceiver->scene_->Key(Fl::event_key())) return 0;
  keyReceiver->Render();
  return 1;
}

HDC GalleryForm::Context() {
  if (dc_) return dc_;
  const HDC dc = GetDC(view_->Handle());
  if (!dc) return nullptr;
  OpenGLInit(dc, true);
  // OpenGLInit reports a failure in a message box and carries on; without a context nothing can draw.
  if (!glXGetCurrentContext()) throw std::runtime_error("no OpenGL rendering context on the gallery's view");
  dc_ = dc;
  return dc_;
}

void GalleryForm::Draw() {
  scene_->Draw(view_->Width(), view_->Height(), turn_);
  glFinish();
}

void GalleryForm::Render() {
  if (!Context()) return;
  Draw();
  SwapBuffers(dc_);
}

void GalleryForm::Screenshot(const std::string& path) {
  Show();
  // The view's window exists once the form is shown; give the server a moment to map it.
  for (int attempt = 0; attempt < 100 && !Context(); ++attempt) {
    Fl::check();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!Context()) throw std::runtime_error("the gallery's view window did not appear");
  Draw();
  const int width = view_->Width(), height = view_->Height();
  std::vector<unsigned char> bottomUp(static_cast<size_t>(width) * height * 3), topDown(bottomUp.size());
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  const size_t row = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                topDown.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
  WritePng(path, width, height, topDown);
}
