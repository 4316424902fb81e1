// Tracemill through its exported function: the lines of each entity kind in cutting order, the
// caller's list appended to, the reader's error for files that cannot be opened, and the reading
// of real drawings (CRLF copies, tokens of any length).
#include "gcodelib/Tracemill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/DxfPairReader.h"
#include "drawing/Dxf_class.h"
#include "drawing/tests/DxfText.h"

// Lines shown as texts when a comparison fails.
void PrintTo(const AnsiString& text, std::ostream* out) { *out << '"' << text << '"'; }

namespace {

using namespace dxftext;
using Lines = std::vector<AnsiString>;

Lines Convert(const std::string& fileName) {
  Lines lines;
  Tracemill(fileName, lines);
  return lines;
}

Lines ConvertText(const std::string& text) {
  TempFolder folder;
  return Convert(folder.Write("drawing.dxf", text));
}

struct TKindCase {
  const char* name;
  std::string text;
  Lines expected;
};

TEST(Tracemill, WritesOneMovePerEntityEndInCuttingOrder) {
  const TKindCase cases[] = {
      {"two chained lines",
       Drawing(Line(0, 0, 10, 0) + Line(10, 0, 10, 5.25)),
       {"G01 X0 Y0", "G01 X10 Y0", "G01 X10 Y5.25"}},
      {"a line continued by an arc as drawn",
       Drawing(Line(0, 0, 10, 0) + Arc(10, 5, 5, 270, 90)),
       {"G01 X0 Y0", "G01 X10 Y0", "G03 X10 Y10 i0 j5"}},
      {"an arc turned round by the chaining, centre from its new start",
       Drawing(Line(0, 10, 10, 10) + Arc(10, 5, 5, 270, 90)),
       {"G01 X0 Y10", "G01 X10 Y10", "G02 X10 Y0 i0 j-5"}},
      {"an arc first: its start line is a G01 move",
       Drawing(Arc(0, 0, 2, 0, 90)),
       {"G01 X2 Y0", "G03 X0 Y2 i-2 j0"}},
      {"a circle first: start line at its (0, 0), then the whole circle",
       Drawing(Circle(5, 5, 2)),
       {"G01 X0 Y0", "G01 X7 Y5", "G03 X7 Y5 i-2 j0"}},
      {"a circle after a line",
       Drawing(Line(0, 0, 10, 0) + Circle(20, 0, 3)),
       {"G01 X0 Y0", "G01 X10 Y0", "G01 X23 Y0", "G03 X23 Y0 i-3 j0"}},
      {"a bulged polyline by its end point alone",
       Drawing(Polyline({{20, 0}, {30, 0, 1}, {30, 10, -0.5}})),
       {"G01 X20 Y0", "G01 X30 Y10"}},
      {"a closed polyline without its closing segment",
       Drawing(Polyline({{0, 0}, {10, 0}, {10, 10}}, 1)),
       {"G01 X0 Y0", "G01 X10 Y10"}},
      {"a polyline followed by a line read in full",
       Drawing(Polyline({{0, 0}, {5, 0}, {5, 5}}) + Line(5, 5, 0, 5)),
       {"G01 X0 Y0", "G01 X5 Y5", "G01 X0 Y5"}},
      {"a polyline turned round",
       Drawing(Line(0, 0, 10, 0) + Polyline({{20, 5}, {15, 2}, {10, 0}})),
       {"G01 X0 Y0", "G01 X10 Y0", "G01 X20 Y5"}},
      {"line, arc and polyline, the polyline a chain of its own",
       Drawing(Line(0, 0, 10, 0) + Arc(10, 5, 5, 270, 90) + Polyline({{20, 0}, {30, 0, 1}, {30, 10}})),
       {"G01 X0 Y0", "G01 X10 Y0", "G03 X10 Y10 i0 j5", "G01 X30 Y10"}},
      {"numbers snapped to 0.0001",
       Drawing(Line(1.23456, -0.00004, 1.0 / 3, -7.125)),
       {"G01 X1.2346 Y0", "G01 X0.3333 Y-7.125"}},
      // Group 70 ends no header here: its value is dropped as a group code of its own.
      {"a polyline whose flag follows its count",
       Drawing("0\nLWPOLYLINE\n100\nAcDbPolyline\n90\n2\n70\n1\n10\n0\n20\n0\n10\n5\n20\n5\n"),
       {"G01 X0 Y0", "G01 X5 Y5"}},
      // Each group 10 starts a vertex: one without its y lies on the x axis.
      {"a vertex without its y",
       Drawing("0\nLWPOLYLINE\n100\nAcDbPolyline\n90\n2\n10\n1\n10\n2\n20\n3\n10\n4\n20\n5\n"),
       {"G01 X1 Y0", "G01 X4 Y5"}},
      {"a file ending before the polyline's last vertex",
       "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n100\nAcDbPolyline\n90\n3\n10\n0\n20\n0\n10\n5\n20\n5\n",
       {"G01 X0 Y0", "G01 X5 Y5"}},
      {"an empty ENTITIES section", Drawing(""), {}},
      {"a quarter ellipse by its end point, as a polyline",
       Drawing(Group(0, "ELLIPSE") + Group(10, 0.0) + Group(20, 0.0) + Group(11, 4.0) + Group(21, 0.0) +
               Group(40, 0.5) + Group(41, 0.0) + Group(42, "1.5707963267948966")),
       {"G01 X4 Y0", "G01 X0 Y2"}},
      {"a block inserted twice, turned a quarter the second time",
       Group(0, "SECTION") + Group(2, "BLOCKS") + Group(0, "BLOCK") + Group(2, "B") + Line(0, 0, 5, 0) +
           Group(0, "ENDBLK") + Group(0, "ENDSEC") +
           Drawing(Group(0, "INSERT") + Group(2, "B") + Group(0, "INSERT") + Group(2, "B") + Group(10, 20.0) +
                   Group(50, 90.0)),
       {"G01 X0 Y0", "G01 X5 Y0", "G01 X20 Y5"}},
  };
  for (const TKindCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertText(c.text), c.expected);
  }
}

TEST(Tracemill, AppendsToTheCallersListAndStartsEveryCallAfresh) {
  TempFolder folder;
  const std::string example = folder.Write("example.dxf", Drawing(Line(0, 0, 10, 0) + Line(10, 0, 10, 5.25)));
  const Lines once = {"G01 X0 Y0", "G01 X10 Y0", "G01 X10 Y5.25"};

  Lines lines = {"%", "(from the caller)"};
  Tracemill(example, lines);
  Tracemill(example, lines);
  Lines expected = {"%", "(from the caller)"};
  expected.insert(expected.end(), once.begin(), once.end());
  expected.insert(expected.end(), once.begin(), once.end());
  EXPECT_EQ(lines, expected);

  // Nothing of the previous drawing takes part: neither its lines nor its chain ends.
  EXPECT_EQ(Convert(folder.Write("empty.dxf", Drawing(""))), Lines{});
  EXPECT_EQ(Convert(folder.Write("next.dxf", Drawing(Line(20, 0, 10, 0)))),
            (Lines{"G01 X20 Y0", "G01 X10 Y0"}));
}

// Files that cannot be read, and files that are no drawing: the program's error, word for word.
TEST(Tracemill, FileThatCannotBeReadRaisesTheReadersErrorAndAppendsNothing) {
  TempFolder folder;
  const std::string cases[] = {
      (folder.Path() / "missing.dxf").string(),
      folder.Path().string(),
      folder.Write("empty.dxf", ""),
      folder.Write("header.dxf",
                   Group(0, "SECTION") + Group(2, "HEADER") + Group(0, "ENDSEC") + Group(0, "EOF")),
      folder.Write("binary.dxf", "AutoCAD Binary DXF\r\n"),
      folder.Write("words.dxf", "This is no drawing.\n"),
      folder.Write("value.dxf", Drawing(Group(0, "LINE") + Group(10, "1,5"))),
  };
  for (const std::string& fileName : cases) {
    SCOPED_TRACE(fileName);
    std::string programsError;
    try {
      TDxf_Class().ReadDxf(fileName);
    } catch (const EDxfFileError& error) {
      programsError = error.what();
    }
    ASSERT_NE(programsError, "");

    Lines lines = {"(kept)"};
    try {
      Tracemill(fileName, lines);
      ADD_FAILURE() << "no error raised";
    } catch (const EDxfFileError& error) {
      EXPECT_EQ(error.what(), programsError);
      EXPECT_EQ(error.FileName(), fileName);
    }
    EXPECT_EQ(lines, Lines{"(kept)"});
  }
}

// The second, optional call: what the last conversion left out.
TEST(Tracemill, TellsWhatTheLastCallLeftOut) {
  TempFolder folder;
  Lines lines;
  Tracemill(folder.Write("text.dxf", Drawing(Group(0, "TEXT") + Group(1, "NOTE") + Group(0, "TEXT") +
                                             Group(0, "DIMENSION") + Line(0, 0, 1, 0))),
            lines);
  EXPECT_EQ(TracemillSkipped(), "skipped 2 TEXT, 1 DIMENSION");
  Tracemill(folder.Write("line.dxf", Drawing(Line(0, 0, 1, 0))), lines);
  EXPECT_EQ(TracemillSkipped(), "");
}

TEST(Tracemill, ListsTheMixedExampleDrawing) {
  // The frame is chained from its bottom line backwards round the right line, the polyline, the
  // slanted line and the arc, which then runs clockwise; the zigzag's lines pair up in two chains.
  // A new chain gets no start line of its own.
  const Lines expected = {"G01 X0 Y0",         "G01 X60 Y0",   "G01 X60 Y30", "G01 X30 Y50", "G01 X0 Y30",
                          "G02 X0 Y0 i0 j-15", "G01 X100 Y20", "G01 X110 Y0", "G01 X80 Y20", "G01 X90 Y0"};
  EXPECT_EQ(Convert((SourceDir() / "examples/mixed.dxf").string()), expected);
}

TEST(Tracemill, ReadsCarriageReturnsAsLineEnds) {
  for (const char* name : {"bracket.dxf", "mixed.dxf", "plate.dxf"}) {
    SCOPED_TRACE(name);
    const Lines lf = Convert((SourceDir() / "examples" / name).string());
    EXPECT_GT(lf.size(), 2u);
    EXPECT_EQ(Convert((SourceDir() / "drawing/tests/fixtures/crlf" / name).string()), lf);
  }
  // Line ends of a carriage return alone, as old programs wrote them.
  std::string crOnly = Drawing(Line(0, 0, 10, 0) + Line(10, 0, 10, 5.25));
  std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
  EXPECT_EQ(ConvertText(crOnly), (Lines{"G01 X0 Y0", "G01 X10 Y0", "G01 X10 Y5.25"}));
}

TEST(Tracemill, ReadsTokensWhole) {
  // A reading cut at 79 characters would take the tail "21" of the layer name as the group code
  // of Y2, and the padded x as 0 followed by a group 12.
  const std::string paddedX = std::string(86, '0') + "12.5";
  const std::string longLayer = std::string(79, 'A') + "21";
  const std::string text =
      Drawing(Group(0, "LINE") + Group(100, "AcDbLine") + Group(10, paddedX) + Group(20, 2.0) +
              Group(11, 3.0) + Group(8, longLayer) + Group(21, 4.0) + Group(31, 0.0));
  EXPECT_EQ(ConvertText(text), (Lines{"G01 X12.5 Y2", "G01 X3 Y4"}));
}

}  // namespace
