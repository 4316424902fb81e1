// The VRML mesh readers: load the triangle mesh of a VRML text file (points, face indices,
// material colour) into display lists of the current rendering context.
#pragma once

#include "platform/vcl/AnsiString.h"
#include "scenelib/LumoraExport.h"

// One point of the mesh, in the file's units.
struct cModelVertex {
  float x, y, z;
};

// One face entry: i0, i1, i2 index the corners in the point list (from 0); i3 is the
// entry's terminator (-1 in a well-formed file), kept as read.
struct cModelNormal {
  int i0, i1, i2, i3;
};

// The readers keep the points and faces they read in the library until the next reading,
// so calls must not overlap. Each returns false, reserving no list and writing no output,
// when FileName names no readable file. A rendering context must be current.

// One mesh coloured with the file's "diffuseColor" (UseFileColour) or with Colour (red,
// green, blue; no colour is set when it is null). LastPoint and LastFace are the last
// indices of the point and face lists read; LastFace is written only when a face list is read.
LUMORA_API bool ReadWrl(AnsiString FileName, unsigned& ListId, int& LastPoint, int& LastFace,
                        bool UseFileColour, float* Colour);
// As ReadWrl, without a caller's colour, and with the extents of the points. The maxima start
// at 0 and the minima at 999: a mesh wholly below 0 reports maxima of 0, one wholly above 999
// minima of 999.
LUMORA_API bool ReadWrl_V(AnsiString FileName, unsigned& ListId, double& MaxX, double& MaxY, double& MaxZ,
                          double& MinX, double& MinY, double& MinZ, int& LastPoint, int& LastFace,
                          bool UseFileColour);
// A file of shapes, each introduced by its "ambientColor" and ended by its face list: one
// list per shape and, in ListId, one list that calls them all with face culling off around
// each (culling is left enabled). LastPoint and LastFace describe the last shape.
LUMORA_API bool ReadWrl_M(AnsiString FileName, unsigned& ListId, int& LastPoint, int& LastFace,
                          bool UseFileColour);
