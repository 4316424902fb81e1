// The default lighting and the caller-given one.
#include "scenelib/Lighting.h"

#include <GL/gl.h>

namespace {

// Front material, light 0 (its ambient only when given), light model; then colour calls colour lit
// surfaces.
void SetLighting(const GLfloat* ambient, const GLfloat* diffuse, const GLfloat* specular,
                 const GLfloat* shininess, const GLfloat* position, const GLfloat* lightAmbient,
                 const GLfloat* modelAmbient) {
  glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
  glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  glMaterialfv(GL_FRONT, GL_SHININESS, shininess);
  // OpenGL transforms the position by the modelview matrix current at this call and stores the
  // result, so later matrix changes do not move the light.
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  // A null leaves light 0's ambient as it stands, so values from an earlier MySetupLighting
  // survive a later SetupLighting.
  if (lightAmbient) glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  // Specular and shininess are not tracked, so they keep the values set above whatever colour is
  // current.
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  glShadeModel(GL_SMOOTH);
}

}  // namespace

void SetupLighting() {
  const GLfloat ambient[] = {0.5f, 0.5f, 0.5f, 1.0f};
  const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
  const GLfloat specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
  const GLfloat shininess[] = {50.0f};
  // With w = 0 this is a direction: translations in the current matrix do not affect it, rotations
  // do.
  const GLfloat position[] = {0.5f, 1.0f, 1.0f, 0.0f};
  const GLfloat modelAmbient[] = {0.5f, 0.5f, 0.5f, 1.0f};
  SetLighting(ambient, diffuse, specular, shininess, position, nullptr, modelAmbient);
}

void MySetupLighting(float* ambient, float* diffuse, float* specular, float* shininess, float* position,
                     float* modelAmbient) {
  // OpenGL copies the values during the call, so the caller's arrays need not outlive it.
  SetLighting(ambient, diffuse, specular, shininess, position, ambient, modelAmbient);
}
