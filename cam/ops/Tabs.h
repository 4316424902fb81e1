// Holding tabs: where on a closed contour's path the tool rises to leave material that holds the part
// in the sheet. Tabs are spread evenly by length and kept off corners: never on a join where the path
// turns by more than 30 degrees within half the tab and the tool's radius of its middle, never across a
// join, never on an arc shorter than the tab; a tab that may not stand where it falls slides along the
// path to the nearest place allowed.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "cam/geometry/MeasuredPath.h"

struct TTab {
  double From = 0, To = 0;  // the lengths along the path where the tool is up at the tab's height
};

struct TTabRequest {
  size_t Count = 0;   // tabs wanted
  double Width = 0;   // on the part's edge
  double Radius = 0;  // of the tool: the part's edge lies this far from the path, on the side of the part
  bool WasteLeft = false;
};

// The tabs of the closed path, in order along it; fewer than asked where the path has no room.
std::vector<TTab> PlaceTabs(const cam::TMeasuredPath& path, const TTabRequest& request);

// The tabs wanted on a closed path of `length`: `count`, or one per `spacing` and at least 2.
size_t TabCount(double length, std::optional<int> count, std::optional<double> spacing);
