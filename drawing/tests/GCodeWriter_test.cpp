// The G-code writer on entity lists: approaches, cuts of each kind, the mended cuts (circles,
// closed and bulged polylines, where the tool really is) and the locale-free numbers.
#include "drawing/GCodeWriter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "DxfText.h"
#include "drawing/Chaining.h"
#include "drawing/DxfReader.h"
#include "drawing/tests/Records.h"

namespace {

using namespace dxftext;
using namespace records;
using Lines = std::vector<std::string>;

// The vector starts with a stale line, so each comparison made through here also shows that
// WriteGCode replaces what the vector held instead of adding to it.
Lines Program(const std::vector<TCadData>& entities) {
  std::vector<AnsiString> gcode = {"old line"};
  WriteGCode(entities, gcode);
  return Lines(gcode.begin(), gcode.end());
}

// A record as the reader makes it from the DXF text of one entity.
TCadData Read(const std::string& entity) {
  // The folder must outlive the read: its destructor deletes e.dxf. The records are held in a
  // vector of their own, so they stay valid afterwards.
  TempFolder folder;
  const std::vector<TCadData> records = ReadDxfFile(folder.Write("e.dxf", Drawing(entity))).Entities;
  // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function. The
  // test therefore runs on, and the next line must not index an empty vector.
  EXPECT_EQ(records.size(), 1u);
  return records.empty() ? TCadData{} : records[0];
}

// What precedes the first approach once there is at least one entity; an empty list stops after
// G90, hence its separate test.
const Lines kStart = {"G90", "G01 Z30 F1000"};

Lines Join(const Lines& a, const Lines& b) {
  Lines joined = a;
  joined.insert(joined.end(), b.begin(), b.end());
  return joined;
}

TEST(GCodeWriter, EmptyListGivesG90Only) { EXPECT_EQ(Program({}), Lines{"G90"}); }

TEST(GCodeWriter, ApproachesAndCuts) {
  TCadData reversedArc;
  reversedArc.Kind = ekArc;
  reversedArc.CenterX = 10, reversedArc.CenterY = 5, reversedArc.Radius = 5;
  // A start angle above the end angle marks the arc as running clockwise: 450 is 90 degrees plus a
  // turn, so it sweeps 180 degrees down from (10, 10) to (10, 0). The centre less the new start,
  // (10, 5) - (10, 10), gives the expected i0 j-5.
  reversedArc.StartAngle = 450, reversedArc.EndAngle = 270;
  reversedArc.X1 = 10, reversedArc.Y1 = 10, reversedArc.X2 = 10, reversedArc.Y2 = 0;
  // Expected i and j are the centre relative to where the arc starts: the circle at (10, 10) with
  // radius 5 starts at (15, 10), hence i-5 j0. A bulge is the tangent of a quarter of the arc's
  // angle, so 0.000004 is about 0.00092 degrees, just under the 0.001 limit, while 1 is a half
  // circle.
  const struct {
    const char* name;
    std::vector<TCadData> entities;
    Lines lines;  // after "G90", "G01 Z30 F1000"
  } cases[] = {
      {"a line that continues the previous one is only cut",
       {LineRecord(0, 0, 10, 0), LineRecord(10, 0, 10, 5)},
       {"G01 X0 Y0 F1000", "G01 Z0", "G01 X10 Y0", "G01 X10 Y5"}},
      {"a start 0.005 away is cut without an approach",
       {LineRecord(0, 0, 10, 0), LineRecord(10.005, 0, 20, 0)},
       {"G01 X0 Y0 F1000", "G01 Z0", "G01 X10 Y0", "G01 X20 Y0"}},
      {"a later line is approached without feed",
       {LineRecord(0, 0, 10, 0), LineRecord(50, 50, 60, 50)},
       {"G01 X0 Y0 F1000", "G01 Z0", "G01 X10 Y0", "G01 Z30", "G01 X50 Y50", "G01 Z0", "G01 X60 Y50"}},
      {"a reversed arc is cut clockwise, i and j from its new start",
       {LineRecord(20, 10, 10, 10), reversedArc},
       {"G01 X20 Y10 F1000", "G01 Z0", "G01 X10 Y10", "G02 X10 Y0 i0 j-5"}},
      {"a polyline that continues the previous entity starts with vertex 0; one approached has the feed",
       {LineRecord(0, 0, 20, 0), Read(Polyline({{20, 0}, {30, 0}})), Read(Polyline({{40, 0}, {50, 0}}))},
       {"G01 X0 Y0 F1000", "G01 Z0", "G01 X20 Y0", "G01 X20 Y0", "G01 X30 Y0", "G01 Z30", "G01 X40 Y0 F1000",
        "G01 Z0", "G01 X50 Y0"}},
      {"a circle is cut as one full turn from its rightmost point, where the tool then stands",
       {CircleRecord(10, 10, 5), LineRecord(15, 10, 20, 10), CircleRecord(0, 30, 2), LineRecord(0, 0, 1, 1)},
       {"G01 X15 Y10 F1000", "G01 Z0", "G03 X15 Y10 i-5 j0", "G01 X20 Y10", "G01 Z30", "G01 X2 Y30", "G01 Z0",
        "G03 X2 Y30 i-2 j0", "G01 Z30", "G01 X0 Y0", "G01 Z0", "G01 X1 Y1"}},
      {"a closed polyline is cut back to vertex 0 with its closing arc; the tool stands on vertex 0",
       {Read(Polyline({{55, 7}, {85, 7, 1}, {85, 13}, {55, 13, 1}}, 1)), LineRecord(55, 7, 50, 7),
        Read(Polyline({{0, 0}, {5, 0}}, 1)), LineRecord(5, 0, 6, 0)},
       {"G01 X55 Y7 F1000", "G01 Z0", "G01 X85 Y7", "G03 X85 Y13 i0 j3", "G01 X85 Y13", "G01 X55 Y13",
        "G03 X55 Y7 i0 j-3", "G01 X55 Y7", "G01 X50 Y7", "G01 Z30", "G01 X0 Y0 F1000", "G01 Z0", "G01 X5 Y0",
        "G01 X0 Y0", "G01 Z30", "G01 X5 Y0", "G01 Z0", "G01 X6 Y0"}},
      {"after an approach the arc of vertex 0 is still cut",
       {Read(Polyline({{0, 0, -1}, {10, 0}, {10, 5}}))},
       {"G01 X0 Y0 F1000", "G01 Z0", "G02 X10 Y0 i5 j0", "G01 X10 Y0", "G01 X10 Y5"}},
      {"a bulge of at most 0.001 degrees and a bulge on the last open vertex are straight",
       {Read(Polyline({{0, 0, 0.000004}, {10, 0}, {10, 5, 1}}))},
       {"G01 X0 Y0 F1000", "G01 Z0", "G01 X10 Y0", "G01 X10 Y5"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Program(c.entities), Join(kStart, c.lines)) << c.name;
}

TEST(GCodeWriter, ReversedBulgedPolylineRunsTheSameArcsBackwards) {
  // Bulge 0.5 over the chord from (0, 0) to (10, 0) puts the centre 5 * (1 - 0.25) / (2 * 0.5) =
  // 3.75 to the left of the chord, at (5, 3.75), with radius 6.25. The negative bulge turns
  // clockwise about (5, 10).
  TCadData polyline = Read(Polyline({{0, 0, 0.5}, {10, 0}, {10, 10, -1}, {0, 10}}));
  EXPECT_EQ(Program({polyline}),
            Join(kStart, {"G01 X0 Y0 F1000", "G01 Z0", "G03 X10 Y0 i5 j3.75", "G01 X10 Y0", "G01 X10 Y10",
                          "G02 X0 Y10 i-5 j0", "G01 X0 Y10"}));
  // Changes the record in place, so the forward program has to be checked first. The centres stay
  // put: (5, 3.75) seen from (10, 0) is i-5 j3.75, and G03 and G02 swap.
  ReverseEntity(polyline);
  EXPECT_EQ(Program({polyline}),
            Join(kStart, {"G01 X0 Y10 F1000", "G01 Z0", "G03 X10 Y10 i5 j0", "G01 X10 Y10", "G01 X10 Y0",
                          "G02 X0 Y0 i-5 j3.75", "G01 X0 Y0"}));
}

// The kept program as text and the chunks of the streamed one.
std::string KeptText(const std::vector<TCadData>& entities) {
  std::string text;
  // The last line gets its newline too, as the streamed text must end with one.
  for (const std::string& line : Program(entities)) text += line + "\n";
  return text;
}
Lines StreamedChunks(const std::vector<TCadData>& entities) {
  Lines chunks;
  // Copies each chunk, since a string_view does not own its characters.
  WriteGCodeText(entities, [&chunks](std::string_view chunk) { chunks.emplace_back(chunk); });
  return chunks;
}

TEST(GCodeWriter, TextHandedOutIsTheProgramKept) {
  for (const char* name : {"plate.dxf", "bracket.dxf", "mixed.dxf"}) {
    TDxf_Class dxf;
    dxf.ReadDxf((SourceDir() / "examples" / name).string());
    // The one-element list also demands that these drawings arrive in a single chunk.
    EXPECT_EQ(StreamedChunks(dxf.Entities), Lines{KeptText(dxf.Entities)}) << name;
  }
}

// A program of several chunks, with lines of the longest numbers: each chunk ends with a whole
// line, and together they are the program kept.
TEST(GCodeWriter, LongProgramIsHandedOutInChunksOfWholeLines) {
  std::vector<TCadData> entities;
  for (int i = 0; i < 3000; ++i) {
    // Negative, so that -far below is a positive radius. No entity starts where the one before it
    // ends, so each needs its own approach, which lengthens the program further.
    const double far = -123456789.0123 - i;
    entities.push_back(LineRecord(far, i, -far, 0.0001 * i));
    entities.push_back(CircleRecord(far, far, -far));
  }
  const Lines chunks = StreamedChunks(entities);
  // At least three chunks, so that one lies between the first and the last.
  ASSERT_GT(chunks.size(), 2u);
  std::string joined;
  for (const std::string& chunk : chunks) {
    // Fatal, because back() on an empty string is undefined.
    ASSERT_FALSE(chunk.empty());
    EXPECT_EQ(chunk.back(), '\n');
    joined += chunk;
  }
  EXPECT_EQ(joined, KeptText(entities));
}

TEST(GCodeWriter, NumbersUseAPointInEveryLocale) {
  // German writes a decimal comma, so locale-dependent formatting would give X0,25. setlocale
  // returns null when the locale is missing.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
  const Lines lines = Program({LineRecord(0.25, 0, 10.5, -7.125)});
  // Restored before the comparison, so that later tests in this process do not run under the
  // German locale.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(lines, Join(kStart, {"G01 X0.25 Y0 F1000", "G01 Z0", "G01 X10.5 Y-7.125"}));
}

}  // namespace
