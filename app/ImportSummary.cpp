// The import's line in the status bar, and the program's warnings in its place.
#include "app/ImportSummary.h"

#include <filesystem>
#include <string>

#include "drawing/CutPath.h"
#include "drawing/DrawingUnits.h"
#include "drawing/SkippedKinds.h"
#include "platform/vcl/NumberText.h"

namespace {

// Only a count of exactly 1 takes the singular, so none reads "0 entities".
AnsiString Counted(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A coordinate as the program writes it: to 0.0001.
AnsiString Coordinate(double value) { return FloatToStr(RoundTo(value, -4)); }

}  // namespace

AnsiString ImportSummary(const AnsiString& file, const TDxf_Class& drawing) {
  AnsiString summary = std::filesystem::path(file.c_str()).filename().string() + ": " +
                       Counted(drawing.Entities.size(), "entity", "entities") + ", " +
                       Counted(ChainCount(drawing.Entities), "chain", "chains");
  // Without entities there are no extents to show, and the line goes from the counts straight to
  // the units.
  if (!drawing.Entities.empty())
    summary += "; X " + Coordinate(drawing.MinX) + " to " + Coordinate(drawing.MaxX) + "; Y " +
               Coordinate(drawing.MinY) + " to " + Coordinate(drawing.MaxY);
  summary += "; " + UnitsName(drawing.Units);
  const AnsiString skipped = SkippedText(drawing.Skipped);
  // Tested first so that a drawing read in full does not end in a bare "; ".
  if (!skipped.empty()) summary += "; " + skipped;
  return summary;
}

AnsiString ProgramWarningsSummary(const std::vector<std::string>& warnings, const AnsiString& topic) {
  // Must come before front(), which is undefined on an empty vector; the caller gets an empty
  // text.
  if (warnings.empty()) return "";
  AnsiString summary = topic + ": " + warnings.front();
  // The first warning is already shown, so it is taken off the count: two warnings end in "(1 more
  // warning)".
  if (warnings.size() > 1)
    summary += " (" + Counted(warnings.size() - 1, "more warning", "more warnings") + ")";
  return summary;
}
