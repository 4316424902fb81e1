// The dressings of a profile cut put on its tool paths: each closed path turned for the cutting
// direction, started where asked, its inside corners relieved, its holding tabs placed and its leads
// laid on the waste side. Open contours have no side: they keep their direction. The pieces of a closed
// contour's path that was cut short keep its side and are turned with it, but get neither tabs, start,
// relief nor leads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cam/geometry/Contour.h"
#include "cam/geometry/Curve.h"
#include "cam/ops/Tabs.h"
#include "cam/program/MachineSettings.h"

struct TDressedContour {
  TContour Path;
  bool WasteLeft = false;  // the waste lies on the tool's left as it cuts (paths of closed contours)
  std::vector<TTab> Tabs;  // along Path, in order
  std::optional<cam::TCurve> LeadIn;   // ends where Path starts
  std::optional<cam::TCurve> LeadOut;  // begins at Overcut along Path
};

// Whether the settings ask for any dressing of a profile (a ramp included); without one the tool path
// is cut as it always was.
bool HasProfileDressing(const TMachineSettings& settings);

// The dressed paths of `paths`, the tool paths that the tool-radius compensation made of `drawn` (in
// cutting order, each path carrying the Chain of its contour; for side On the contours themselves).
// `radius` is the tool's, `mm` one millimetre in program units, `scale` program units per drawing unit
// for the warnings: a contour that has room for fewer tabs than asked, a lead left out.
std::vector<TDressedContour> DressProfile(const std::vector<TContour>& drawn, std::vector<TContour> paths,
                                          const TMachineSettings& settings, double radius, double mm,
                                          double scale, std::vector<std::string>& warnings);
