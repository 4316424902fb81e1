// Counting and telling the kinds a read left out.
#include "drawing/SkippedKinds.h"

#include <limits>

void TSkippedCounter::Add(std::string_view kind, int count) {
  auto found = index_.find(kind);
  if (found == index_.end()) {
    found = index_.emplace(std::string(kind), list_.size()).first;
    list_.push_back({AnsiString(kind), 0});
  }
  int& total = list_[found->second].Count;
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
