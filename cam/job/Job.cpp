// The job's look-ups: tools by number, layers by pattern.
#include "cam/job/Job.h"

#include <algorithm>
#include <tuple>

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameCharacter(char pattern, char layer) { return pattern == '?' || Lower(pattern) == Lower(layer); }

}  // namespace

bool TJobOperation::operator==(const TJobOperation& other) const {
  return std::tie(Name, Layers, Kind, Tool, Options, Power, Passes) ==
         std::tie(other.Name, other.Layers, other.Kind, other.Tool, other.Options, other.Power, other.Passes);
}

const TJobTool* TJob::FindTool(int number) const {
  const auto tool =
      std::find_if(Tools.begin(), Tools.end(), [&](const TJobTool& t) { return t.Number == number; });
  return tool == Tools.end() ? nullptr : &*tool;
}

// Greedy, going back only to the last "*": a later "*" can match all that an earlier one could, so
// the time stays within pattern length times layer length however many stars there are.
bool LayerMatches(std::string_view pattern, std::string_view layer) {
  size_t p = 0, l = 0;
  size_t star = std::string_view::npos, starLayer = 0;
  while (l < layer.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      starLayer = l;
    } else if (p < pattern.size() && SameCharacter(pattern[p], layer[l])) {
      ++p;
      ++l;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      l = ++starLayer;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}
