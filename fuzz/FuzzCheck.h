// The harnesses' own checks: a broken expectation prints what was expected and aborts, which
// libFuzzer reports as a crash and keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void Require(bool holds, const char* expectation) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", expectation);
  std::abort();
}
