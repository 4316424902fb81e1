// The G-code writer. One routine produces the program twice: first counting its lines, so that
// the line list is allocated once at its final size, then writing them.
#include "drawing/GCodeWriter.h"

#include <cmath>
#include <string>

#include "drawing/Polyline.h"
#include "platform/vcl/NumberText.h"

namespace {

// A cut that begins within this distance (in x and in y) of the tool follows without a retract:
// ten times the chaining tolerance.
constexpr double kApproachDistance = 0.01;

struct TPoint {
  double X, Y;
};

// Where the cut of e begins: a circle is cut from its rightmost point.
TPoint CutStart(const TCadData& e) {
  if (e.Kind == ekCircle) return {e.CenterX + e.Radius, e.CenterY};
  return {e.X1, e.Y1};
}

// Where the cut of e leaves the tool: a circle ends where it began, a closed polyline at vertex 0.
TPoint CutEnd(const TCadData& e) {
  if (e.Kind == ekCircle) return CutStart(e);
  if (e.Kind == ekPolyline && IsClosedPolyline(e) && OutlineVertexCount(e) > 0)
    return {e.Vertices[0].X, e.Vertices[0].Y};
  return {e.X2, e.Y2};
}

class TLineCounter {
 public:
  void Text(const char*) { ++count; }
  void Move(const char*, TPoint, bool) { ++count; }
  void Arc(const char*, TPoint, double, double) { ++count; }
  size_t count = 0;
};

// Formats each line in one reused buffer and hands it to `emit`.
template <class TEmit>
class TLineWriter {
 public:
  explicit TLineWriter(TEmit emit) : emit_(emit) {}
  void Text(const char* text) { emit_(std::string_view(text)); }
  // word X.. Y.., with " F1000" when `feed`.
  void Move(const char* word, TPoint to, bool feed) {
    Start(word, to);
    if (feed) line_ += " F1000";
    emit_(std::string_view(line_));
  }
  // word X.. Y.. i.. j..: an arc to `to` about the centre at offset (i, j) from the tool.
  void Arc(const char* word, TPoint to, double i, double j) {
    Start(word, to);
    line_ += " i";
    line_ += GCodeNumber(i);
    line_ += " j";
    line_ += GCodeNumber(j);
    emit_(std::string_view(line_));
  }

 private:
  void Start(const char* word, TPoint to) {
    line_ = word;
    line_ += " X";
    line_ += GCodeNumber(to.X);
    line_ += " Y";
    line_ += GCodeNumber(to.Y);
  }
  TEmit emit_;
  std::string line_;
};

template <class TOut>
void WritePolyline(const TCadData& e, bool approached, TOut& out) {
  const size_t n = OutlineVertexCount(e);
  for (size_t i = 0; i < n; ++i) {
    const TPolyline& v = e.Vertices[i];
    // After an approach the tool already stands on vertex 0; its arc is still cut.
    if (i > 0 || !approached) out.Move("G01", {v.X, v.Y}, false);
    if (HasBulgeArc(e, i)) {
      const TPolyline& end = SegmentEnd(e, i);
      out.Arc(v.Bulge < 0 ? "G02" : "G03", {end.X, end.Y}, v.CenterX - v.X, v.CenterY - v.Y);
    }
  }
  if (IsClosedPolyline(e) && n >= 2) out.Move("G01", {e.Vertices[0].X, e.Vertices[0].Y}, false);
}

template <class TOut>
void WriteProgram(const std::vector<TCadData>& entities, TOut& out) {
  out.Text("G90");
  TPoint tool{0, 0};
  for (size_t p = 0; p < entities.size(); ++p) {
    const TCadData& e = entities[p];
    const TPoint start = CutStart(e);
    const bool first = p == 0;
    const bool approach = first || std::fabs(tool.X - start.X) > kApproachDistance ||
                          std::fabs(tool.Y - start.Y) > kApproachDistance;
    if (approach) {
      // The first move carries the feed: controllers refuse a G01 before a feed rate is set.
      out.Text(first ? "G01 Z30 F1000" : "G01 Z30");
      out.Move("G01", start, first || e.Kind == ekPolyline);
      out.Text("G01 Z0");
    }
    switch (e.Kind) {
      case ekLine:
        out.Move("G01", {e.X2, e.Y2}, false);
        break;
      case ekArc:
        // A reversed arc has its angles exchanged and runs clockwise.
        out.Arc(e.StartAngle <= e.EndAngle ? "G03" : "G02", {e.X2, e.Y2}, e.CenterX - e.X1, e.CenterY - e.Y1);
        break;
      case ekCircle:
        out.Arc("G03", start, -e.Radius, 0);
        break;
      case ekPolyline:
        WritePolyline(e, approach, out);
        break;
      default:
        break;
    }
    tool = CutEnd(e);
  }
}

}  // namespace

void WriteGCode(const std::vector<TCadData>& entities, std::vector<AnsiString>& gcode) {
  TLineCounter counter;
  WriteProgram(entities, counter);
  std::vector<AnsiString>().swap(gcode);
  gcode.reserve(counter.count);
  TLineWriter writer([&gcode](std::string_view line) { gcode.emplace_back(line); });
  WriteProgram(entities, writer);
}

void WriteGCodeLines(const std::vector<TCadData>& entities,
                     const std::function<void(std::string_view)>& line) {
  TLineWriter writer([&line](std::string_view text) { line(text); });
  WriteProgram(entities, writer);
}
