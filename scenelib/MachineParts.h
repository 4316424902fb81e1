// Slides, dies and supports of the tube-bending machine model, drawn as parametric solids in the
// current frame. Colours are bytes for the signed-byte colour call (127 is full intensity).
#pragma once

#include "scenelib/LumoraExport.h"

// A closed cylinder or cone along +Z from radius base at z = 0 to top at z = height. Leaves the frame
// moved by (0, 0, height), at its top cap.
LUMORA_API void SildCylinder(double base, double top, double height, int slices, int stacks);
// Half a cylinder along -Z from z = 0 to -length, its curved side toward +X.
LUMORA_API void HalfCylinder(double radius, double length, unsigned char red, unsigned char green,
                             unsigned char blue);
// The block 0 <= x <= sizeX, |y| <= sizeY/2, -depth <= z <= 0 with a semicircular groove of
// grooveRadius about the Z axis cut from its face x = 0.
LUMORA_API void SildConcaveArc(double grooveRadius, double sizeX, double sizeY, double depth,
                               unsigned char red, unsigned char green, unsigned char blue);
// A wheel of radius about the Z axis, |z| <= length/2, with a groove of grooveRadius round its middle.
// Leaves the frame moved by (0, 0, length/2).
LUMORA_API void SildConcaveCir(double grooveRadius, double radius, double length);
// A prism on the right triangle with legs legX along +X and legY along +Y, from z = 0 to -depth.
LUMORA_API void SildTriangle(double legX, double legY, double depth);
// Two plates joined by a central cylinder and four rods, hanging from z = 0 down to -0.9 length.
LUMORA_API void SildOilJar(double size, double length, unsigned char red, unsigned char green,
                           unsigned char blue);
// A reduction gear: block and hexagonal shaft along the axis chosen by type (1 +Y, 2 +X, 3 -Y, else
// +Z). Leaves the frame moved by 0.7 length along that axis.
LUMORA_API void SildSubSpeed(int type, double size, double length, unsigned char red, unsigned char green,
                             unsigned char blue);
// A servo motor: flange and crossed body along the axis chosen by type (1 +Y, 2 +X, 3 -Y, 4 -X, else
// +Z). Leaves the frame moved by 0.5 length along that axis.
LUMORA_API void SildSevMotor(int type, double size, double length, unsigned char red, unsigned char green,
                             unsigned char blue);
// A grooved wheel of radius and width about the Y axis with a grooved insert of insertLength along +Z.
// Leaves the frame moved by (0, width/2, 0).
LUMORA_API void SildDiameterDie(double radius, double insertLength, double width, double grooveRadius,
                                unsigned char red, unsigned char green, unsigned char blue);
// A wheel about the Y axis from y = 0 to width with a groove round y = width/2. Leaves the frame
// moved by (0, width/2, 0).
LUMORA_API void WheelDie(double radius, double width, double grooveRadius);
// Two side plates and two grooved wheels (at z = -0.15 sizeZ and -0.85 sizeZ) between them.
LUMORA_API void WheelSupport(double grooveRadius, double sizeX, double sizeY, double sizeZ);
// Two side plates and one grooved wheel between them.
LUMORA_API void WheelSupport0(double grooveRadius, double sizeX, double sizeY, double sizeZ);
// A base, a block on it and a grooved die block on that, in the colour (60, 60, 120).
LUMORA_API void BackSupportDie(double baseX, double baseY, double baseZ, double blockX, double blockY,
                               double blockZ, double dieX, double dieY, double dieDepth, double grooveRadius);
