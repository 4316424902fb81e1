// The parts the catalogue shows, one cell each: Lumora's rings, boxes, slides, dies, supports and
// tube connectors with sample sizes, and where each lies so that its cell can frame it.
#pragma once

#include <vector>

struct CataloguePart {
  const char* name;
  float centre[3];  // the middle of what the part draws, in its own frame
  float extent;     // the radius of a ball about the centre that holds the part
  void (*draw)();   // draws the part at the current frame (may leave the frame moved)
};

const std::vector<CataloguePart>& CatalogueParts();
