// The text of a warning, built from its parts.
#pragma once

#include <string>

// The parts one after the other. Built by appending: GCC 12 at -O3 flags a text literal + a temporary
// std::string with a false -Werror=restrict.
template <class... TParts>
std::string Text(const TParts&... parts) {
  std::string text;
  ((text += parts), ...);
  return text;
}
