// The tool-path overlay: the machine program's contours and travels, drawn as numbered starts and dashes,
// and the cuts of a compensated program as lines.
#include "app/ToolPathOverlay.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "cam/ops/ProfileDressing.h"
#include "platform/forms/BusyCursor.h"

namespace {

// Digits of 5 x 7 pixels, top row first, a row's pixels in the high bits of its byte.
constexpr int kDigitWidth = 5, kDigitHeight = 7, kDigitAdvance = 6;
constexpr std::array<std::array<GLubyte, kDigitHeight>, 10> kDigits = {{
    {0x70, 0x88, 0x98, 0xA8, 0xC8, 0x88, 0x70},
    {0x20, 0x60, 0x20, 0x20, 0x20, 0x20, 0x70},
    {0x70, 0x88, 0x08, 0x10, 0x20, 0x40, 0xF8},
    {0xF8, 0x10, 0x20, 0x10, 0x08, 0x88, 0x70},
    {0x10, 0x30, 0x50, 0x90, 0xF8, 0x10, 0x10},
    {0xF8, 0x80, 0xF0, 0x08, 0x08, 0x88, 0x70},
    {0x30, 0x40, 0x80, 0xF0, 0x88, 0x88, 0x70},
    {0xF8, 0x08, 0x10, 0x20, 0x40, 0x40, 0x40},
    {0x70, 0x88, 0x88, 0x70, 0x88, 0x88, 0x70},
    {0x70, 0x88, 0x88, 0x78, 0x08, 0x10, 0x60},
}};

constexpr double kRadiansPerDegree = 3.141592653589793 / 180;

// A number's label sits this many pixels right of and above the start it marks.
constexpr float kLabelOffset = 4;
// Drill holes: dots of this many pixels.
constexpr float kHolePointSize = 6;
// Travels: one pixel wide, four pixels drawn and four left out.
constexpr GLushort kDashes = 0x0F0F;

void Vertex(TCutPoint p) { glVertex3f(static_cast<float>(p.X), static_cast<float>(p.Y), 0.0f); }

// The number's digits at the current raster position, moved by the label's offset.
void Label(size_t number) {
  for (char digit : std::to_string(number)) {
    std::array<GLubyte, kDigitHeight> rows = kDigits[static_cast<size_t>(digit - '0')];
    std::reverse(rows.begin(), rows.end());  // OpenGL's bitmaps run from the bottom row up
    glBitmap(kDigitWidth, kDigitHeight, -kLabelOffset, -kLabelOffset, kDigitAdvance, 0, rows.data());
  }
}

}  // namespace

TToolPathMarks ToolPathMarksOf(const TToolPath& path, const TProgramPlan& plan, bool withCuts) {
  const double scale = plan.Units.Scale > 0 ? plan.Units.Scale : 1;
  const auto drawn = [&](TCutPoint p) { return TCutPoint{p.X / scale, p.Y / scale}; };
  TToolPathMarks marks;
  TCutPoint tool{0, 0};
  bool first = true, again = false;
  size_t cutContour = path.Contours.size();  // none yet
  for (const TMove& move : path.Moves) {
    if (move.Kind == TMoveKind::Drill) marks.Holes.push_back(drawn(move.To));
    if (move.Kind == TMoveKind::Travel || move.Kind == TMoveKind::Drill) {
      if (move.Kind == TMoveKind::Travel && move.Contour >= marks.Starts.size())
        marks.Starts.push_back(drawn(move.To));
      if (!first && (tool.X != move.To.X || tool.Y != move.To.Y))
        marks.Travels.push_back({drawn(tool), drawn(move.To)});
      first = false;
    }
    if (withCuts && move.Kind == TMoveKind::Plunge) {
      // The first pass of each contour; the others cut the same again.
      again = move.Contour == cutContour;
      if (!again) marks.Cuts.push_back({drawn(move.To)});
      cutContour = move.Contour;
    }
    if (withCuts && !again && (move.Kind == TMoveKind::Line || move.Kind == TMoveKind::Arc)) {
      if (move.Kind == TMoveKind::Arc) {
        const TCutPoint c = move.Center;
        const double radius = std::hypot(tool.X - c.X, tool.Y - c.Y),
                     from = std::atan2(tool.Y - c.Y, tool.X - c.X);
        const int chords = std::max(1, static_cast<int>(std::ceil(std::fabs(move.Sweep) / kCutChordDegrees)));
        for (int i = 1; i < chords; ++i) {
          const double a = from + move.Sweep * kRadiansPerDegree * i / chords;
          marks.Cuts.back().push_back(drawn({c.X + radius * std::cos(a), c.Y + radius * std::sin(a)}));
        }
      }
      marks.Cuts.back().push_back(drawn(move.To));
    }
    tool = move.To;
  }
  for (const TCutPoint& tab : path.Tabs) marks.Tabs.push_back(drawn(tab));
  return marks;
}

void TToolPathOverlay::Draw(const TDxf_Class& drawing, const TProgramPlan& plan) {
  if (!planned_ || !(plan == plan_)) {
    // A large drawing takes a while to plan.
    const TBusyCursor busy;
    marks_ = ToolPathMarksOf(PlanToolPath(drawing.Entities, plan, drawing.Points), plan,
                             plan.Settings.Side != TToolSide::On || HasProfileDressing(plan.Settings));
    plan_ = plan;
    planned_ = true;
    Compile();
  }
  glCallList(list_);
}

void TToolPathOverlay::Compile() {
  if (list_ == 0) list_ = glGenLists(1);
  // Bitmaps are copied into the list as they are unpacked now: byte rows.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glNewList(list_, GL_COMPILE);
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
  // Unlit, and without the colour touching the material the drawing is lit with.
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_DEPTH_TEST);
  glColor3fv(kToolPathColor);
  // The starts before the dashed travels: Mesa's feedback (which the tests read) loses points drawn
  // after stippled lines.
  glBegin(GL_POINTS);
  for (const TCutPoint& start : marks_.Starts) Vertex(start);
  glEnd();
  glPushAttrib(GL_POINT_BIT);
  glPointSize(kTabMarkPixels);
  glColor3fv(kTabColor);
  glBegin(GL_POINTS);
  for (const TCutPoint& tab : marks_.Tabs) Vertex(tab);
  glEnd();
  glPopAttrib();
  glColor3fv(kToolPathColor);
  // Holes as larger dots, apart from the starts.
  glPushAttrib(GL_POINT_BIT);
  glPointSize(kHolePointSize);
  glBegin(GL_POINTS);
  for (const TCutPoint& hole : marks_.Holes) Vertex(hole);
  glEnd();
  glPopAttrib();
  glLineWidth(1);
  for (const std::vector<TCutPoint>& cut : marks_.Cuts) {
    glBegin(GL_LINE_STRIP);
    for (const TCutPoint& p : cut) Vertex(p);
    glEnd();
  }
  glLineStipple(1, kDashes);
  glEnable(GL_LINE_STIPPLE);
  glBegin(GL_LINES);
  for (const TTravel& travel : marks_.Travels) {
    Vertex(travel.From);
    Vertex(travel.To);
  }
  glEnd();
  for (size_t chain = 0; chain < marks_.Starts.size(); ++chain) {
    const TCutPoint& start = marks_.Starts[chain];
    glRasterPos2d(start.X, start.Y);
    Label(chain + 1);
  }
  glPopAttrib();
  glEndList();
  glPopClientAttrib();
}
