// The entity kinds that a read left out: counted as they are met, and told to the user in one line.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/Dxf_class.h"

// Counts kinds into a list kept in the order first met.
class TSkippedCounter {
 public:
  explicit TSkippedCounter(std::vector<TSkippedKind>& list) : list_(list) {}
  // `count` more of `kind`; counts stop at the largest int.
  void Add(std::string_view kind, int count = 1);

 private:
  std::vector<TSkippedKind>& list_;
  std::map<std::string, size_t, std::less<>> index_;  // position in list_ by kind
};

// How a record without extent is counted: "CIRCLE of radius 0", "LINE of length 0", ...
std::string_view NoExtentKind(const TCadData& e);

// "skipped 2 TEXT, 1 DIMENSION", in the list's order; empty when the list is.
AnsiString SkippedText(const std::vector<TSkippedKind>& skipped);
