// The gallery's one window: a view panel filling the client area, drawn through Lumora's rendering
// context, that turns the scene as the mouse drags over it and passes keys on to the scene.
#pragma once

#include <memory>
#include <string>

#include "gallery/GalleryScene.h"
#include "platform/forms/Form.h"
#include "platform/win/WinTypes.h"

class TPanel;

class GalleryForm : public TForm {
 public:
  GalleryForm(std::unique_ptr<GalleryScene> scene, int width, int height);
  ~GalleryForm() override;

  // Draws the scene and presents it; makes the rendering context on first use.
  void Render();
  // Shows the form, draws one frame and writes it to `path` as a PNG picture. Throws
  // std::runtime_error when there is no rendering context or the file cannot be written.
  void Screenshot(const std::string& path);

 private:
  // The view's device context with Lumora's context current on it; null until the form is shown.
  HDC Context();
  void Draw();
  static int KeyHandler(int event);

  std::unique_ptr<GalleryScene> scene_;
  TPanel* view_;
  HDC dc_ = nullptr;
  ViewTurn turn_;
  bool dragging_ = false;
  int lastX_ = 0, lastY_ = 0;
};
