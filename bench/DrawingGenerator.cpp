// The benchmark drawings: random walks of lines, arcs and polylines with bulges, each walk a
// chain whose pieces meet end to end; the pieces are then shuffled and some turned round.
#include "bench/DrawingGenerator.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

struct TPoint {
  double x, y;
};

struct TVertex {
  TPoint at;
  double bulge;
};

// One entity as it goes into the file.
struct TPiece {
  enum { Line, Arc, Polyline } kind;
  TPoint from, to;                // line
  TPoint center;                  // arc
  double radius, start, end;      // arc, degrees counter-clockwise
  std::vector<TVertex> vertices;  // polyline
};

// A value as the file holds it: six decimals, read back the way the reader reads it.
double Rounded(double v) { return std::round(v * 1e6) / 1e6; }

class TGenerator {
 public:
  explicit TGenerator(uint32_t seed) : random_(seed) {}

  std::vector<TPiece> Chains(size_t count) {
    std::vector<TPiece> pieces;
    pieces.reserve(count);
    while (pieces.size() < count) {
      TPoint at{Uniform(0, 100000), Uniform(0, 100000)};
      const size_t length = std::min<size_t>(count - pieces.size(), 1 + random_() % 30);
      for (size_t i = 0; i < length; ++i) pieces.push_back(Next(at));
    }
    return Shuffled(std::move(pieces));
  }

  // Closed outlines about random centres: loops of 3 to 30 corners at rising angles and random
  // distances (convex or not), each side a line, an arc or part of a polyline of one to three sides
  // with bulges.
  std::vector<TPiece> Outlines(size_t count) {
    std::vector<TPiece> pieces;
    pieces.reserve(count + 30);
    while (pieces.size() < count) {
      const TPoint center{Uniform(0, 100000), Uniform(0, 100000)};
      const size_t corners = 3 + random_() % 28;
      std::vector<double> angles(corners);
      for (double& a : angles) a = Uniform(0, 2 * kPi);
      std::sort(angles.begin(), angles.end());
      std::vector<TPoint> at;
      for (double a : angles) {
        const double r = Uniform(20, 60);
        at.push_back({Rounded(center.x + r * std::cos(a)), Rounded(center.y + r * std::sin(a))});
      }
      for (size_t i = 0; i < corners;) {
        const unsigned kind = random_() % 4;
        const TPoint from = at[i], to = at[(i + 1) % corners];
        if (kind < 2) {
          pieces.push_back(TPiece{TPiece::Line, from, to, {}, 0, 0, 0, {}});
          ++i;
        } else if (kind == 2) {
          pieces.push_back(ArcBetween(from, to, (random_() % 2 ? 1 : -1) * Uniform(0.05, 0.4)));
          ++i;
        } else {
          const size_t sides = std::min<size_t>(corners - i, 1 + random_() % 3);
          TPiece p{};
          p.kind = TPiece::Polyline;
          for (size_t k = 0; k <= sides; ++k)
            p.vertices.push_back(
                {at[(i + k) % corners], k < sides && random_() % 2 ? Rounded(Uniform(-0.3, 0.3)) : 0});
          pieces.push_back(p);
          i += sides;
        }
      }
    }
    return Shuffled(std::move(pieces));
  }

 private:
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }

  // A piece that starts at `at`; `at` moves to its end.
  TPiece Next(TPoint& at) {
    TPiece p{};
    const unsigned kind = random_() % 4;
    if (kind < 2) {
      p.kind = TPiece::Line;
      p.from = at;
      p.to = at = {Rounded(at.x + Uniform(-10, 10)), Rounded(at.y + Uniform(-10, 10))};
    } else if (kind == 2) {
      // An arc through `at`, run counter- or clockwise; the file holds it counter-clockwise.
      p.kind = TPiece::Arc;
      p.radius = Rounded(Uniform(1, 10));
      const double through = Uniform(0, 360);
      p.center = {Rounded(at.x - p.radius * std::cos(through * kPi / 180)),
                  Rounded(at.y - p.radius * std::sin(through * kPi / 180))};
      const double sweep = Uniform(10, 300);
      const bool clockwise = random_() % 2 == 0;
      p.start = Rounded(clockwise ? through - sweep : through);
      p.end = Rounded(clockwise ? through : through + sweep);
      if (p.start < 0) p.start = Rounded(p.start + 360);
      if (p.end >= 360) p.end = Rounded(p.end - 360);
      // The chain goes on from the far end, computed from the values as written.
      const double angle = (clockwise ? p.start : p.end) * kPi / 180;
      at = {Rounded(p.center.x + p.radius * std::cos(angle)),
            Rounded(p.center.y + p.radius * std::sin(angle))};
    } else {
      p.kind = TPiece::Polyline;
      const size_t n = 2 + random_() % 4;
      p.vertices.push_back({at, 0});
      for (size_t i = 1; i < n; ++i) {
        p.vertices.back().bulge = random_() % 2 ? Rounded(Uniform(-0.8, 0.8)) : 0;
        at = {Rounded(at.x + Uniform(-10, 10)), Rounded(at.y + Uniform(-10, 10))};
        p.vertices.push_back({at, 0});
      }
    }
    return p;
  }

  // The pieces shuffled, a third of them turned round.
  std::vector<TPiece> Shuffled(std::vector<TPiece> pieces) {
    std::shuffle(pieces.begin(), pieces.end(), random_);
    for (TPiece& p : pieces) {
      if (random_() % 3 == 0) TurnRound(p);
    }
    return pieces;
  }

  // The arc from `from` to `to` of bulge b (its included angle 4 atan b, counter-clockwise when
  // positive), held counter-clockwise as the file holds arcs.
  static TPiece ArcBetween(TPoint from, TPoint to, double bulge) {
    const double dx = to.x - from.x, dy = to.y - from.y, chord = std::hypot(dx, dy);
    const double off = chord / 2 * (1 - bulge * bulge) / (2 * bulge);
    TPiece p{};
    p.kind = TPiece::Arc;
    p.center = {Rounded((from.x + to.x) / 2 - dy / chord * off),
                Rounded((from.y + to.y) / 2 + dx / chord * off)};
    p.radius = Rounded(chord * (1 + bulge * bulge) / (4 * std::fabs(bulge)));
    const auto angle = [&](TPoint q) {
      const double a = std::atan2(q.y - p.center.y, q.x - p.center.x) * 180 / kPi;
      return Rounded(a < 0 ? a + 360 : a);
    };
    p.start = angle(bulge > 0 ? from : to);
    p.end = angle(bulge > 0 ? to : from);
    return p;
  }

  // The same piece run the other way; an arc is always written counter-clockwise.
  static void TurnRound(TPiece& p) {
    if (p.kind == TPiece::Line) std::swap(p.from, p.to);
    if (p.kind != TPiece::Polyline) return;
    std::vector<TVertex>& v = p.vertices;
    std::reverse(v.begin(), v.end());
    for (size_t i = 0; i + 1 < v.size(); ++i) v[i].bulge = 0.0 - v[i + 1].bulge;
    v.back().bulge = 0;
  }

  std::mt19937 random_;
};

// Text written through one large buffer.
class TOutput {
 public:
  explicit TOutput(const std::string& fileName)
      : fileName_(fileName), file_(std::fopen(fileName.c_str(), "wb")) {
    if (!file_) throw std::runtime_error("cannot write " + fileName);
    text_.reserve(kChunk + 4096);
  }
  ~TOutput() {
    if (file_) std::fclose(file_);
  }
  void Group(int code, const char* value) { Append("%3d\n%s\n", code, value); }
  void Group(int code, double value) { Append("%3d\n%.6f\n", code, value); }
  void Group(int code, int value) { Append("%3d\n%d\n", code, value); }
  void Handle(size_t number) { Append("  5\n%zX\n", number); }
  void Close() {
    Flush();
    const bool failed = std::fclose(std::exchange(file_, nullptr)) != 0;
    if (failed) throw std::runtime_error("cannot write " + fileName_);
  }

 private:
  static constexpr size_t kChunk = size_t{1} << 20;
  template <class... TArgs>
  void Append(const char* format, TArgs... args) {
    char line[128];
    const int length = std::snprintf(line, sizeof line, format, args...);
    text_.append(line, static_cast<size_t>(length));
    if (text_.size() >= kChunk) Flush();
  }
  void Flush() {
    if (std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size())
      throw std::runtime_error("cannot write " + fileName_);
    text_.clear();
  }
  std::string fileName_;
  std::FILE* file_;
  std::string text_;
};

void WritePiece(TOutput& out, const TPiece& p, size_t handle) {
  static const char* const kTypes[] = {"LINE", "ARC", "LWPOLYLINE"};
  static const char* const kMarkers[] = {"AcDbLine", "AcDbCircle", "AcDbPolyline"};
  out.Group(0, kTypes[p.kind]);
  out.Handle(handle);
  out.Group(100, "AcDbEntity");
  out.Group(8, "CHAINS");
  out.Group(100, kMarkers[p.kind]);
  switch (p.kind) {
    case TPiece::Line:
      out.Group(10, p.from.x), out.Group(20, p.from.y), out.Group(30, 0.0);
      out.Group(11, p.to.x), out.Group(21, p.to.y), out.Group(31, 0.0);
      break;
    case TPiece::Arc:
      out.Group(10, p.center.x), out.Group(20, p.center.y), out.Group(30, 0.0);
      out.Group(40, p.radius);
      out.Group(100, "AcDbArc");
      out.Group(50, p.start), out.Group(51, p.end);
      break;
    case TPiece::Polyline:
      out.Group(90, static_cast<int>(p.vertices.size()));
      out.Group(70, 0);
      out.Group(43, 0.0);
      for (const TVertex& v : p.vertices) {
        out.Group(10, v.at.x), out.Group(20, v.at.y);
        if (v.bulge != 0) out.Group(42, v.bulge);
      }
      break;
  }
}

}  // namespace

namespace {

void WriteDrawing(const std::string& fileName, const std::vector<TPiece>& pieces) {
  TOutput out(fileName);
  out.Group(999, "Draftlux benchmark drawing");
  out.Group(0, "SECTION"), out.Group(2, "HEADER");
  out.Group(9, "$ACADVER"), out.Group(1, "AC1015");
  out.Group(9, "$INSUNITS"), out.Group(70, 4);
  out.Group(0, "ENDSEC");
  out.Group(0, "SECTION"), out.Group(2, "ENTITIES");
  for (size_t i = 0; i < pieces.size(); ++i) WritePiece(out, pieces[i], 0x100 + i);
  out.Group(0, "ENDSEC");
  out.Group(0, "SECTION"), out.Group(2, "OBJECTS");
  out.Group(0, "DICTIONARY"), out.Handle(0xD), out.Group(100, "AcDbDictionary"), out.Group(281, 1);
  out.Group(0, "ENDSEC");
  out.Group(0, "EOF");
  out.Close();
}

}  // namespace

void WriteChainedDrawing(const std::string& fileName, size_t entityCount, uint32_t seed) {
  WriteDrawing(fileName, TGenerator(seed).Chains(entityCount));
}

void WriteOutlineDrawing(const std::string& fileName, size_t entityCount, uint32_t seed) {
  WriteDrawing(fileName, TGenerator(seed).Outlines(entityCount));
}

TGeneratedDrawings::~TGeneratedDrawings() {
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

const std::string& TGeneratedDrawings::File(size_t entityCount) {
  auto found = files_.find(entityCount);
  if (found != files_.end()) return found->second;
  const std::string name = Scratch(std::to_string(entityCount) + ".dxf");
  WriteChainedDrawing(name, entityCount);
  return files_[entityCount] = name;
}

const std::string& TGeneratedDrawings::Outlines(size_t entityCount) {
  auto found = outlines_.find(entityCount);
  if (found != outlines_.end()) return found->second;
  const std::string name = Scratch("outlines-" + std::to_string(entityCount) + ".dxf");
  WriteOutlineDrawing(name, entityCount);
  return outlines_[entityCount] = name;
}

std::string TGeneratedDrawings::Scratch(const std::string& name) {
  if (folder_.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "draftlux-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
  }
  return (std::filesystem::path(folder_) / name).string();
}
