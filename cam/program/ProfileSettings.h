// The dressings of a profile cut, beside its side and depth: holding tabs that keep a part in the
// sheet, leads that enter and leave the cut off the part, where a closed contour's cut starts, and
// the relief of inside corners that a round tool leaves.
#pragma once

#include <optional>

// Which closed contours get holding tabs: those cut with the tool outside them (the parts' outlines),
// or all of them (holes and the pieces that drop out too).
enum class TTabsOn { Outlines, All };
enum class TLeadKind { None, Arc, Line };
// Drawn: where the contour starts in the drawing. LongestEdge: at the middle of its longest line (or
// arc, when it has no line).
enum class TStartPoint { Drawn, LongestEdge };
// Dogbone: into an inside corner along its bisector; TBone: along the longer of its two edges.
enum class TCornerRelief { None, Dogbone, TBone };

// Lengths and heights in the program's units, like the machine settings they belong to.
struct TProfileSettings {
  TStartPoint Start = TStartPoint::Drawn;
  std::optional<int> Tabs;           // tabs per contour, spread evenly by length
  std::optional<double> TabSpacing;  // or one tab per this length of path (at least 2)
  std::optional<double> TabWidth;    // on the part's edge; none: the tool's diameter + 2 mm
  std::optional<double> TabHeight;   // material left above the final depth; none: a third of it
  TTabsOn TabsOn = TTabsOn::Outlines;
  TLeadKind LeadIn = TLeadKind::None, LeadOut = TLeadKind::None;
  std::optional<double> LeadRadius;  // of an arc lead; none: the tool's radius
  std::optional<double> LeadLength;  // of a line lead; none: the tool's diameter
  double Overcut = 0;                // cut on past the start before the lead-out
  TCornerRelief Corners = TCornerRelief::None;

  bool HasTabs() const { return Tabs || TabSpacing; }
  bool operator==(const TProfileSettings&) const = default;
};
