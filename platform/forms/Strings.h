// TStrings: the lines of a list box or a memo.
#pragma once

#include <vector>

#include "platform/vcl/AnsiString.h"

class TStrings {
 public:
  virtual ~TStrings() = default;
  virtual int Count() const = 0;
  // Line `index` (from 0); throws std::out_of_range naming the index when there is no such line.
  virtual AnsiString Strings(int index) const = 0;
  virtual void Clear() = 0;
  virtual void Add(const AnsiString& line) = 0;
  // Adds every line in order, as Add would one by one.
  virtual void AddStrings(const std::vector<AnsiString>& lines) {
    for (const AnsiString& line : lines) Add(line);
  }
};
