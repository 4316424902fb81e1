// The catalogue's parts with sample sizes and colours. Parts that take no colour are drawn in a
// neutral grey set here; the frame moves some parts leave behind do not matter, as every cell
// starts from its own frame.
#include "gallery/CatalogueParts.h"

#include <GL/gl.h>

#include "scenelib/Lumora.h"

namespace {

// GL keeps the current colour from one draw to the next, so a part that sets none would otherwise
// take the colour of whatever was drawn before it.
void Grey() { glColor3ub(170, 170, 175); }

}  // namespace

const std::vector<CataloguePart>& CatalogueParts() {
  // Built on the first call and kept until the program ends. The numbers between name and function
  // must follow the sizes in the call: they match the middle of the part and a little over half
  // its diagonal. SildTriangle(4, 3, 2) has {2, 1.5, -1}, half of each size, and 2.9 against
  // sqrt(4 + 2.25 + 1) = 2.69. After changing a size, work both out again.
  static const std::vector<CataloguePart> parts = {
      {"fdoughnut", {2.5f, -2.5f, 0}, 3.8f, [] { fdoughnut(1, 4, 24, 1, 90, 120, 80, 80); }},
      {"fdoughnutbv",
       {0, -2.5f, 0},
       5.9f,
       [] {
         unsigned char colour[3] = {60, 60, 120};
         // The colour goes in as an array rather than three numbers; being local, it is set afresh
         // for each draw.
         fdoughnutbv(1, 4, 24, 1, 180, colour);
       }},
      {"square_fdoughnut", {1.25f, -2.5f, 0}, 4.9f, [] { square_fdoughnut(1, 4, 0, 0, 120, 100, 100, 40); }},
      {"drawLongBox",
       {0, 0, 0},
       3.5f,
       [] {
         Grey();
         // The sizes 4, 2 and 5 have a half diagonal of sqrt(45) / 2 = 3.35, just inside the 3.5
         // above.
         drawLongBox(4, 2, 5, GL_QUADS);
       }},
      {"drawTBox",
       {0, 0, 0},
       4.1f,
       [] {
         Grey();
         drawTBox(3, 1.5f, 3, 1.5f, 4, 3, GL_QUADS);
       }},
      {"SildCylinder",
       {0, 0, 2.5f},
       3.1f,
       [] {
         Grey();
         // With radius 1.5 and height 5 from z = 0, the far rim lies sqrt(1.5 * 1.5 + 2.5 * 2.5) =
         // 2.92 from {0, 0, 2.5}, within 3.1.
         SildCylinder(1.5, 1, 5, 24, 10);
       }},
      {"HalfCylinder", {1, 0, -2.5f}, 3.5f, [] { HalfCylinder(2, 5, 40, 100, 40); }},
      {"SildConcaveArc", {1.5f, 0, -2}, 3.7f, [] { SildConcaveArc(1.5, 3, 5, 4, 100, 60, 30); }},
      {"SildConcaveCir",
       {0, 0, 0},
       4.5f,
       [] {
         Grey();
         SildConcaveCir(1, 3, 6);
       }},
      {"SildTriangle",
       {2, 1.5f, -1},
       2.9f,
       [] {
         Grey();
         SildTriangle(4, 3, 2);
       }},
      {"SildOilJar", {0, 0, -3.6f}, 5.1f, [] { SildOilJar(4, 8, 90, 90, 30); }},
      {"SildSubSpeed", {0, 0, 1.2f}, 3.9f, [] { SildSubSpeed(0, 3, 6, 30, 90, 90); }},
      {"SildSevMotor", {0, 0, 3.6f}, 4.8f, [] { SildSevMotor(0, 3, 8, 110, 40, 40); }},
      {"SildDiameterDie", {0, 0, 0.5f}, 5.3f, [] { SildDiameterDie(3, 4, 4, 1, 60, 100, 100); }},
      {"WheelDie",
       {0, 2, 0},
       3.8f,
       [] {
         Grey();
         WheelDie(3, 4, 1);
       }},
      {"WheelSupport",
       {2, 0, -5},
       6.1f,
       [] {
         Grey();
         WheelSupport(1, 4, 6, 10);
       }},
      {"WheelSupport0",
       {2, 0, -5},
       6.1f,
       [] {
         Grey();
         // Takes the same sizes as WheelSupport above and so the same middle and radius; keep the
         // two entries in step if they are to be compared side by side.
         WheelSupport0(1, 4, 6, 10);
       }},
      {"BackSupportDie", {1.7f, 0, 1.5f}, 7.2f, [] { BackSupportDie(8, 6, 2, 3, 4, 3, 2, 4, 2, 1); }},
      {"Point2Cylinder",
       {0, 0, 0},
       4.1f,
       [] {
         Grey();
         // The two points are opposite each other, which puts the middle at the origin; each lies
         // sqrt(14) = 3.74 from it, within 4.1.
         Point2Cylinder(-3, -2, -1, 3, 2, 1, 1);
       }},
      {"TransCoordDonut",
       {1.85f, 0, 2.5f},
       4.2f,
       [] { TransCoordDonut(1, 0, 0, 0, 1, 0, 0, 0, 1, 4, 1, 1.5707963267948966, 120, 90, 30); }},
      {"TransCoordtTube", {1.73f, 1.73f, 1.73f}, 3.4f, [] { TransCoordtTube(1, 1, 1, 1, 6, 30, 110, 60); }},
      {"RectDonut", {1.2f, 2.4f, 0}, 4.6f, [] { RectDonut(4, 1.5, 2, 120, 110, 70, 30); }},
      {"RectDonut0", {1, 2.4f, 0}, 4.8f, [] { RectDonut0(4, 1.5, 2, 120, 30, 90, 110); }},
      {"Rect4Pipe", {0, 0, 3}, 3.7f, [] { Rect4Pipe(3, 2, 6, 90, 60, 110); }},
      {"Rect4Pipe0", {0, 0, 3}, 3.7f, [] { Rect4Pipe0(3, 2, 6, 1.5, 110, 110, 60); }},
      {"ConnectBox",
       {0, 0.5f, -1},
       4.8f,
       [] {
         Grey();
         ConnectBox(2, 1, 6, 2);
       }},
      {"TheYBar", {0, 3, 0}, 7.1f, [] { TheYBar(3, 1, 2, 4, 1); }},
      {"TheKooro1",
       {0, 1.3f, 3},
       4.6f,
       [] {
         Grey();
         TheKooro1(0, 2, 6, 6);
       }},
      {"TheKooro3",
       {0, 1.4f, 2.1f},
       8.7f,
       [] {
         Grey();
         TheKooro3(2, 2, 6, 6, 20);
       }},
      {"ScrewPipe", {0, 4.9f, 0}, 6.7f, [] { ScrewPipe(3, 60, 0.5, 0.6, 90, 40, 110); }},
      {"TheKooro4",
       {0, 0, -10},
       16.4f,
       [] {
         Grey();
         // Anything this call draws before it sets a colour of its own comes out grey.
         TheKooro4(1, 4, 2, 2, 110, 90, 40);
       }},
  };
  // Callers share this one list by const reference, so references to its entries stay valid
  // between calls.
  return parts;
}
