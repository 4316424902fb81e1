// The job's layer patterns: "*" and "?" as a shell has them, letters in either case, every other
// character of a CAD layer name for itself.
#include "cam/job/Job.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LayerMatches, PatternsMatchLayerNamesAsCadProgramsCompareThem) {
  const struct {
    const char* pattern;
    const char* layer;
    bool matches;
  } cases[] = {
      {"CUT", "CUT", true},
      {"CUT", "cut", true},
      {"cut", "Cut", true},
      {"CUT", "CUTS", false},
      {"CUT", "CU", false},
      {"0", "0", true},
      {"", "", true},
      {"", "A", false},
      {"TEXT*", "TEXT", true},
      {"TEXT*", "text_small", true},
      {"TEXT*", "MYTEXT", false},
      {"*", "", true},
      {"*", "ANY LAYER", true},
      {"**", "A", true},
      {"*MARK", "HOLE_MARK", true},
      {"*MARK", "MARKS", false},
      {"A*B*C", "AxxBxxC", true},
      {"A*B*C", "AxxCxxB", false},
      {"A*B", "ABAB", true},
      {"A*BC", "ABXBC", true},
      {"?", "X", true},
      {"?", "", false},
      {"?", "XY", false},
      {"H?LE*", "hole 5", true},
      {"H?LE*", "HLE", false},
      {"*?", "", false},
      {"*?", "A", true},
      // Plain characters in CAD layer names, not pattern syntax.
      {"[A]", "[A]", true},
      {"[AB]", "A", false},
      {"A\\*", "A\\", true},
      {"A\\*", "A\\B", true},
      {"A\\*", "A*", false},
      {"Ä", "ä", false},  // ASCII letters only: other bytes are compared as they stand
      {"Ä", "Ä", true},
      {"a.b", "a.b", true},
      {"a.b", "axb", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LayerMatches(c.pattern, c.layer), c.matches)
        << '"' << c.pattern << "\" on \"" << c.layer << '"';
}

// Backtracking over many stars would take exponential time; a long name of near misses must not.
TEST(LayerMatches, ManyStarsOnALongNameAreDecided) {
  const std::string layer(2000, 'A');
  std::string pattern;
  for (int i = 0; i < 200; ++i) pattern += "*A";
  EXPECT_FALSE(LayerMatches(pattern + "B", layer));
  EXPECT_TRUE(LayerMatches(pattern, layer));
}

}  // namespace
