// The tool-path overlay: the chains it numbers and the travels it dashes are the G-code program's, and it
// is drawn, in its own colour, only while "View > Tool path" is checked.
// GoogleTest before Xlib, whose macro None would spoil its names.
// clang-format off
#include "app/tests/WindowTest.h"
#include <X11/Xutil.h>
// clang-format on

#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/ToolPathOverlay.h"
#include "cam/geometry/Contours.h"
#include "cam/geometry/Curve.h"
#include "cam/program/ProgramText.h"
#include "drawing/CutPath.h"

namespace {

// Where a program without a post approaches (the move after each rise to the safe height, "G01 Z30")
// and where the tool stood before it.
struct Approaches {
  std::vector<TCutPoint> to;
  std::vector<TCutPoint> from;
};

Approaches ApproachesOf(const std::vector<AnsiString>& program) {
  Approaches found;
  TCutPoint tool{0, 0};
  bool lifted = false;
  for (const AnsiString& line : program) {
    if (line.rfind("G01 Z30", 0) == 0) {
      lifted = true;
      continue;
    }
    const TCutPoint before = tool;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      if (word[0] == 'X') tool.X = std::stod(word.substr(1));
      if (word[0] == 'Y') tool.Y = std::stod(word.substr(1));
    }
    if (lifted && line.find('X') != std::string::npos) {
      found.from.push_back(before);
      found.to.push_back(tool);
      lifted = false;
    }
  }
  return found;
}

// The overlay's marks of the program of `entities`, whose units are `units`, for `settings`.
TToolPathMarks MarksOf(const std::vector<TCadData>& entities, int units, const TMachineSettings& settings,
                       bool withCuts = false) {
  const TProgramPlan plan = PlanProgram(units, settings);
  return ToolPathMarksOf(PlanToolPath(entities, plan), plan, withCuts);
}

void ExpectAt(TCutPoint p, TCutPoint q, const std::string& what) {
  EXPECT_NEAR(p.X, q.X, 1e-4) << what;
  EXPECT_NEAR(p.Y, q.Y, 1e-4) << what;
}

// The marks of every example's program, for the settings that change where the tool goes: every travel
// is one of the program's, and so is every contour's start.
TEST(ToolPathMarksOf, FollowTheProgramOfEveryExampleForTheSettings) {
  TMachineSettings insideFirst, passes, outside;
  insideFirst.Order = TCutOrder::InsideFirst;
  passes.Depth = 3;
  passes.StepDown = 1;
  outside.ToolDiameter = 6;
  outside.Side = TToolSide::Outside;
  const struct {
    const char* name;
    TMachineSettings settings;
  } settings[] = {{"the original program", {}},
                  {"inside first", insideFirst},
                  {"three passes", passes},
                  {"beside the lines", outside}};
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dxftext::SourceDir() / "examples")) {
    if (entry.path().extension() != ".dxf") continue;
    ++examples;
    TDxf_Class drawing;
    drawing.ReadDxf(entry.path().string());
    size_t chains = 0;
    for (const auto& [what, chosen] : settings) {
      const std::string name = entry.path().filename().string() + ", " + what;
      const TToolPathMarks marks = MarksOf(drawing.Entities, drawing.Units, chosen);
      const Approaches program =
          ApproachesOf(ProgramLines(drawing.Entities, PlanProgram(drawing.Units, chosen)));
      ASSERT_FALSE(program.to.empty()) << name;
      ASSERT_EQ(marks.Travels.size(), program.to.size() - 1) << name;
      for (size_t i = 0; i < marks.Travels.size(); ++i) {
        ExpectAt(marks.Travels[i].From, program.from[i + 1], name + " travel from");
        ExpectAt(marks.Travels[i].To, program.to[i + 1], name + " travel to");
      }
      // Passes add travels, not chains (beside the lines, a chain too small for the tool is not
      // cut); each chain starts where the program approaches it.
      if (chains == 0) chains = marks.Starts.size();
      if (chosen.Side == TToolSide::On) {
        EXPECT_EQ(marks.Starts.size(), chains) << name;
      }
      for (const TCutPoint& start : marks.Starts) {
        bool approached = false;
        for (const TCutPoint& to : program.to)
          approached = approached || (std::fabs(to.X - start.X) < 1e-4 && std::fabs(to.Y - start.Y) < 1e-4);
        EXPECT_TRUE(approached) << name << " start " << start.X << ", " << start.Y;
      }
    }
    EXPECT_EQ(chains, ChainCount(drawing.Entities)) << entry.path();
  }
  EXPECT_GE(examples, 3);
}

TCadData Line(double x1, double y1, double x2, double y2) {
  TCadData e;
  e.Kind = ekLine;
  e.X1 = x1, e.Y1 = y1, e.X2 = x2, e.Y2 = y2;
  return e;
}

TCadData Circle(double cx, double cy, double r) {
  TCadData e;
  e.Kind = ekCircle;
  e.CenterX = cx, e.CenterY = cy, e.Radius = r;
  return e;
}

TEST(ToolPathMarksOf, StartAChainWhereverTheToolMustApproach) {
  const struct {
    const char* name;
    std::vector<TCadData> entities;
    size_t chains;
  } cases[] = {
      {"nothing", {}, 0},
      {"one line", {Line(0, 0, 1, 0)}, 1},
      {"joined lines", {Line(0, 0, 1, 0), Line(1, 0, 1, 1)}, 1},
      {"ends within the approach distance", {Line(0, 0, 1, 0), Line(1.009, 0.009, 2, 0)}, 1},
      {"ends just beyond it", {Line(0, 0, 1, 0), Line(1.011, 0, 2, 0)}, 2},
      // A circle starts and ends at its rightmost point.
      {"a circle after a line ending there", {Line(0, 0, 6, 0), Circle(5, 0, 1)}, 1},
      {"two circles apart", {Circle(0, 0, 1), Circle(5, 0, 1)}, 2},
  };
  for (const auto& c : cases) {
    const TToolPathMarks marks = MarksOf(c.entities, 0, {});
    EXPECT_EQ(marks.Starts.size(), c.chains) << c.name;
    EXPECT_EQ(marks.Travels.size(), c.chains > 0 ? c.chains - 1 : 0) << c.name;
    EXPECT_EQ(ChainCount(c.entities), c.chains) << c.name;
  }
  // In the drawing's units, whatever units the program is written in.
  TMachineSettings millimetres;
  millimetres.Units = TUnitsChoice::Mm;
  const TToolPathMarks marks = MarksOf({Line(0, 0, 6, 0), Circle(2, 3, 1)}, 1, millimetres);
  ASSERT_EQ(marks.Travels.size(), 1u);
  ExpectAt(marks.Travels[0].From, {6, 0}, "from the line's end");
  ExpectAt(marks.Travels[0].To, {3, 3}, "to the circle's rightmost point");
  ExpectAt(marks.Starts[1], {3, 3}, "the circle's start");
}

// Drilling: the holes in drilling order, in the drawing's units, each reached by a travel; a small
// circle drilled is no chain of its own.
TEST(ToolPathMarksOf, HolesAreMarkedWhereTheyAreDrilled) {
  TMachineSettings settings;
  settings.Units = TUnitsChoice::Inch;
  settings.Drill = true;
  settings.DrillCircles = 0.1;
  const std::vector<TDrawnPoint> points = {{50.8, 0, 0}, {25.4, 0, 0}};
  const TProgramPlan plan = PlanProgram(4, settings);
  const TToolPathMarks marks =
      ToolPathMarksOf(PlanToolPath({Circle(76.2, 0, 1), Line(0, 10, 5, 10)}, plan, points), plan);
  ASSERT_EQ(marks.Holes.size(), 3u);
  ExpectAt(marks.Holes[0], {25.4, 0}, "the nearest hole first");
  ExpectAt(marks.Holes[1], {50.8, 0}, "then the next");
  ExpectAt(marks.Holes[2], {76.2, 0}, "the circle's centre");
  ASSERT_EQ(marks.Starts.size(), 1u) << "the line alone is cut";
  ASSERT_EQ(marks.Travels.size(), 3u);
  ExpectAt(marks.Travels[0].From, {25.4, 0}, "from hole to hole");
  ExpectAt(marks.Travels[2].To, {0, 10}, "from the last hole to the line");
}

// A pocket's marks hold its cuts: the loops of the tool's centre, all within its reach of the walls.
TEST(ToolPathMarksOf, PocketPathsAreMarkedAsCuts) {
  TMachineSettings settings;
  settings.Side = TToolSide::Pocket;
  settings.ToolDiameter = 6;
  const std::vector<TCadData> square = {Line(0, 0, 40, 0), Line(40, 0, 40, 40), Line(40, 40, 0, 40),
                                        Line(0, 40, 0, 0)};
  const TToolPathMarks marks = MarksOf(square, 4, settings, true);
  ASSERT_FALSE(marks.Cuts.empty());
  size_t points = 0;
  for (const std::vector<TCutPoint>& cut : marks.Cuts)
    for (const TCutPoint& p : cut) {
      ++points;
      EXPECT_TRUE(p.X >= 3 - 1e-9 && p.X <= 37 + 1e-9 && p.Y >= 3 - 1e-9 && p.Y <= 37 + 1e-9)
          << p.X << " " << p.Y;
    }
  EXPECT_GT(points, 20u);
}

// With the tool beside the lines the marks hold the cuts: one a contour of the face plate (outline,
// five holes, the window and its island), closed, every point at the tool's radius from the drawing,
// beginning where the contour's start is marked.
// The face plate, and how far a point lies from its drawn contours.
struct FacePlate {
  FacePlate() {
    drawing.ReadDxf((dxftext::SourceDir() / "examples" / "faceplate.dxf").string());
    for (const TContour& contour : ContoursOfDrawing(drawing.Entities))
      for (const TCutSegment& s : contour.Segments) curves.push_back(cam::CurveOf(s));
  }
  double DistanceFrom(TCutPoint p) const {
    double nearest = INFINITY;
    for (const cam::TCurve& c : curves) nearest = std::min(nearest, cam::DistanceTo(c, p));
    return nearest;
  }
  TDxf_Class drawing;
  std::vector<cam::TCurve> curves;
};

TEST(ToolPathMarksOf, TheCutsBesideTheLinesAreAtTheToolsRadius) {
  const FacePlate plate;
  const TDxf_Class& drawing = plate.drawing;
  const auto fromDrawing = [&plate](TCutPoint p) { return plate.DistanceFrom(p); };
  TMachineSettings settings;
  settings.ToolDiameter = 6;
  settings.Depth = 2;
  settings.StepDown = 1;
  for (TToolSide side : {TToolSide::Outside, TToolSide::Inside}) {
    settings.Side = side;
    const TToolPathMarks marks = MarksOf(drawing.Entities, drawing.Units, settings, true);
    ASSERT_EQ(marks.Cuts.size(), 8u) << "one a contour, whatever the passes";
    ASSERT_EQ(marks.Starts.size(), 8u);
    for (size_t i = 0; i < marks.Cuts.size(); ++i) {
      const std::vector<TCutPoint>& cut = marks.Cuts[i];
      ExpectAt(cut.front(), marks.Starts[i], "cut " + std::to_string(i) + " begins at its start");
      ExpectAt(cut.back(), marks.Starts[i], "cut " + std::to_string(i) + " is closed");
      for (TCutPoint p : cut)
        EXPECT_NEAR(fromDrawing(p), 3, 1e-4) << "cut " << i << " at " << p.X << ", " << p.Y;
    }
  }
  settings.Side = TToolSide::On;
  EXPECT_TRUE(MarksOf(drawing.Entities, drawing.Units, settings).Cuts.empty());
}

// With tabs and leads, the tabs are marked on the cuts, and the starts are the leads' free ends, off the
// path on the waste side.
TEST(ToolPathMarksOf, TabsAndLeadsAreShown) {
  const FacePlate plate;
  const TDxf_Class& drawing = plate.drawing;
  const auto fromDrawing = [&plate](TCutPoint p) { return plate.DistanceFrom(p); };
  TMachineSettings settings;
  for (const auto& [name, value] : {std::pair{"tool-diameter", "6"}, {"side", "outside"}, {"depth", "6"},
                                    {"tabs", "4"}, {"lead-in", "arc"}, {"start", "longest-edge"}})
    EXPECT_EQ(SetMachineOption(settings, name, value), "") << name;
  const TToolPathMarks marks = MarksOf(drawing.Entities, drawing.Units, settings, true);
  EXPECT_EQ(marks.Tabs.size(), 8u) << "four on the outline, four on the island";
  for (TCutPoint tab : marks.Tabs) EXPECT_NEAR(fromDrawing(tab), 3, 1e-4) << tab.X << ", " << tab.Y;
  ASSERT_EQ(marks.Starts.size(), 8u);
  size_t led = 0;
  for (size_t i = 0; i < marks.Starts.size(); ++i) {
    ExpectAt(marks.Cuts[i].front(), marks.Starts[i], "cut " + std::to_string(i) + " begins at its start");
    led += fromDrawing(marks.Starts[i]) > 3 + 1e-3;
  }
  // The outline, the window and the island at least; the small holes have no room for a lead's quarter turn.
  EXPECT_GE(led, 3u);
  EXPECT_LT(led, 8u);
}

// What a build of the window's display draws in the overlay's colour, through OpenGL feedback: lines,
// points and bitmaps (the numbers' digits).
struct OverlayDrawn {
  int lines = 0, points = 0, digits = 0, other = 0;
};

OverlayDrawn OverlayOf(TFrmMain& main) {
  std::vector<GLfloat> buffer(1 << 20);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  main.BuildDisplayList();
  const GLint used = glRenderMode(GL_RENDER);
  constexpr int kVertex = 7;  // x, y, z, red, green, blue, alpha
  const auto overlay = [](const GLfloat* vertex) {
    return vertex[3] == kToolPathColor[0] && vertex[4] == kToolPathColor[1] && vertex[5] == kToolPathColor[2];
  };
  OverlayDrawn drawn;
  ForEachFeedbackItem(buffer, used, kVertex, [&](GLint token, const GLfloat* vertex) {
    int& kind = token == GL_POINT_TOKEN    ? drawn.points
                : token == GL_BITMAP_TOKEN ? drawn.digits
                                           : drawn.lines;
    (overlay(vertex) ? kind : drawn.other) += 1;
  });
  return drawn;
}

// Pixels of the overlay's colour on the view as the X server shows it.
int OverlayPixels(TFrmMain& main) {
  const Window view = main.POpenGL->Handle()->window;
  XImage* image = XGetImage(fl_display, view, 0, 0, static_cast<unsigned>(main.POpenGL->Width()),
                            static_cast<unsigned>(main.POpenGL->Height()), AllPlanes, ZPixmap);
  if (!image) return -1;
  int count = 0;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      if ((pixel >> 16 & 0xff) < 60 && (pixel >> 8 & 0xff) > 200 && (pixel & 0xff) > 200) ++count;
    }
  XDestroyImage(image);
  return count;
}

TEST_F(WindowTest, TheToolPathIsDrawnInItsColourOnlyWhileChecked) {
  // Twelve separate lines: twelve chains, eleven travels, 9 + 3 x 2 digits.
  dxftext::TempFolder folder;
  std::string entities;
  for (int i = 0; i < 12; ++i) entities += dxftext::Line(i * 10, 0, i * 10 + 5, 0);
  Main().ImportDrawing(folder.Write("dashes.dxf", dxftext::Drawing(entities)));
  Tick();

  OverlayDrawn drawn = OverlayOf(Main());
  EXPECT_EQ(drawn.lines + drawn.points + drawn.digits, 0);
  EXPECT_EQ(drawn.other, 12);  // the drawing's own lines
  EXPECT_EQ(OverlayPixels(Main()), 0);

  Main().ToolPath1->Click();
  EXPECT_TRUE(Main().ToolPath1->Checked());
  EXPECT_TRUE(Main().ViewChanged);
  Tick();
  drawn = OverlayOf(Main());
  EXPECT_EQ(drawn.lines, 11);
  EXPECT_EQ(drawn.points, 12);
  EXPECT_EQ(drawn.digits, 15);
  EXPECT_EQ(drawn.other, 12);
  EXPECT_GT(OverlayPixels(Main()), 100);

  // The machine settings the program is written for: two passes each, back to every line's start.
  Main().MachineSettings.Depth = 2;
  Main().MachineSettings.StepDown = 1;
  drawn = OverlayOf(Main());
  EXPECT_EQ(drawn.lines, 23);
  EXPECT_EQ(drawn.points, 12);
  Main().MachineSettings = {};

  // A new drawing brings its own path.
  Main().ImportDrawing(folder.Write("one.dxf", dxftext::Drawing(dxftext::Line(0, 0, 1, 1))));
  drawn = OverlayOf(Main());
  EXPECT_EQ(drawn.lines, 0);
  EXPECT_EQ(drawn.points, 1);
  EXPECT_EQ(drawn.digits, 1);

  // Inside first: the nested example's chains are numbered in the new order.
  Main().ImportDrawing((dxftext::SourceDir() / "examples" / "nested.dxf").string());
  OverlayOf(Main());
  const std::vector<TCutPoint> asRead = Main().ToolPathOverlay.Marks().Starts;
  Main().MachineSettings.Order = TCutOrder::InsideFirst;
  OverlayOf(Main());
  const std::vector<TCutPoint> insideFirst = Main().ToolPathOverlay.Marks().Starts;
  Main().MachineSettings = {};
  ASSERT_EQ(insideFirst.size(), asRead.size());
  bool reordered = false;
  for (size_t i = 0; i < asRead.size(); ++i)
    reordered = reordered || asRead[i].X != insideFirst[i].X || asRead[i].Y != insideFirst[i].Y;
  EXPECT_TRUE(reordered);

  // Beside the lines, the cuts are drawn too: the overlay follows the compensated program.
  const int travelsOnly = OverlayOf(Main()).lines;
  Main().MachineSettings.ToolDiameter = 6;
  Main().MachineSettings.Side = TToolSide::Outside;
  OverlayOf(Main());
  const size_t cuts = Main().ToolPathOverlay.Marks().Cuts.size();
  EXPECT_EQ(cuts, asRead.size());
  EXPECT_GT(OverlayOf(Main()).lines, travelsOnly + static_cast<int>(4 * cuts));
  Main().MachineSettings = {};

  Main().ToolPath1->Click();
  EXPECT_FALSE(Main().ToolPath1->Checked());
  Tick();
  EXPECT_EQ(OverlayPixels(Main()), 0);
}

}  // namespace
