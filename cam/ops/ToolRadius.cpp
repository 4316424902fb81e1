// Compensation contour by contour: the nesting tells holes from outlines, OffsetContour gives the
// path, TClearance keeps it away from the other contours.
#include "cam/ops/ToolRadius.h"

#include "cam/geometry/Clearance.h"
#include "cam/geometry/Containment.h"
#include "cam/geometry/Offset.h"
#include "cam/ops/ChainText.h"
#include "cam/ops/WarningText.h"

namespace {

// Replaces closed contours by paths offset by the tool's radius and words what is lost on the way
// as warning lines. CompensateToolRadius picks outward or inward from the nesting depth, offsets
// the contour, and passes the loops through a clearance built from the closed contours before
// their pieces join the result. Open contours go through unchanged and are told in one line at the
// end. The geometry stays in program units; TWarnings uses the scale for text alone, and holds the
// caller's list by reference, so it must not outlive it.
class TWarnings {
 public:
  TWarnings(std::vector<std::string>& lines, double scale) : lines_(lines), scale_(scale) {}

  // "X12.5 Y-3" in the drawing's units, to a thousandth.
  std::string Point(TCutPoint p) const { return DrawingPointText(p, scale_); }
  std::string Number(double value) const { return DrawingNumberText(value, 1); }
  std::string Chain(const TContour& c) const { return ChainText(c, scale_); }

  void Add(const TContour& c, const std::string& what) { lines_.push_back(Text(Chain(c), ": ", what)); }

  void Note(const TContour& c, const TOffsetNote& note, double radius) {
    // Count includes the place that is named, so a Count of 3 ends in " (and 2 more)".
    const std::string more = note.Count > 1 ? Text(" (and ", std::to_string(note.Count - 1), " more)") : "";
    switch (note.Kind) {
      case TOffsetNoteKind::ArcBelowRadius:
        // Divided here because Number applies no scale: at 25.4 program units per drawing unit, a
        // tool radius of 3.175 is told as 0.125.
        return Add(c, Text("inside arc of radius ", Number(note.Radius / scale_), " at ", Point(note.At),
                           " is tighter than the tool radius ", Number(radius / scale_), ", not cut to shape",
                           more));
      case TOffsetNoteKind::Narrow:
        return Add(c, Text("narrower than the tool at ", Point(note.At), ", not cut there", more));
      case TOffsetNoteKind::Vanished:
        return Add(c, "too small for the tool, not cut");
      case TOffsetNoteKind::LeftOpen:
        return Add(c, Text("tool path not closed at ", Point(note.At), ", cut in open pieces"));
      case TOffsetNoteKind::OpenChain:
        return;  // told once for the drawing
    }
  }

 private:
  std::vector<std::string>& lines_;
  double scale_;
};

}  // namespace

std::vector<TContour> CompensateToolRadius(const std::vector<TContour>& contours, double radius,
                                           TToolSide side, double scale, std::vector<std::string>& warnings) {
  // Nothing to compensate, so open chains are not warned about either.
  if (side == TToolSide::On || radius <= 0) return contours;
  TWarnings warn(warnings, scale);
  const TNesting nesting = NestContours(contours);
  std::vector<TContour> closed;
  for (const TContour& c : contours) {
    if (c.Closed) closed.push_back(c);
  }
  const TClearance clearance(closed);

  std::vector<TContour> paths;
  paths.reserve(contours.size());
  size_t open = 0;
  const TContour* firstOpen = nullptr;
  for (size_t i = 0; i < contours.size(); ++i) {
    const TContour& contour = contours[i];
    if (!contour.Closed) {
      if (open++ == 0) firstOpen = &contour;
      paths.push_back(contour);
      continue;
    }
    const bool hole = nesting.Depth[i] % 2 == 1;
    // With Outside, depth 0 goes outward, depth 1 inward and depth 2 outward again. Every other
    // side that gets here, Pocket included, takes the reverse.
    const bool outward = (side == TToolSide::Outside) != hole;
    const TOffsetResult offset = OffsetContour(contour, outward ? radius : -radius);
    for (const TOffsetNote& note : offset.Notes) warn.Note(contour, note, radius);
    // One contour can give several loops; the clearance warning is added for the first trimmed one
    // alone.
    bool told = false;
    for (const TContour& loop : offset.Loops) {
      TClearanceCut cut = clearance.KeepClear(loop, radius);
      if (cut.Trimmed && !told) {
        warn.Add(contour, Text("closer than the tool radius to chain ", std::to_string(cut.NearChain + 1),
                               " at ", warn.Point(cut.At), ", not cut there"));
        told = true;
      }
      for (TContour& piece : cut.Pieces) paths.push_back(std::move(piece));
    }
  }
  if (open > 0) {
    warnings.push_back(
        Text(std::to_string(open), open == 1 ? " open chain is" : " open chains are",
             " cut on the line, without the tool's radius (the first: ", warn.Chain(*firstOpen), ")"));
  }
  return paths;
}
