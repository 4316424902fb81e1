// The framed, turned view of a one-model scene, and the box and ball it is framed to.
#include "gallery/BallView.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "scenelib/Lumora.h"

void ModelBox::Widen(const float point[3]) {
  for (int a = 0; a < 3; ++a) low_[a] = std::min(low_[a], point[a]), high_[a] = std::max(high_[a], point[a]);
}

// Half the box's diagonal reaches from the centre to its corners: a 6 by 8 by 0 box gives
// sqrt(100) / 2 = 5. `least` keeps a single point from giving radius 0. Widen must have run first,
// as the starting bounds are inverted.
ViewBall ModelBox::Ball(float least) const {
  ViewBall ball;
  float diagonal = 0;
  for (int a = 0; a < 3; ++a) {
    ball.centre[a] = (low_[a] + high_[a]) / 2;
    diagonal += (high_[a] - low_[a]) * (high_[a] - low_[a]);
  }
  ball.radius = std::max(std::sqrt(diagonal) / 2, least);
  return ball;
}

void BeginBallView(const ViewBall& ball, int width, int height, const ViewTurn& turn) {
  glViewport(0, 0, width, height);
  glClearColor(0.80f, 0.82f, 0.86f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  ReSizeWindows_wh(1.05f * ball.radius, width, height);
  // Points meet these calls in reverse: the centre moves to the origin, then yaw, then pitch, so
  // the model turns about its own middle.
  glRotatef(turn.pitch, 1, 0, 0);
  glRotatef(turn.yaw, 0, 0, 1);
  glTranslatef(-ball.centre[0], -ball.centre[1], -ball.centre[2]);
}
