// TDxf_Class as the program uses it: the extent rule, ReadDxf from file to G-code (the worked
// example), files that cannot be read, CRLF copies of the examples, and the entity list line.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "DxfText.h"
#include "drawing/DxfPairReader.h"
#include "drawing/Dxf_class.h"
#include "drawing/EntityList.h"

namespace {

using namespace dxftext;
using Lines = std::vector<std::string>;

// Comparing these lines compares drawings as text. Numbers show at most 15 significant digits
// here, as for -1.0 / 3 in the last test, so smaller differences do not show.
Lines ListLines(const TDxf_Class& dxf) {
  Lines lines;
  for (const TCadData& e : dxf.Entities) lines.push_back(EntityListLine(e));
  return lines;
}

Lines GCodeLines(const TDxf_Class& dxf) { return Lines(dxf.GCode.begin(), dxf.GCode.end()); }

// The defaulted comparison is exact, without a tolerance. That holds in these tests because the
// extents are coordinates taken over as read, not computed.
struct Extents {
  double minX, minY, maxX, maxY;
  bool operator==(const Extents&) const = default;
};

Extents ExtentsOf(const TDxf_Class& dxf) { return {dxf.MinX, dxf.MinY, dxf.MaxX, dxf.MaxY}; }

TEST(DxfClass, ExtentRule) {
  TDxf_Class dxf;
  // 99 lies above all the values in the steps, so a first coordinate that only widened the range
  // would leave a 99 behind as the maximum and be noticed.
  dxf.MinX = dxf.MinY = dxf.MaxX = dxf.MaxY = 99;
  dxf.UpdateExtents(0, 0, true);
  EXPECT_EQ(ExtentsOf(dxf), (Extents{99, 99, 99, 99})) << "a reset keeps the values";
  // The rows run in order on one object, and `after` is the state left by all rows so far. The
  // first x and the first y count separately: after x = 5 alone, y still holds 99.
  const struct {
    double value;
    int code;
    Extents after;
  } steps[] = {
      {5, 30, {99, 99, 99, 99}},  // z changes nothing
      {5, 10, {5, 99, 5, 99}},    // the first x replaces both
      {-2, 21, {5, -2, 5, -2}},   // the first y likewise
      {7, 11, {5, -2, 7, -2}},   {3, 20, {5, -2, 7, 3}}, {5, 10, {5, -2, 7, 3}},
      {4, 40, {5, -2, 7, 3}},    {1, 10, {1, -2, 7, 3}},
  };
  for (const auto& s : steps) {
    dxf.UpdateExtents(s.value, s.code, false);
    EXPECT_EQ(ExtentsOf(dxf), s.after) << s.code << " " << s.value;
  }
}

// The line ends at (10, 0), where the arc starts at 270 degrees, so the arc is cut without
// lifting. The polyline starts apart at (20, 0), hence Z30, the move and Z0.
TEST(DxfClass, WorkedExampleFromFileToGCode) {
  TempFolder folder;
  TDxf_Class dxf;
  dxf.ReadDxf(folder.Write("example.dxf", Drawing(Line(0, 0, 10, 0) + Arc(10, 5, 5, 270, 90) +
                                                  Polyline({{20, 0}, {30, 0, 1}, {30, 10}}))));
  ASSERT_EQ(dxf.Entities.size(), 3u);
  // The end angle of 90 lies below the start of 270, so a turn is added: 90 + 360 = 450.
  EXPECT_EQ(dxf.Entities[1].EndAngle, 450);
  // A bulge of 1 is a half circle, so its centre is the middle of the chord from (30, 0) to (30,
  // 10). In the G-code, i and j are the centre less the start: (30, 5) - (30, 0) gives i0 j5.
  EXPECT_DOUBLE_EQ(dxf.Entities[2].Vertices[1].CenterX, 30);
  EXPECT_DOUBLE_EQ(dxf.Entities[2].Vertices[1].CenterY, 5);
  EXPECT_EQ(GCodeLines(dxf), (Lines{"G90", "G01 Z30 F1000", "G01 X0 Y0 F1000", "G01 Z0", "G01 X10 Y0",
                                    "G03 X10 Y10 i0 j5", "G01 Z30", "G01 X20 Y0 F1000", "G01 Z0",
                                    "G01 X30 Y0", "G03 X30 Y10 i0 j5", "G01 X30 Y10"}));
  for (const TCadData& e : dxf.Entities) EXPECT_TRUE(e.Used);
}

TEST(DxfClass, ReadDxfChainsAndSetsTheExtents) {
  TempFolder folder;
  TDxf_Class dxf;
  // The second line ends where the first begins. The list still shows both in file order, with
  // their ends as drawn.
  dxf.ReadDxf(folder.Write("a.dxf", Drawing(Line(2, 3, -1, 7) + Line(5, 5, 2, 3))));
  EXPECT_EQ(ListLines(dxf), (Lines{"1,2,3,-1,7", "1,5,5,2,3"}));
  EXPECT_EQ(ExtentsOf(dxf), (Extents{-1, 3, 5, 7}));

  // The same object reads three files in a row, so these checks also cover what one read leaves
  // for the next.
  dxf.ReadDxf(folder.Write("circles.dxf", Drawing(Circle(10, 20, 5) + Circle(-4, 2, 50))));
  EXPECT_EQ(ExtentsOf(dxf), (Extents{-4, 2, 10, 20})) << "circle centres, not the circles";

  dxf.ReadDxf(folder.Write("none.dxf", Drawing(Group(0, "TEXT") + Group(1, "no coordinates"))));
  EXPECT_TRUE(dxf.Entities.empty());
  EXPECT_EQ(GCodeLines(dxf), Lines{"G90"});
  EXPECT_EQ(ExtentsOf(dxf), (Extents{-4, 2, 10, 20})) << "no coordinates: the previous extents stay";
}

// A file that cannot be read, or is no drawing, raises its error before anything changes.
TEST(DxfClass, FileThatCannotBeReadKeepsThePreviousDrawing) {
  TempFolder folder;
  TDxf_Class dxf;
  // This drawing gives the object units of 4 and one skipped entity, both different from what the
  // last file of this test leaves, so a failed read that had reset them would be noticed.
  dxf.ReadDxf(folder.Write("a.dxf", Pairs("0|SECTION|2|HEADER|9|$INSUNITS|70|4|0|ENDSEC") +
                                        Drawing(Line(1, 2, 3, 4) + Group(0, "TEXT"))));
  const Lines list = ListLines(dxf), gcode = GCodeLines(dxf);
  const Extents extents = ExtentsOf(dxf);
  ASSERT_EQ(dxf.Skipped.size(), 1u);
  // `reason` is only the end of the message; the quoted path is put before it below. The last case
  // fails after a complete line has been read, so records gathered before an error must not reach
  // the object either.
  const struct {
    std::string path, reason;
  } cases[] = {
      {(folder.Path() / "missing.dxf").string(), std::strerror(ENOENT)},
      {folder.Path().string(), std::strerror(EISDIR)},
      {folder.Write("empty.dxf", ""), "the file is empty"},
      {folder.Write("header.dxf", Pairs("0|SECTION|2|HEADER|0|ENDSEC|0|EOF")),
       "the file has no ENTITIES section"},
      {folder.Write("late.dxf", Drawing(Line(5, 5, 6, 6) + Group(0, "LINE") + Group(10, "x"))),
       "line 30: the value \"x\" of group 10 is not a number"},
  };
  for (const auto& c : cases) {
    try {
      dxf.ReadDxf(c.path);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const EDxfFileError& e) {
      EXPECT_EQ(std::string(e.what()), "cannot read \"" + c.path + "\": " + c.reason);
    }
    // The checks follow each failed read on the same object, so a change made by one case would
    // also show in those after it.
    EXPECT_EQ(ListLines(dxf), list);
    EXPECT_EQ(GCodeLines(dxf), gcode);
    EXPECT_EQ(ExtentsOf(dxf), extents);
    EXPECT_EQ(dxf.Units, 4);
    EXPECT_EQ(dxf.Skipped.size(), 1u);
  }
  // The next file's coordinates replace the extents instead of widening those of the old one.
  dxf.ReadDxf(folder.Write("b.dxf", Drawing(Line(10, 10, 11, 11))));
  EXPECT_EQ(ExtentsOf(dxf), (Extents{10, 10, 11, 11}));
  EXPECT_EQ(dxf.Units, 0);
  EXPECT_TRUE(dxf.Skipped.empty());
}

TEST(DxfClass, CrlfCopiesOfTheExamplesReadExactlyLikeThem) {
  for (const char* name : {"plate.dxf", "bracket.dxf", "mixed.dxf"}) {
    SCOPED_TRACE(name);
    const auto lf = SourceDir() / "examples" / name;
    const auto crlf = SourceDir() / "drawing" / "tests" / "fixtures" / "crlf" / name;
    std::string expected;
    // The fixture must match the example with each line feed turned into CR LF. Whoever edits an
    // example has to renew its copy too, or the test stops here.
    for (const char c : FileText(lf)) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ASSERT_EQ(FileText(crlf), expected) << "the CRLF copy differs from the example";

    TDxf_Class fromLf, fromCrlf;
    fromLf.ReadDxf(lf.string());
    fromCrlf.ReadDxf(crlf.string());
    // Two empty drawings would compare equal and prove nothing.
    ASSERT_FALSE(fromLf.Entities.empty());
    EXPECT_EQ(ListLines(fromCrlf), ListLines(fromLf));
    EXPECT_EQ(GCodeLines(fromCrlf), GCodeLines(fromLf));
    EXPECT_EQ(ExtentsOf(fromCrlf), ExtentsOf(fromLf));
    for (size_t i = 0; i < fromLf.Entities.size(); ++i) {
      const TCadData &a = fromLf.Entities[i], &b = fromCrlf.Entities[i];
      EXPECT_EQ(a.VertexCount, b.VertexCount);
      EXPECT_EQ(a.PolylineFlag, b.PolylineFlag);
      EXPECT_EQ(a.Radius, b.Radius);
      ASSERT_EQ(a.Vertices.size(), b.Vertices.size());
      for (size_t j = 0; j < a.Vertices.size(); ++j) EXPECT_EQ(a.Vertices[j].Bulge, b.Vertices[j].Bulge);
    }
  }
}

// Pair soups made of the codes and words the reader acts on: every loop meets every other pair at
// every point. Reading, chaining and writing either raise the reader's error or leave records that
// the writer can take.
TEST(DxfClass, RandomPairSoupsReadChainAndWrite) {
  static const int codes[] = {0,  0,  0,  2,  10, 20, 11, 21, 30,  40,  41,  42, 43,
                              44, 45, 50, 51, 67, 70, 71, 90, 100, 210, 220, 230};
  // The order matters: the 11 words come first, then ten numbers from index 11 to 20, then "x" at
  // 21. The index arithmetic in the loop below relies on it.
  static const char* const values[] = {
      "LINE", "CIRCLE", "ARC", "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND", "INSERT", "TEXT", "ENDSEC", "B",
      "-3",   "1",      "2",   "0",          "-1",       "5.5",    "0.5",    "360",    "129",  "1e300",  "x"};
  // The seed is fixed and the generator's sequence is set by the standard, so a failing soup comes
  // back on the next run. An added or removed draw changes all the soups after it.
  std::mt19937 random(5);
  TempFolder folder;
  int read = 0;
  for (int file = 0; file < 500; ++file) {
    // Block B is defined up front so that an INSERT followed by group 2 with the value B has
    // something to insert.
    std::string text =
        Pairs("0|SECTION|2|BLOCKS|0|BLOCK|2|B|0|LINE|10|1|0|ENDBLK|0|ENDSEC") + "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 60; ++i) {
      const int code = codes[random() % std::size(codes)];
      // Mostly numbers where the code wants one, so that the soup gets past its first values.
      const bool number = code != 0 && code != 2 && code != 100 && random() % 8 != 0;
      // The line end after the code alternates between LF and CR LF from pair to pair, so one file
      // mixes both. 11 + random() % 10 picks a number and never "x".
      text += std::to_string(code) + (i % 2 ? "\r\n" : "\n") +
              values[number ? 11 + random() % 10 : random() % std::size(values)] + "\n";
    }
    text += Pairs("0|ENDSEC|0|EOF");
    TDxf_Class dxf;
    try {
      dxf.ReadDxf(folder.Write("soup.dxf", text));
      ++read;
    } catch (const EDxfFileError&) {
      // Only the reader's own error is accepted; another kind of exception leaves the loop and
      // fails the test.
      continue;
    }
    ASSERT_FALSE(dxf.GCode.empty());
    for (const TCadData& e : dxf.Entities) {
      ASSERT_TRUE(e.Kind >= ekLine && e.Kind <= ekArc) << text;
      ASSERT_TRUE(e.Used);
      // The soups contain 1e300, and a product of two such values overflows to infinity. No such
      // result may stay in a record.
      for (const double v : {e.X1, e.Y1, e.X2, e.Y2, e.CenterX, e.CenterY, e.Radius})
        ASSERT_TRUE(std::isfinite(v)) << text;
    }
  }
  // Soups that raise the error skip the checks above, so without this count the test could pass
  // having checked almost nothing.
  EXPECT_GT(read, 100) << "the soups should mostly be read";
}

TEST(DxfClass, EntityListLineUsesTheLocaleSeparator) {
  TCadData line;
  line.Kind = ekLine;
  line.X2 = 10.5, line.Y2 = 20;
  EXPECT_EQ(EntityListLine(line), "1,0,0,10.5,20");
  line.X1 = 0.000001, line.Y1 = -1.0 / 3;
  EXPECT_EQ(EntityListLine(line), "1,1E-6,-0.333333333333333,10.5,20");

  // When the locale is missing, setlocale returns null and changes nothing. The checks in the
  // current locale have already run by then.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
  const std::string german = EntityListLine(line);
  // The locale belongs to the whole process, so it is put back before the result is checked;
  // otherwise tests that run later would write and read numbers with a decimal comma.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(german, "1,1E-6,-0,333333333333333,10,5,20");
}

}  // namespace
