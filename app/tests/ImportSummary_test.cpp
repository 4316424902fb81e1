// The status bar's line after an import.
#include "app/ImportSummary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>

namespace {

// A drawing of `entities` lines in `chains` chains (the first lines each begin one, the others go on from
// the line before), with the extents and units given.
TDxf_Class Drawing(size_t entities, size_t chains, double minX, double minY, double maxX, double maxY,
                   int units) {
  // Built in memory without reading a file, so each case fixes its counts, extents and units by
  // itself.
  TDxf_Class drawing;
  for (size_t i = 0; i < entities; ++i) {
    TCadData line;
    line.Kind = ekLine;
    const bool begins = i < chains || i == 0;
    line.X1 = begins ? 100.0 * static_cast<double>(i) : drawing.Entities.back().X2;
    line.Y1 = begins ? 0 : drawing.Entities.back().Y2;
    line.X2 = line.X1 + 1;
    line.Y2 = line.Y1 + 1;
    drawing.Entities.push_back(line);
  }
  // Set apart from the lines: the nine-line case reaches x 504 but expects "X 0 to 120", so the
  // summary must take the stored extents.
  drawing.MinX = minX, drawing.MinY = minY, drawing.MaxX = maxX, drawing.MaxY = maxY;
  drawing.Units = units;
  return drawing;
}

TEST(ImportSummary, SaysWhatWasReadInTheDrawingsUnits) {
  TDxf_Class skipping = Drawing(2, 2, 0, 0, 1, 1, 4);
  skipping.Skipped = {{"TEXT", 2}, {"HATCH", 1}};
  // A path is cut to its file name, a count of 1 takes the singular, and a drawing without
  // entities shows no ranges.
  const struct {
    const char* file;
    TDxf_Class drawing;
    const char* text;
  } cases[] = {
      {"/home/op/plate.dxf", Drawing(9, 6, 0, 0, 120, 80, 4),
       "plate.dxf: 9 entities, 6 chains; X 0 to 120; Y 0 to 80; mm"},
      {"one.dxf", Drawing(1, 1, -1.5, 2, 3.25, 4, 1),
       "one.dxf: 1 entity, 1 chain; X -1.5 to 3.25; Y 2 to 4; inches"},
      {"none.dxf", Drawing(3, 2, 0, 0, 1, 1, 0),
       "none.dxf: 3 entities, 2 chains; X 0 to 1; Y 0 to 1; units not given"},
      // The program's precision: a ten-thousandth.
      {"fine.dxf", Drawing(2, 1, 0.00001, 0, 1.23456789, 1, 6),
       "fine.dxf: 2 entities, 1 chain; X 0 to 1.2346; Y 0 to 1; m"},
      {"empty.dxf", Drawing(0, 0, 0, 0, 0, 0, 4), "empty.dxf: 0 entities, 0 chains; mm"},
      {"text.dxf", skipping,
       "text.dxf: 2 entities, 2 chains; X 0 to 1; Y 0 to 1; mm; skipped 2 TEXT, 1 HATCH"},
  };
  for (const auto& c : cases) EXPECT_EQ(ImportSummary(c.file, c.drawing), c.text) << c.file;
}

TEST(ImportSummary, WritesNumbersWithTheUsersDecimalSeparator) {
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  const std::string text = ImportSummary("a.dxf", Drawing(2, 1, 0.5, 0, 10.25, 1, 4));
  // The locale belongs to the whole process: left German, it would put decimal commas into later
  // tests' numbers.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(text, "a.dxf: 2 entities, 1 chain; X 0,5 to 10,25; Y 0 to 1; mm");
}

}  // namespace
