// The program text of each post: the words at the start and the end, travel, plunges and feeds, the
// units, and when the original program is written instead, word for word.
#include "cam/program/ProgramText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/GCodeWriter.h"
#include "drawing/tests/Records.h"

namespace {

using namespace records;

using Lines = std::vector<std::string>;

// A line from (0, 0) to (10, 0) and on round a half circle to (10, 10), in inches.
const std::vector<TCadData> kDrawing = {LineRecord(0, 0, 10, 0), ArcRecord(10, 5, 5, 270, 450)};
constexpr int kInches = 1;

Lines Program(const TMachineSettings& settings, const std::vector<TCadData>& drawing = kDrawing,
              int units = kInches) {
  const std::vector<AnsiString> lines = ProgramLines(drawing, PlanProgram(units, settings));
  return Lines(lines.begin(), lines.end());
}

TMachineSettings Settings(std::initializer_list<std::pair<const char*, const char*>> options) {
  TMachineSettings settings;
  for (const auto& [name, value] : options) EXPECT_EQ(SetMachineOption(settings, name, value), "") << name;
  return settings;
}

TEST(ProgramText, EachPostWritesACompleteProgram) {
  const struct {
    const char* what;
    TMachineSettings settings;
    Lines lines;
  } cases[] = {
      {"LinuxCNC in the drawing's inches, with a spindle",
       Settings(
           {{"post", "linuxcnc"}, {"spindle", "18000"}, {"safe-z", "1"}, {"feed", "40"}, {"depth", "0.125"}}),
       {"G20", "G90", "G17", "G94", "G64 P0.0004", "M3 S18000", "G00 Z1", "G00 X0 Y0", "G01 Z-0.125 F40",
        "G01 X10 Y0", "G03 X10 Y10 I0 J5", "G00 Z1", "M5", "M2"}},
      {"GRBL in millimetres, with its own plunge feed: the feed words where it changes",
       Settings({{"post", "grbl"}, {"units", "mm"}, {"plunge-feed", "300"}, {"depth", "2"}}),
       {"G21", "G90", "G17", "G94", "G00 Z30", "G00 X0 Y0", "G01 Z-2 F300", "G01 X254 Y0 F1000",
        "G03 X254 Y254 I0 J127", "G00 Z30", "M2"}},
      {"no post: the words of the original program, at the new depth",
       Settings({{"depth", "0.5"}, {"step-down", "0.3"}}),
       {"G90", "G01 Z30 F1000", "G01 X0 Y0", "G01 Z-0.3", "G01 X10 Y0", "G03 X10 Y10 i0 j5", "G01 Z30",
        "G01 X0 Y0", "G01 Z-0.5", "G01 X10 Y0", "G03 X10 Y10 i0 j5", "G01 Z30"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Program(c.settings), c.lines) << c.what;
}

// A circle entered with a helix: the descent along its arc is an arc move with a Z word, in every
// post's words; the arcs at the pass's depth have none.
TEST(ProgramText, ArcsThatChangeHeightHaveAZWord) {
  const TCadData circle = CircleRecord(0, 0, 10);
  for (const char* post : {"linuxcnc", "grbl", ""}) {
    // 1 down at 1.8 degrees: 31.8 along the circle, a little over half of it.
    TMachineSettings settings = Settings({{"depth", "1"}, {"ramp-angle", "1.8"}});
    if (*post) settings.Post = std::string(post) == "grbl" ? TPost::Grbl : TPost::LinuxCNC;
    const Lines lines = Program(settings, {circle}, 4);
    // Down to the top of the work, its feed set with the first plunge.
    const auto entry = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return line.starts_with("G01 Z0"); });
    ASSERT_TRUE(entry != lines.end() && entry + 3 < lines.end()) << post;
    const std::string centre = *post ? " I" : " i";
    EXPECT_EQ(entry[1].substr(0, 5), "G03 X") << post;
    EXPECT_NE(entry[1].find(" Z-1" + centre), std::string::npos) << entry[1];
    EXPECT_EQ(entry[2].find(" Z"), std::string::npos) << entry[2];
    EXPECT_EQ(entry[2].substr(0, 3), "G03") << post;
  }
}

// Arcs whose ends are written alike: a hair's turn has no extent and is not cut (no plunge for it);
// an arc a hair short of a full turn (its end angle raised past its start, as the reader keeps it) is
// cut as the full turn its arc move makes, as a full circle is.
TEST(ProgramText, AnArcWhoseEndsAreWrittenAlikeIsCutByItsSweep) {
  const std::vector<TCadData> drawing = {
      ArcRecord(0, 0, 1, 90, 90.002), ArcRecord(10, 0, 2.5, 270, 629.99999427), ArcRecord(0, 0, 1, 0, 360)};
  const Lines lines = Program(Settings({{"post", "grbl"}}), drawing, 4);
  const Lines expected = {"G21",          "G90",
                          "G17",          "G94",
                          "G00 Z30",      "G00 X10 Y-2.5",
                          "G01 Z0 F1000", "G03 X10 Y-2.5 I0 J2.5",
                          "G00 Z30",      "G00 X1 Y0",
                          "G01 Z0",       "G03 X1 Y0 I-1 J0",
                          "G00 Z30",      "M2"};
  EXPECT_EQ(lines, expected);
}

TEST(ProgramText, TheOriginalProgramWhenNothingBeyondItIsAsked) {
  const auto original = [](const TMachineSettings& settings, int units) {
    return WritesOriginalProgram(PlanProgram(units, settings));
  };
  const struct {
    const char* what;
    TMachineSettings settings;
    int units;
    bool original;
  } cases[] = {
      {"nothing given", {}, kInches, true},
      {"the defaults given", Settings({{"feed", "1000"}, {"plunge-feed", "1000"}, {"order", "file"}}), 0,
       true},
      {"a step-down without depth", Settings({{"step-down", "1"}}), 0, true},
      {"mm on a drawing in mm", Settings({{"units", "mm"}}), 4, true},
      {"mm on a drawing in inches", Settings({{"units", "mm"}}), kInches, false},
      {"a post", Settings({{"post", "linuxcnc"}}), 4, false},
      {"a plunge feed", Settings({{"plunge-feed", "200"}}), 4, false},
      {"a depth", Settings({{"depth", "1"}}), 4, false},
      {"a spindle", Settings({{"spindle", "1000"}}), 4, false},
      {"inside-first", Settings({{"order", "inside-first"}}), 4, false},
      {"a safe height", Settings({{"safe-z", "5"}}), 4, false},
  };
  for (const auto& c : cases) EXPECT_EQ(original(c.settings, c.units), c.original) << c.what;

  std::vector<AnsiString> written;
  WriteGCode(kDrawing, written);
  EXPECT_EQ(Program({}), Lines(written.begin(), written.end()));
  std::string text;
  WriteProgramText(kDrawing, PlanProgram(kInches, {}), [&text](std::string_view chunk) { text += chunk; });
  std::string expected;
  for (const AnsiString& line : written) expected += line + "\n";
  EXPECT_EQ(text, expected);
}

}  // namespace
