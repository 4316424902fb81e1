// TDxf_Class as the program uses it: the extent rule, ReadDxf from file to G-code (the worked
// example), files that cannot be read, CRLF copies of the examples, and the entity list line.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "DxfText.h"
#include "drawing/DxfScanner.h"
#include "drawing/Dxf_class.h"
#include "drawing/EntityList.h"

namespace {

using namespace dxftext;
using Lines = std::vector<std::string>;

Lines ListLines(const TDxf_Class& dxf) {
  Lines lines;
  for (const TCadData& e : dxf.Entities) lines.push_back(EntityListLine(e));
  return lines;
}

Lines GCodeLines(const TDxf_Class& dxf) { return Lines(dxf.GCode.begin(), dxf.GCode.end()); }

struct Extents {
  double minX, minY, maxX, maxY;
  bool operator==(const Extents&) const = default;
};

Extents ExtentsOf(const TDxf_Class& dxf) { return {dxf.MinX, dxf.MinY, dxf.MaxX, dxf.MaxY}; }

TEST(DxfClass, ExtentRule) {
  TDxf_Class dxf;
  dxf.MinX = dxf.MinY = dxf.MaxX = dxf.MaxY = 99;
  dxf.UpdateExtents(0, 0, true);
  EXPECT_EQ(ExtentsOf(dxf), (Extents{99, 99, 99, 99})) << "a reset keeps the values";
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

TEST(DxfClass, WorkedExampleFromFileToGCode) {
  TempFolder folder;
  TDxf_Class dxf;
  dxf.ReadDxf(folder.Write("example.dxf", Drawing(Line(0, 0, 10, 0) + Arc(10, 5, 5, 270, 90) +
                                                  Polyline({{20, 0}, {30, 0, 1}, {30, 10}}))));
  ASSERT_EQ(dxf.Entities.size(), 3u);
  EXPECT_EQ(dxf.Entities[1].EndAngle, 450);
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
  dxf.ReadDxf(folder.Write("a.dxf", Drawing(Line(2, 3, -1, 7) + Line(5, 5, 2, 3))));
  EXPECT_EQ(ListLines(dxf), (Lines{"1,2,3,-1,7", "1,5,5,2,3"}));
  EXPECT_EQ(ExtentsOf(dxf), (Extents{-1, 3, 5, 7}));

  dxf.ReadDxf(folder.Write("circles.dxf", Drawing(Circle(10, 20, 5) + Circle(-4, 2, 50))));
  EXPECT_EQ(ExtentsOf(dxf), (Extents{-4, 2, 10, 20})) << "circle centres, not the circles";

  dxf.ReadDxf(folder.Write("none.dxf", Group(0, "SECTION") + Group(2, "HEADER") + Group(0, "ENDSEC")));
  EXPECT_TRUE(dxf.Entities.empty());
  EXPECT_EQ(GCodeLines(dxf), Lines{"G90"});
  EXPECT_EQ(ExtentsOf(dxf), (Extents{-4, 2, 10, 20})) << "no coordinates: the previous extents stay";
}

TEST(DxfClass, FileThatCannotBeReadKeepsThePreviousDrawing) {
  TempFolder folder;
  TDxf_Class dxf;
  dxf.ReadDxf(folder.Write("a.dxf", Drawing(Line(1, 2, 3, 4))));
  const Lines list = ListLines(dxf), gcode = GCodeLines(dxf);
  const Extents extents = ExtentsOf(dxf);
  const struct {
    std::string path;
    int error;
  } cases[] = {{(folder.Path() / "missing.dxf").string(), ENOENT}, {folder.Path().string(), EISDIR}};
  for (const auto& c : cases) {
    try {
      dxf.ReadDxf(c.path);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const EDxfFileError& e) {
      EXPECT_EQ(std::string(e.what()), "cannot read \"" + c.path + "\": " + std::strerror(c.error));
    }
    EXPECT_EQ(ListLines(dxf), list);
    EXPECT_EQ(GCodeLines(dxf), gcode);
    EXPECT_EQ(ExtentsOf(dxf), extents);
  }
  // The flags were not reset either: the next file's coordinates widen nothing of the old one.
  dxf.ReadDxf(folder.Write("b.dxf", Drawing(Line(10, 10, 11, 11))));
  EXPECT_EQ(ExtentsOf(dxf), (Extents{10, 10, 11, 11}));
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DxfClass, CrlfCopiesOfTheExamplesReadExactlyLikeThem) {
  for (const char* name : {"plate.dxf", "bracket.dxf", "mixed.dxf"}) {
    SCOPED_TRACE(name);
    const auto lf = SourceDir() / "examples" / name;
    const auto crlf = SourceDir() / "drawing" / "tests" / "fixtures" / "crlf" / name;
    std::string expected;
    for (const char c : FileText(lf)) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ASSERT_EQ(FileText(crlf), expected) << "the CRLF copy differs from the example";

    TDxf_Class fromLf, fromCrlf;
    fromLf.ReadDxf(lf.string());
    fromCrlf.ReadDxf(crlf.string());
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

// Token soups made of the words the reader acts on: every loop meets every other token at
// every point. Reading, chaining and writing must neither fail nor leave a record that the
// writer cannot take.
TEST(DxfClass, RandomTokenSoupsReadChainAndWrite) {
  static const char* const words[] = {
      "0",  "LINE", "AcDbLine", "AcDbCircle", "AcDbArc", "AcDbPolyline", "AcDbSpline", "OBJECTS", "ENTITIES",
      "10", "20",   "11",       "21",         "30",      "31",           "40",         "41",      "42",
      "50", "51",   "70",       "90",         "100",     "-3",           "1e999",      "nan",     "5.5",
      "-1", "1",    "2",        "3",          "129",     "0.5",          "-2.5",       "1,5",     "360"};
  std::mt19937 random(5);
  TempFolder folder;
  for (int file = 0; file < 500; ++file) {
    std::string text = "ENTITIES\n";
    for (int i = 0; i < 120; ++i)
      text += std::string(words[random() % std::size(words)]) + (i % 2 ? "\r\n" : " ");
    TDxf_Class dxf;
    ASSERT_NO_THROW(dxf.ReadDxf(folder.Write("soup.dxf", text))) << text;
    ASSERT_FALSE(dxf.GCode.empty());
    for (const TCadData& e : dxf.Entities) {
      ASSERT_TRUE(e.Kind >= ekLine && e.Kind <= ekArc) << text;
      ASSERT_TRUE(e.Used);
      for (const double v : {e.X1, e.Y1, e.X2, e.Y2, e.CenterX, e.CenterY, e.Radius})
        ASSERT_TRUE(std::isfinite(v)) << text;
    }
  }
}

TEST(DxfClass, EntityListLineUsesTheLocaleSeparator) {
  TCadData line;
  line.Kind = ekLine;
  line.X2 = 10.5, line.Y2 = 20;
  EXPECT_EQ(EntityListLine(line), "1,0,0,10.5,20");
  line.X1 = 0.000001, line.Y1 = -1.0 / 3;
  EXPECT_EQ(EntityListLine(line), "1,1E-6,-0.333333333333333,10.5,20");

  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
  const std::string german = EntityListLine(line);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(german, "1,1E-6,-0,333333333333333,10,5,20");
}

}  // namespace
