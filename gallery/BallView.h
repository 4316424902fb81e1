// The view of a scene that shows one model: framed to the ball round the model's box, so that it
// stays whole however the viewer turns it.
#pragma once

#include "gallery/GalleryScene.h"

struct ViewBall {
  float centre[3] = {0, 0, 0};
  float radius = 1;
};

// The box that a model's points span, widened point by point, and the ball round it.
class ModelBox {
 public:
  void Widen(const float point[3]);
  bool Empty() const { return low_[0] > high_[0]; }
  // The ball round the box, with at least the radius `least`.
  ViewBall Ball(float least) const;

 private:
  float low_[3] = {1e30f, 1e30f, 1e30f}, high_[3] = {-1e30f, -1e30f, -1e30f};
};

// Clears the width x height view to the gallery's background, switches the depth test on and
// culling off, and sets the library's projection and the viewer's turn so that `ball` fills the
// view; the model-view matrix is then ready for the model.
void BeginBallView(const ViewBall& ball, int width, int height, const ViewTurn& turn);
