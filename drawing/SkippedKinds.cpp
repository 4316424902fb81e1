// Counting and telling the kinds a read left out.
#include "drawing/SkippedKinds.h"

#include <limits>

#include "drawing/CutPath.h"

void TSkippedCounter::Add(std::string_view kind, int count) {
  auto found = index_.find(kind);
  if (found == index_.end()) {
    // The list's size before the push below is the new entry's position, so the push has to come
    // second.
    found = index_.emplace(std::string(kind), list_.size()).first;
    list_.push_back({AnsiString(kind), 0});
  }
  int& total = list_[found->second].Count;
  // Comparing with the room left avoids an overflowing sum: at a total of 2147483000, a count of
  // 1000 exceeds the 647 left, so the total becomes 2147483647.
  total = count > std::numeric_limits<int>::max() - total ? std::numeric_limits<int>::max() : total + count;
}

AnsiString SkippedText(const std::vector<TSkippedKind>& skipped) {
  AnsiString text;
  for (const TSkippedKind& s : skipped) {
    text += text.empty() ? "skipped " : ", ";
    text += std::to_string(s.Count) + " " + s.Kind;
  }
  return text;
}

std::string_view NoExtentKind(const TCadData& e) {
  switch (e.Kind) {
    case ekCircle:
      return "CIRCLE of radius 0";
    case ekArc:
      // The radius is compared as a point on the x axis with the origin; an arc that differs there
      // is told by its length instead.
      return WrittenAlike({e.Radius, 0}, {0, 0}) ? "ARC of radius 0" : "ARC of length 0";
    case ekLine:
      return "LINE of length 0";
    default:
      return "POLYLINE of length 0";
  }
}
