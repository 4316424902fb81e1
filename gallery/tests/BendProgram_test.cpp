// The bend program files: the examples read into tables that MakePipe3D builds, with the tube
// lengths they state matching their rows; what the reader says about files it cannot use; and
// the gallery's --tube mode run on an example and on a file with a bad cell.
#include "gallery/BendProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>

#include "platform/vcl/NumberText.h"
#include "scenelib/Lumora.h"
#include "scenelib/RadiusRow.h"
#include "scenelib/tests/GlTestContext.h"

namespace {

// DRAFTLUX_SOURCE_DIR must be set in the environment, because a std::string cannot be built from
// the null pointer getenv returns without it.
std::string Example(const std::string& name) {
  return std::string(std::getenv("DRAFTLUX_SOURCE_DIR")) + "/examples/tubes/" + name;
}

// The stream is a temporary, so it is flushed and closed before the path is returned and a reader
// then finds the whole text. A second file of the same name replaces the first.
std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

// The length along the tube's centre line: straights and bend arcs, the arcs of override rows
// taken from their details.
double CentreLineLength(const BendProgram& p) {
  double length = 0;
  // Bend rows count from 1 to p.count inclusive; row 0 is no bend.
  for (int k = 1; k <= p.count; ++k) {
    const AnsiString(&row)[11] = p.bends[k];
    // The cell holds text, so the table is chosen by comparing with "0": that takes table A,
    // anything else table B.
    const auto table = row[bend_col::RadiusTable] == "0" ? p.radiusA.get() : p.radiusB.get();
    const AnsiString(&radiusRow)[11] = table[RadiusRowOf(row)];
    length += StrToFloat(row[bend_col::Length]);
    // An override row states its arc length outright in the bend's details. Otherwise the arc is
    // angle times radius in radians: 90 degrees on radius 5 gives 90 * 5 * pi / 180, about 7.854.
    if (radiusRow[radius_col::Override] == "1")
      length += StrToFloat(DetailCell(p.details[k], detail_cell::OverrideArc));
    else
      length += StrToFloat(row[bend_col::Angle]) * StrToFloat(radiusRow[radius_col::Radius]) *
                std::numbers::pi / 180;
  }
  return length;
}

TEST(BendProgramFile, ExamplesReadIntoTablesThatBuildTheirTube) {
  struct Case {
    const char* file;
    int count, currentRow;
    const char* section;
  };
  // Declared outside the loop because the GL calls of both cases need a current context.
  GlTestContext context;
  for (const Case& c : {Case{"round.bend", 5, 3, "0"}, Case{"square.bend", 5, 2, "1"}}) {
    SCOPED_TRACE(c.file);
    BendProgram p = ReadBendProgram(Example(c.file));
    EXPECT_EQ(p.count, c.count);
    EXPECT_EQ(p.currentRow, c.currentRow);
    EXPECT_EQ(p.tubeData[tube_cell::Section], c.section);
    EXPECT_NEAR(StrToFloat(p.tubeData[tube_cell::TotalLength]), CentreLineLength(p), 0.1);

    // Two consecutive list names are reserved. MakePipe3D gets one less than the first, so that
    // base + 1 and base + 2 are the reserved names.
    const GLuint lists = glGenLists(2);
    float half = 0;
    MakePipe3D(false, p.count, p.tubeData, p.radiusA.get(), p.radiusB.get(), p.bends.get(), p.details.get(),
               lists - 1, nullptr, &half, p.currentRow, p.rotationMode, p.rotationMirror);
    // Compared exactly: both sides are floats, and the expected one is halved as a double before
    // it is narrowed.
    EXPECT_EQ(half, static_cast<float>(StrToFloat(p.tubeData[tube_cell::TotalLength]) / 2));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

// Rows 1 and 2 are given without any detail or rotation line, so the cells checked here show what
// the tables hold by themselves. The two rotation values are the exception to zero: they stand at
// 1.
TEST(BendProgramFile, CellsTheFileDoesNotGiveHoldZero) {
  const BendProgram p = ReadBendProgram(
      WriteFile("zeros.bend", "tube 10 2 round\nradius A 1 5\nbend 1 3 0 90 1 0\nbend 2 4 0 0 1 0\n"));
  EXPECT_EQ(p.bends[1][bend_col::Length], "3");
  EXPECT_EQ(p.bends[0][bend_col::Length], "0");
  EXPECT_EQ(p.radiusA[1][radius_col::Override], "0");
  EXPECT_EQ(p.details[2][5][1], "0");
  EXPECT_EQ(p.tubeData[0], "0");
  EXPECT_EQ(p.rotationMode, 1);
  EXPECT_EQ(p.rotationMirror, 1);
}

TEST(BendProgramFile, UnusableFilesAreNamedWithTheirLineAndFault) {
  struct Case {
    const char* name;
    std::string text;
    std::string says;
  };
  const std::string tube = "tube 10 2 round\nradius A 1 5\n";
  const std::string rows = "bend 1 3 0 90 1 0\nbend 2 4 0 0 1 0\n";
  // Expected texts that start with ":5:" or the like blame one line. Those that start with ": "
  // concern the file as a whole, such as a gap between bend rows 1 and 3, and carry no line
  // number.
  for (const Case& c : {
           Case{"unknown.bend", tube + rows + "bent 3 1 0 0 1 0\n", ":5: unknown line 'bent'"},
           Case{"short.bend", tube + "bend 1 3 0 90 1\n", ":3: expected \"bend ROW LENGTH"},
           Case{"section.bend", "tube 10 2 oval\n", ":1: the section 'oval' is neither round nor square"},
           Case{"twice.bend", tube + rows + "bend 2 4 0 0 1 0\n", ":5: bend row 2 given twice"},
           Case{"gap.bend", tube + "bend 1 3 0 90 1 0\nbend 3 4 0 0 1 0\n", ": bend row 2 is missing"},
           Case{"one_row.bend", tube + "bend 1 3 0 90 1 0\n", ": a tube needs at least two bend rows"},
           Case{"no_tube.bend", "radius A 1 5\n" + rows, ": no tube line"},
           Case{"row_word.bend", tube + "bend one 3 0 90 1 0\n",
                ":3: the bend row 'one' is not a whole number"},
           Case{"huge_row.bend", tube + "bend 99999999 3 0 90 1 0\n",
                ":3: the bend row 99999999 is outside 1 to"},
           Case{"radius_row.bend", tube + "bend 1 3 0 90 2 0\nbend 2 4 0 0 1 0\n",
                ": bend row 1 takes radius row 2 of table A, which is not given"},
           Case{"table_b.bend", tube + "bend 1 3 0 90 1 1\nbend 2 4 0 0 1 0\n",
                ": bend row 1 takes radius row 1 of table B, which is not given"},
           Case{"detail_cell.bend", tube + rows + "detail 1 11 0 5\n",
                ":5: the detail cell [11][0] is outside 0 to 10"},
           Case{"detail_row.bend", tube + rows + "detail 3 7 1 5\n",
                ": details for bend row 3, after the last bend row"},
       }) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteFile(c.name, c.text);
    try {
      ReadBendProgram(path);
      // Reached only when nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "read without complaint";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), ::testing::StartsWith(path));
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.says));
    }
  }
  EXPECT_THROW(ReadBendProgram(::testing::TempDir() + "no such file.bend"), std::runtime_error);
}

TEST(BendProgramFile, GalleryShowsAnExampleAndNamesTheFileOfABadCell) {
  const std::string picture = ::testing::TempDir() + "lumora-gallery-tube.png";
  // A picture left by an earlier run would otherwise satisfy the check that the file exists.
  std::remove(picture.c_str());
  const std::string gallery = GALLERY_PROGRAM;
  ASSERT_EQ(std::system(
                (gallery + " --tube '" + Example("round.bend") + "' --screenshot '" + picture + "'").c_str()),
            0);
  EXPECT_TRUE(std::ifstream(picture).good());

  // The angle cell is a nine followed by the letter O, not the number 90; the rest is the usable
  // two-row tube of the tests above.
  const std::string bad =
      WriteFile("bad_cell.bend", "tube 10 2 round\nradius A 1 5\nbend 1 3 0 9O 1 0\nbend 2 4 0 0 1 0\n");
  const std::string said = ::testing::TempDir() + "lumora-gallery-tube.txt";
  // The shell sends the gallery's error output to a file, since std::system hands back only a
  // status.
  EXPECT_NE(std::system(
                (gallery + " --tube '" + bad + "' --screenshot '" + picture + "' 2>'" + said + "'").c_str()),
            0);
  std::string message;
  // Only the first line is read, so the message must stand there. Without the file the string
  // stays empty and the check below fails.
  std::getline(std::ifstream(said), message);
  EXPECT_THAT(message, ::testing::HasSubstr(bad + ": '9O' is not a valid floating point value"));
}

}  // namespace
