// The G-code writer. One routine produces the program: for the line list twice, first counting
// its lines, so that the list is allocated once at its final size, then writing them; as text
// formatted straight into chunks handed out.
#include "drawing/GCodeWriter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "drawing/CutPath.h"
#include "platform/vcl/NumberText.h"

namespace {

class TLineCounter {
 public:
  void Text(std::string_view) { ++count; }
  void Move(const char*, TCutPoint, bool) { ++count; }
  void Arc(const char*, TCutPoint, double, double) { ++count; }
  size_t count = 0;
};

// The longest line: a word, four numbers with their letters.
constexpr size_t kLongestLine = 3 + 4 * (2 + kGCodeNumberLength);

char* Append(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }

// Formats each line straight into the room that `sink` offers (kLongestLine characters) and tells
// the sink where it ends.
template <class TSink>
class TLineWriter {
 public:
  explicit TLineWriter(TSink& sink) : sink_(sink) {}
  void Text(std::string_view text) { sink_.Done(Append(sink_.Room(), text)); }
  // word X.. Y.., with " F1000" when `feed`.
  void Move(const char* word, TCutPoint to, bool feed) {
    char* out = Start(word, to);
    if (feed) out = Append(out, " F1000");
    sink_.Done(out);
  }
  // word X.. Y.. i.. j..: an arc to `to` about the centre at offset (i, j) from the tool.
  void Arc(const char* word, TCutPoint to, double i, double j) {
    char* out = Append(Start(word, to), " i");
    out = Append(WriteGCodeNumber(i, out), " j");
    sink_.Done(WriteGCodeNumber(j, out));
  }

 private:
  char* Start(const char* word, TCutPoint to) {
    char* out = Append(sink_.Room(), word);
    out = Append(out, " X");
    out = Append(WriteGCodeNumber(to.X, out), " Y");
    return WriteGCodeNumber(to.Y, out);
  }
  TSink& sink_;
};

// Lines into a list of strings.
class TLineList {
 public:
  explicit TLineList(std::vector<AnsiString>& lines) : lines_(lines) {}
  char* Room() { return line_; }
  void Done(const char* end) {
    lines_.emplace_back(std::string_view(line_, static_cast<size_t>(end - line_)));
  }

 private:
  std::vector<AnsiString>& lines_;
  char line_[kLongestLine];
};

// Lines one after another, each ended by '\n', in a buffer handed out whenever it holds a chunk.
class TChunkedText {
 public:
  explicit TChunkedText(const std::function<void(std::string_view)>& chunk) : chunk_(chunk) {}
  char* Room() { return buffer_.get() + used_; }
  void Done(char* end) {
    *end++ = '\n';
    used_ = static_cast<size_t>(end - buffer_.get());
    if (used_ >= kChunk) Flush();
  }
  void Flush() {
    if (used_ > 0) chunk_(std::string_view(buffer_.get(), used_));
    used_ = 0;
  }

 private:
  static constexpr size_t kChunk = size_t{1} << 16;
  const std::function<void(std::string_view)>& chunk_;
  // Room for a chunk less one character, and then a longest line with its line end.
  std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kChunk + kLongestLine);
  size_t used_ = 0;
};

template <class TOut>
void WritePolyline(const TCadData& e, bool approached, TOut& out) {
  const size_t n = OutlineVertexCount(e);
  for (size_t i = 0; i < n; ++i) {
    const TPolyline& v = e.Vertices[i];
    // After an approach the tool already stands on vertex 0; its arc is still cut.
    if (i > 0 || !approached) out.Move("G01", {v.X, v.Y}, false);
    if (!HasBulgeArc(e, i)) continue;
    // An arc cut as a straight move leaves it to the move to the next vertex.
    const TPolyline& end = SegmentEnd(e, i);
    if (!CutAsStraight({v.X, v.Y},
                       TCutSegment{{v.X, v.Y}, {end.X, end.Y}, true, {v.CenterX, v.CenterY}, v.Angle}))
      out.Arc(v.Bulge < 0 ? "G02" : "G03", {end.X, end.Y}, v.CenterX - v.X, v.CenterY - v.Y);
  }
  if (IsClosedPolyline(e) && n >= 2) out.Move("G01", {e.Vertices[0].X, e.Vertices[0].Y}, false);
}

constexpr size_t kFetchAhead = 8;

// Starts fetching the first lines of a polyline's vertices.
void FetchVertices(const TCadData& e) {
  const char* vertices = reinterpret_cast<const char*>(e.Vertices.data());
  const size_t bytes = std::min<size_t>(e.Vertices.size() * sizeof(TPolyline), 256);
  for (size_t line = 0; line < bytes; line += 64) __builtin_prefetch(vertices + line);
}

// Before an arc or circle that the chaining joined across a gap (its start within the approach
// distance of where the tool stands, but not written alike): a straight move over the gap, so that
// the arc runs from its own start and its centre offset puts the end on its circle.
template <class TOut>
void CrossGap(TCutPoint tool, TCutPoint start, TOut& out) {
  if (!WrittenAlike(tool, start)) out.Move("G01", start, false);
}

template <class TOut>
void WriteProgram(const std::vector<TCadData>& entities, TOut& out) {
  out.Text("G90");
  TCutPoint tool{0, 0};
  bool first = true;
  for (size_t p = 0; p < entities.size(); ++p) {
    // The vertex lists lie wherever the reader left them, no longer in the records' order.
    if (p + kFetchAhead < entities.size()) FetchVertices(entities[p + kFetchAhead]);
    const TCadData& e = entities[p];
    if (HasNoExtent(e)) continue;
    const TCutPoint start = CutStart(e);
    const bool approach = first || NeedsApproach(tool, start);
    if (approach) {
      // The first move carries the feed: controllers refuse a G01 before a feed rate is set.
      out.Text(first ? "G01 Z30 F1000" : "G01 Z30");
      out.Move("G01", start, first || e.Kind == ekPolyline);
      out.Text("G01 Z0");
    }
    first = false;
    switch (e.Kind) {
      case ekLine:
        out.Move("G01", {e.X2, e.Y2}, false);
        break;
      case ekArc: {
        if (!approach) CrossGap(tool, start, out);
        const double sweep = ArcSweep(e);
        if (CutAsStraight(start, TCutSegment{start, {e.X2, e.Y2}, true, {e.CenterX, e.CenterY}, sweep}))
          out.Move("G01", {e.X2, e.Y2}, false);
        else
          out.Arc(sweep < 0 ? "G02" : "G03", {e.X2, e.Y2}, e.CenterX - e.X1, e.CenterY - e.Y1);
        break;
      }
      case ekCircle:
        if (!approach) CrossGap(tool, start, out);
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
  TLineList list(gcode);
  TLineWriter writer(list);
  WriteProgram(entities, writer);
}

void WriteGCodeText(const std::vector<TCadData>& entities,
                    const std::function<void(std::string_view)>& chunk) {
  TChunkedText text(chunk);
  TLineWriter writer(text);
  WriteProgram(entities, writer);
  text.Flush();
}
