// The lighting state after each lighting function, read back from OpenGL.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scenelib/tests/LumoraTestWindow.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Checks the fixed-function lighting state that two setup functions leave in OpenGL. Each test
// first makes a window, because the GL calls need its current context, then sets up some state,
// calls the function and compares a snapshot read back from GL. The snapshot is a plain copy, so
// later GL calls do not change it.
struct LightingState {
  GLfloat ambient[4], diffuse[4], specular[4], shininess[1], position[4], lightAmbient[4], modelAmbient[4];
  GLint colourFace, colourParameter, shadeModel;
  bool lighting, light0, colourMaterial;
};

// GL returns the light position in eye coordinates, fixed when it was set, so the model-view
// current here has no influence. Material values are those of the front face only.
LightingState ReadLighting() {
  LightingState s{};
  glGetMaterialfv(GL_FRONT, GL_AMBIENT, s.ambient);
  glGetMaterialfv(GL_FRONT, GL_DIFFUSE, s.diffuse);
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, s.specular);
  glGetMaterialfv(GL_FRONT, GL_SHININESS, s.shininess);
  glGetLightfv(GL_LIGHT0, GL_POSITION, s.position);
  glGetLightfv(GL_LIGHT0, GL_AMBIENT, s.lightAmbient);
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, s.modelAmbient);
  glGetIntegerv(GL_COLOR_MATERIAL_FACE, &s.colourFace);
  glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &s.colourParameter);
  glGetIntegerv(GL_SHADE_MODEL, &s.shadeModel);
  s.lighting = glIsEnabled(GL_LIGHTING);
  s.light0 = glIsEnabled(GL_LIGHT0);
  s.colourMaterial = glIsEnabled(GL_COLOR_MATERIAL);
  return s;
}

void ExpectLitWithColourMaterial(const LightingState& s) {
  EXPECT_TRUE(s.lighting);
  EXPECT_TRUE(s.light0);
  EXPECT_TRUE(s.colourMaterial);
  EXPECT_EQ(s.colourFace, GL_FRONT);
  EXPECT_EQ(s.colourParameter, GL_AMBIENT_AND_DIFFUSE);
  EXPECT_EQ(s.shadeModel, GL_SMOOTH);
}

TEST(SetupLighting, SetsTheDefaultTable) {
  LumoraTestWindow window;
  // Lighting off and flat shading are the opposite of what is expected below, so SetupLighting has
  // to set both itself.
  glDisable(GL_LIGHTING);
  glShadeModel(GL_FLAT);
  glColor4f(0.2f, 0.3f, 0.4f, 1.0f);
  SetupLighting();
  const LightingState s = ReadLighting();
  ExpectLitWithColourMaterial(s);
  // Colour material: ambient and diffuse follow the current colour from now on.
  EXPECT_THAT(s.ambient, ElementsAre(0.2f, 0.3f, 0.4f, 1.0f));
  EXPECT_THAT(s.diffuse, ElementsAre(0.2f, 0.3f, 0.4f, 1.0f));
  EXPECT_THAT(s.specular, ElementsAre(1, 1, 1, 1));
  EXPECT_THAT(s.shininess, ElementsAre(50));
  // A w of 0 makes the light directional.
  EXPECT_THAT(s.position, ElementsAre(0.5f, 1, 1, 0));
  EXPECT_THAT(s.lightAmbient, ElementsAre(0, 0, 0, 1));  // OpenGL's default, untouched
  EXPECT_THAT(s.modelAmbient, ElementsAre(0.5f, 0.5f, 0.5f, 1));
}

TEST(SetupLighting, TheLightPositionIsTakenInTheCurrentModelView) {
  LumoraTestWindow window;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(90, 0, 0, 1);  // x goes to y, y to -x
  SetupLighting();
  // (0.5, 1, 1, 0) turned by 90 degrees becomes (-1, 0.5, 1, 0); the tolerance absorbs rounding in
  // the rotation.
  EXPECT_THAT(ReadLighting().position,
              ElementsAre(testing::FloatNear(-1, 1e-6), testing::FloatNear(0.5f, 1e-6),
                          testing::FloatNear(1, 1e-6), 0));
}

TEST(MySetupLighting, SetsTheCallersValuesAndTheLightsAmbient) {
  LumoraTestWindow window;
  float ambient[] = {0.1f, 0.2f, 0.3f, 1.0f};
  float diffuse[] = {0.4f, 0.5f, 0.6f, 1.0f};
  float specular[] = {0.7f, 0.8f, 0.9f, 1.0f};
  float shininess[] = {12.0f};
  float position[] = {1.0f, 2.0f, 3.0f, 1.0f};
  float modelAmbient[] = {0.25f, 0.25f, 0.25f, 1.0f};
  glColor4f(0.6f, 0.7f, 0.8f, 1.0f);
  // Off beforehand, so the tracking seen below must come from the call.
  glDisable(GL_COLOR_MATERIAL);
  MySetupLighting(ambient, diffuse, specular, shininess, position, modelAmbient);
  const LightingState s = ReadLighting();
  ExpectLitWithColourMaterial(s);
  EXPECT_THAT(s.ambient, ElementsAre(0.6f, 0.7f, 0.8f, 1.0f));  // colour material again
  EXPECT_THAT(s.specular, ElementsAreArray(specular));
  EXPECT_THAT(s.shininess, ElementsAreArray(shininess));
  EXPECT_THAT(s.position, ElementsAreArray(position));
  // The caller's ambient lands in the light; the material's ambient follows the current colour
  // instead.
  EXPECT_THAT(s.lightAmbient, ElementsAreArray(ambient));
  EXPECT_THAT(s.modelAmbient, ElementsAreArray(modelAmbient));

  // Colour material takes the front diffuse only once it is on; with it off the caller's diffuse shows.
  glDisable(GL_COLOR_MATERIAL);
  // GL ignores glMaterialfv for a tracked property, so this write must follow the disable.
  glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
  EXPECT_THAT(ReadLighting().diffuse, ElementsAreArray(diffuse));
}

}  // namespace
