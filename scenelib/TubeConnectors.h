// Tube pieces and connecting parts of the tube-bending machine model: tubes between points and along
// directions, torus and rectangular sectors, straight rectangular tubes, a helix, link plates,
// yokes and roller brackets. Colours are bytes for the signed-byte colour call (127 is full).
#pragma once

#include "scenelib/LumoraExport.h"

// The side of a tube of radius from P1 to P2, in the current colour and normal. Leaves the frame
// moved to P1.
LUMORA_API void Point2Cylinder(double x1, double y1, double z1, double x2, double y2, double z2,
                               double radius);
// A torus sweep (centre radius, tubeRadius; sweep in radians, at least pi/12, drawn one step past
// it) in the XZ plane from +X toward +Z, under the 3x3 matrix m11..m33 with its columns made unit.
LUMORA_API void TransCoordDonut(double m11, double m12, double m13, double m21, double m22, double m23,
                                double m31, double m32, double m33, double radius, double tubeRadius,
                                double sweep, unsigned char red, unsigned char green, unsigned char blue);
// A tube of radius and length from the origin along (dirX, dirY, dirZ), closed at the far end.
LUMORA_API void TransCoordtTube(double dirX, double dirY, double dirZ, double radius, double length,
                                unsigned char red, unsigned char green, unsigned char blue);
// A ring sector of rectangular section about the Z axis, from +X toward +Y in 15-degree steps.
LUMORA_API void RectDonut(double radius, double radialWidth, double sizeZ, double angle, unsigned char red,
                          unsigned char green, unsigned char blue);
// RectDonut in 18-degree steps with dark section lines (line width 3, left set).
LUMORA_API void RectDonut0(double radius, double radialWidth, double sizeZ, double angle, unsigned char red,
                           unsigned char green, unsigned char blue);
// A straight tube of rectangular section from z = 0 to length. Leaves the frame moved by
// (0, 0, length), so consecutive calls chain tubes end to end.
LUMORA_API void Rect4Pipe(double sizeX, double sizeY, double length, unsigned char red, unsigned char green,
                          unsigned char blue);
// Rect4Pipe with dark section outlines every pitch (line width 3, left set).
LUMORA_API void Rect4Pipe0(double sizeX, double sizeY, double length, double pitch, unsigned char red,
                           unsigned char green, unsigned char blue);
// A link plate from z = -thickness to 0 between a pin of radiusA at y = distance/2 and one of
// radiusB at y = -distance/2.
LUMORA_API void ConnectBox(double radiusA, double radiusB, double distance, double thickness);
// An arch yoke: a half-ring arch, a top bar, two legs and their pins, in the colour (5, 5, 10).
LUMORA_API void TheYBar(double archRadius, double barWidth, double topLength, double legLength,
                        double thickness);
// A roller bracket set offsetY along Y.
LUMORA_API void TheKooro1(double offsetY, double sizeX, double sizeY, double sizeZ);
// Three TheKooro1 brackets at 120 degrees about Z, each tilted by tilt degrees about X.
LUMORA_API void TheKooro3(double offsetY, double sizeX, double sizeY, double sizeZ, double tilt);
// A tube of tubeRadius along a helix of helixRadius rising rise along +Y per radian, length long.
LUMORA_API void ScrewPipe(double helixRadius, double length, double rise, double tubeRadius,
                          unsigned char red, unsigned char green, unsigned char blue);
// A cone and sleeve on a core with a cross and two fins at its end.
LUMORA_API void TheKooro4(double coneRadius, double length, double core, double sleeveRadius,
                          unsigned char red, unsigned char green, unsigned char blue);
