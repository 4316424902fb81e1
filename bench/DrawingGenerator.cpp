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
  // Shapes the side from this vertex to the next: 0 is straight, 1 a half circle, positive runs
  // counter-clockwise. The last vertex starts no side and keeps 0.
  double bulge;
};

// One entity as it goes into the file.
struct TPiece {
  // WritePiece indexes its name tables by these values, so their order must match there. The
  // fields are also filled by position in several places, so moving one changes what those
  // initialisers mean.
  enum { Line, Arc, Polyline, Circle } kind;
  TPoint from, to;                // line
  TPoint center;                  // arc, circle
  double radius, start, end;      // arc (circle: radius), degrees counter-clockwise
  std::vector<TVertex> vertices;  // polyline
};

double Uniform(std::mt19937& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

// A value as the file holds it: six decimals, read back the way the reader reads it.
double Rounded(double v) { return std::round(v * 1e6) / 1e6; }

// Builds the pieces in memory for WriteDrawing. Every choice draws from the one engine, so the
// order of the draws is part of the result: one draw more or less changes all that follows for the
// same seed.
class TGenerator {
 public:
  explicit TGenerator(uint32_t seed) : random_(seed) {}

  std::vector<TPiece> Chains(size_t count) {
    std::vector<TPiece> pieces;
    pieces.reserve(count);
    while (pieces.size() < count) {
      TPoint at{Uniform(0, 100000), Uniform(0, 100000)};
      // A walk has 1 to 30 pieces; the last is cut short so that the total is exactly `count`.
      const size_t length = std::min<size_t>(count - pieces.size(), 1 + random_() % 30);
      for (size_t i = 0; i < length; ++i) pieces.push_back(Next(at));
    }
    return Shuffled(std::move(pieces));
  }

  // Closed outlines about random centres: loops of 3 to 30 corners, evenly round with some jitter and
  // at 45 to 55 from the centre (convex or not), each side a line, an arc or part of a polyline of one
  // to three sides with bulges. They never cross themselves: a triangle's sharpest corner keeps about
  // 40 degrees, more than two sides bowed in at it take (17 each, at a bulge of 0.15).
  std::vector<TPiece> Outlines(size_t count) {
    std::vector<TPiece> pieces;
    // A loop begun at `count` - 1 pieces is still finished, and with 30 single sides it ends 29
    // over `count`.
    pieces.reserve(count + 30);
    while (pieces.size() < count) {
      const TPoint center{Uniform(0, 100000), Uniform(0, 100000)};
      const size_t corners = 3 + random_() % 28;
      std::vector<TPoint> at;
      for (size_t i = 0; i < corners; ++i) {
        // The jitter is a share of the step between corners, so neighbours stay at least 0.7 of a
        // step apart and keep their order round the centre: 84 degrees or more in a triangle.
        const double a =
            (static_cast<double>(i) + Uniform(-0.15, 0.15)) * 2 * kPi / static_cast<double>(corners);
        const double r = Uniform(45, 55);
        // Rounded before any piece uses it, so that the two pieces meeting at a corner are built
        // from the very same coordinates.
        at.push_back({Rounded(center.x + r * std::cos(a)), Rounded(center.y + r * std::sin(a))});
      }
      for (size_t i = 0; i < corners;) {
        const unsigned kind = random_() % 4;
        // The modulo leads the last side back to the first corner, which closes the loop.
        const TPoint from = at[i], to = at[(i + 1) % corners];
        if (kind < 2) {
          pieces.push_back(TPiece{TPiece::Line, from, to, {}, 0, 0, 0, {}});
          ++i;
        } else if (kind == 2) {
          pieces.push_back(ArcBetween(from, to, Bulge()));
          ++i;
        } else {
          // Limited to the sides still left, so that a polyline ends at the first corner at the
          // latest and does not run over sides already made.
          const size_t sides = std::min<size_t>(corners - i, 1 + random_() % 3);
          TPiece p{};
          p.kind = TPiece::Polyline;
          for (size_t k = 0; k <= sides; ++k)
            p.vertices.push_back({at[(i + k) % corners], k < sides && random_() % 2 ? Rounded(Bulge()) : 0});
          pieces.push_back(p);
          i += sides;
        }
      }
    }
    return Shuffled(std::move(pieces));
  }

 private:
  // Hides the free function of the same name, hence the `::` to reach it.
  double Uniform(double low, double high) { return ::Uniform(random_, low, high); }
  // An outline side's bulge, either way.
  double Bulge() { return (random_() % 2 ? 1 : -1) * Uniform(0.02, 0.15); }

  // A piece that starts at `at`; `at` moves to its end.
  TPiece Next(TPoint& at) {
    TPiece p{};
    const unsigned kind = random_() % 4;
    if (kind < 2) {
      p.kind = TPiece::Line;
      p.from = at;
      // `from` is taken before `at` moves; the new `at` is rounded, so the next piece starts at
      // exactly the coordinates written here.
      p.to = at = {Rounded(at.x + Uniform(-10, 10)), Rounded(at.y + Uniform(-10, 10))};
    } else if (kind == 2) {
      // An arc through `at`, run counter- or clockwise; the file holds it counter-clockwise.
      p.kind = TPiece::Arc;
      p.radius = Rounded(Uniform(1, 10));
      const double through = Uniform(0, 360);
      // Steps back from `at` by the radius, so that `at` lies on the circle at the angle
      // `through`, up to rounding.
      p.center = {Rounded(at.x - p.radius * std::cos(through * kPi / 180)),
                  Rounded(at.y - p.radius * std::sin(through * kPi / 180))};
      const double sweep = Uniform(10, 300);
      const bool clockwise = random_() % 2 == 0;
      // A clockwise run ends at `through` - `sweep`, which becomes the start once the arc is held
      // counter-clockwise: through 30 with a sweep of 100 gives start -70, then 290 below, and end
      // 30. The chain then goes on from 290.
      p.start = Rounded(clockwise ? through - sweep : through);
      p.end = Rounded(clockwise ? through : through + sweep);
      // One turn is enough either way, as `through` is within 0 to 360 and the sweep is at most
      // 300.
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
        // A bulge belongs to the vertex its side leaves, so it is set on the last vertex just
        // before the next one is added.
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
    // Signed distance from the middle of the chord to the centre, positive to the left of the
    // direction of travel. From (0, 0) to (10, 0) with a bulge of 0.1 it is 24.75, so the centre
    // is (5, 24.75) and the radius 25.25. `from` and `to` must differ, as the chord is a divisor
    // below.
    const double off = chord / 2 * (1 - bulge * bulge) / (2 * bulge);
    TPiece p{};
    p.kind = TPiece::Arc;
    p.center = {Rounded((from.x + to.x) / 2 - dy / chord * off),
                Rounded((from.y + to.y) / 2 + dx / chord * off)};
    p.radius = Rounded(chord * (1 + bulge * bulge) / (4 * std::fabs(bulge)));
    const auto angle = [&](TPoint q) {
      // Measured from the rounded centre, as that is the one written. Negative angles are lifted
      // by a full turn: in the example above -101.42 becomes 258.58.
      const double a = std::atan2(q.y - p.center.y, q.x - p.center.x) * 180 / kPi;
      return Rounded(a < 0 ? a + 360 : a);
    };
    // Going clockwise from `from` to `to` covers the same arc as going counter-clockwise from `to`
    // to `from`, so a negative bulge swaps the ends.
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
    // After the reversal each side's bulge sits on its far end, so it moves down one vertex and
    // changes sign: bulges 0.3, 0, 0 become 0, -0.3, 0. Going upwards reads each value before it
    // is overwritten. Subtracting from 0.0 keeps a straight side at 0 rather than -0.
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
    // Append flushes as soon as a whole chunk is reached, so the spare room holds the last line
    // and the buffer need not grow.
    text_.reserve(kChunk + 4096);
  }
  // Only releases the file, as when an exception cuts the writing short. Text still in the buffer
  // is not written here: a complete file needs Close.
  ~TOutput() {
    if (file_) std::fclose(file_);
  }
  // The type of the value picks the format, so a real number must be passed as 0.0 and not 0. A
  // size_t fits the int and double versions equally well and needs a cast.
  void Group(int code, const char* value) { Append("%3d\n%s\n", code, value); }
  void Group(int code, double value) { Append("%3d\n%.6f\n", code, value); }
  void Group(int code, int value) { Append("%3d\n%d\n", code, value); }
  void Handle(size_t number) { Append("  5\n%zX\n", number); }
  void Close() {
    Flush();
    // `file_` is null before the result is looked at, so the destructor does not close it again
    // when this throws. The result matters because the C library may hold back writes until the
    // close.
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
  static const char* const kTypes[] = {"LINE", "ARC", "LWPOLYLINE", "CIRCLE"};
  // An arc is written as a circle part, with centre and radius, followed by an AcDbArc part with
  // its angles; hence the circle's marker for both.
  static const char* const kMarkers[] = {"AcDbLine", "AcDbCircle", "AcDbPolyline", "AcDbCircle"};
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
    case TPiece::Circle:
      out.Group(10, p.center.x), out.Group(20, p.center.y), out.Group(30, 0.0);
      out.Group(40, p.radius);
      break;
    case TPiece::Polyline:
      out.Group(90, static_cast<int>(p.vertices.size()));
      // Flag 0 means open. Closed shapes such as the slot and the pockets repeat their first
      // vertex at the end instead.
      out.Group(70, 0);
      out.Group(43, 0.0);
      for (const TVertex& v : p.vertices) {
        out.Group(10, v.at.x), out.Group(20, v.at.y);
        // Left out when zero, which is what DXF takes a missing bulge to be.
        if (v.bulge != 0) out.Group(42, v.bulge);
      }
      break;
  }
}

}  // namespace

namespace {

// Writes the header that all the drawings share; unit code 4 is millimetres. The caller opens its
// own sections next and finishes with EndDrawing.
void BeginDrawing(TOutput& out) {
  out.Group(999, "Draftlux benchmark drawing");
  out.Group(0, "SECTION"), out.Group(2, "HEADER");
  out.Group(9, "$ACADVER"), out.Group(1, "AC1015");
  out.Group(9, "$INSUNITS"), out.Group(70, 4);
  out.Group(0, "ENDSEC");
}

// Closes the file as well, so nothing can be written to `out` afterwards. The caller must have
// ended its last section. The dictionary's handle 0xD lies below those of the blocks and entities,
// which start at 0x20 and 0x100.
void EndDrawing(TOutput& out) {
  out.Group(0, "SECTION"), out.Group(2, "OBJECTS");
  out.Group(0, "DICTIONARY"), out.Handle(0xD), out.Group(100, "AcDbDictionary"), out.Group(281, 1);
  out.Group(0, "ENDSEC");
  out.Group(0, "EOF");
  out.Close();
}

void WriteDrawing(const std::string& fileName, const std::vector<TPiece>& pieces) {
  TOutput out(fileName);
  BeginDrawing(out);
  out.Group(0, "SECTION"), out.Group(2, "ENTITIES");
  for (size_t i = 0; i < pieces.size(); ++i) WritePiece(out, pieces[i], 0x100 + i);
  out.Group(0, "ENDSEC");
  EndDrawing(out);
}

// The block of the insert drawing: a 40 by 30 plate with a rounded corner (four lines, an arc and a
// polyline with a bulge), three holes and a closed slot: ten entities.
std::vector<TPiece> PlateBlock() {
  const auto line = [](TPoint from, TPoint to) { return TPiece{TPiece::Line, from, to, {}, 0, 0, 0, {}}; };
  const auto circle = [](TPoint center, double radius) {
    return TPiece{TPiece::Circle, {}, {}, center, radius, 0, 0, {}};
  };
  // Quarter circle from (40, 20) to (30, 30), joining the lines on either side of it.
  TPiece arc{TPiece::Arc, {}, {}, {30, 20}, 10, 0, 90, {}};
  // Leads from the end of the top edge down the left side to (0, 0), closing the outline. The
  // bulge of 0.4 on the last 10 units bows 2 outwards, to x = -2.
  TPiece side{
      TPiece::Polyline, {}, {}, {}, 0, 0, 0, {{{10, 30}, 0}, {{0, 30}, 0}, {{0, 10}, 0.4}, {{0, 0}, 0}}};
  // Two straight sides of 16 joined by half circles of radius 2, the bulges of 1.
  TPiece slot{
      TPiece::Polyline, {}, {}, {}, 0, 0, 0, {{{8, 6}, 0}, {{24, 6}, 1}, {{24, 10}, 0}, {{8, 10}, 1}}};
  slot.vertices.push_back(slot.vertices.front());
  return {line({0, 0}, {40, 0}),
          line({40, 0}, {40, 20}),
          arc,
          line({30, 30}, {20, 30}),
          line({20, 30}, {10, 30}),
          side,
          circle({10, 20}, 3),
          circle({20, 20}, 3),
          circle({33, 8}, 4),
          slot};
}

}  // namespace

void WriteChainedDrawing(const std::string& fileName, size_t entityCount, uint32_t seed) {
  WriteDrawing(fileName, TGenerator(seed).Chains(entityCount));
}

void WriteOutlineDrawing(const std::string& fileName, size_t entityCount, uint32_t seed) {
  WriteDrawing(fileName, TGenerator(seed).Outlines(entityCount));
}

void WriteInsertDrawing(const std::string& fileName, size_t insertCount, uint32_t seed) {
  std::mt19937 random(seed);
  TOutput out(fileName);
  BeginDrawing(out);
  out.Group(0, "SECTION"), out.Group(2, "BLOCKS");
  out.Group(0, "BLOCK"), out.Handle(0x20), out.Group(100, "AcDbEntity"), out.Group(8, "0");
  out.Group(100, "AcDbBlockBegin"), out.Group(2, "PLATE"), out.Group(70, 0);
  out.Group(10, 0.0), out.Group(20, 0.0), out.Group(30, 0.0), out.Group(3, "PLATE");
  const std::vector<TPiece> block = PlateBlock();
  // The ten entities take the handles 0x21 to 0x2A. Up to 31 fit before they would meet the 0x40
  // of the block's end.
  for (size_t i = 0; i < block.size(); ++i) WritePiece(out, block[i], 0x21 + i);
  out.Group(0, "ENDBLK"), out.Handle(0x40), out.Group(100, "AcDbEntity"), out.Group(8, "0");
  out.Group(100, "AcDbBlockEnd");
  out.Group(0, "ENDSEC");
  out.Group(0, "SECTION"), out.Group(2, "ENTITIES");
  // The smallest square grid that holds them all: 10 inserts give 4 columns. With no inserts this
  // is 0, but then the loop that divides by it does not run.
  const size_t columns = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(insertCount))));
  for (size_t i = 0; i < insertCount; ++i) {
    const double scale = Rounded(Uniform(random, 0.5, 2));
    out.Group(0, "INSERT"), out.Handle(0x100 + i), out.Group(100, "AcDbEntity"), out.Group(8, "PARTS");
    out.Group(100, "AcDbBlockReference"), out.Group(2, "PLATE");
    out.Group(10, 120.0 * static_cast<double>(i % columns)),
        out.Group(20, 120.0 * static_cast<double>(i / columns));
    out.Group(30, 0.0);
    // A negative x scale beside a positive y scale mirrors the plate; the size stays the same.
    out.Group(41, random() % 3 == 0 ? -scale : scale), out.Group(42, scale);
    out.Group(50, Rounded(Uniform(random, 0, 360)));
  }
  out.Group(0, "ENDSEC");
  EndDrawing(out);
}

void WriteSplineDrawing(const std::string& fileName, size_t splineCount, uint32_t seed) {
  std::mt19937 random(seed);
  TOutput out(fileName);
  BeginDrawing(out);
  out.Group(0, "SECTION"), out.Group(2, "ENTITIES");
  for (size_t i = 0; i < splineCount; ++i) {
    // Control points that walk forward and sway, as splines traced along a part's outline do.
    const int points = 4 + static_cast<int>(random() % 9);
    const double step = std::exp(Uniform(random, std::log(5.0), std::log(200.0))) / points;
    const bool rational = random() % 4 == 0;
    out.Group(0, "SPLINE"), out.Handle(0x100 + i), out.Group(100, "AcDbEntity"), out.Group(8, "CURVES");
    out.Group(100, "AcDbSpline");
    out.Group(210, 0.0), out.Group(220, 0.0), out.Group(230, 1.0);
    // Flag 8 is planar and 4 more is rational. Then come the degree, the number of knots (`points`
    // + degree + 1) and the number of control points, which must agree with the loops below.
    out.Group(70, rational ? 12 : 8), out.Group(71, 3), out.Group(72, points + 4), out.Group(73, points);
    out.Group(74, 0);
    // Passed as text, since the six decimals of the number format would turn these tolerances into
    // 0.000000.
    out.Group(42, "0.000000001"), out.Group(43, "0.0000000001");
    // Clamping makes the end knots repeat four times: 6 points give 0 0 0 0 1 2 3 3 3 3.
    for (int k = 0; k < points + 4; ++k) out.Group(40, std::clamp(k - 3, 0, points - 3));
    TPoint at{Uniform(random, 0, 100000), Uniform(random, 0, 100000)};
    double heading = Uniform(random, 0, 2 * kPi);
    for (int k = 0; k < points; ++k) {
      // Only the written value is rounded; the walk goes on from the full one, as no other entity
      // has to meet these points.
      out.Group(10, Rounded(at.x)), out.Group(20, Rounded(at.y)), out.Group(30, 0.0);
      if (rational) out.Group(41, Rounded(Uniform(random, 0.5, 2)));
      heading += Uniform(random, -1.2, 1.2);
      at = {at.x + step * std::cos(heading), at.y + step * std::sin(heading)};
    }
  }
  out.Group(0, "ENDSEC");
  EndDrawing(out);
}

void WritePointDrawing(const std::string& fileName, size_t pointCount, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> place(0, 1000);
  TOutput out(fileName);
  BeginDrawing(out);
  out.Group(0, "SECTION"), out.Group(2, "ENTITIES");
  for (size_t i = 0; i < pointCount; ++i) {
    out.Group(0, "POINT"), out.Handle(0x100 + i), out.Group(100, "AcDbEntity"), out.Group(8, "HOLES");
    out.Group(100, "AcDbPoint"), out.Group(10, place(random)), out.Group(20, place(random)),
        out.Group(30, 0.0);
  }
  out.Group(0, "ENDSEC");
  EndDrawing(out);
}

// The layout is fixed, so the seed is ignored; the parameter is there to match TWriter.
void WritePocketDrawing(const std::string& fileName, size_t pocketCount, uint32_t) {
  std::vector<TPiece> pieces;
  const size_t columns = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(pocketCount))));
  for (size_t i = 0; i < pocketCount; ++i) {
    // A pitch of 30 leaves 10 between squares of 20. With 4 columns, pocket 7 is in column 3 of
    // row 1, at (90, 30).
    const double x = static_cast<double>(i % columns) * 30, y = static_cast<double>(i / columns) * 30;
    // The bulge 0.414214 is the tangent of 22.5 degrees, a quarter circle: it rounds the corner at
    // (x + 20, y) with a radius of 2.
    TPiece square{TPiece::Polyline,
                  {},
                  {},
                  {},
                  0,
                  0,
                  0,
                  {{{x, y}, 0},
                   {{x + 18, y}, 0.414214},
                   {{x + 20, y + 2}, 0},
                   {{x + 20, y + 20}, 0},
                   {{x, y + 20}, 0}}};
    square.vertices.push_back(square.vertices.front());
    pieces.push_back(square);
    pieces.push_back(TPiece{TPiece::Circle, {}, {}, {x + 10, y + 10}, 4, 0, 0, {}});
  }
  WriteDrawing(fileName, pieces);
}

TGeneratedDrawings::~TGeneratedDrawings() {
  // The folder name stays empty until Scratch has made one, so an unused object removes nothing.
  if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

const std::string& TGeneratedDrawings::File(size_t entityCount) {
  return Made("", entityCount, WriteChainedDrawing);
}

const std::string& TGeneratedDrawings::Outlines(size_t entityCount) {
  return Made("outlines-", entityCount, WriteOutlineDrawing);
}

const std::string& TGeneratedDrawings::Inserts(size_t insertCount) {
  return Made("inserts-", insertCount, WriteInsertDrawing);
}

const std::string& TGeneratedDrawings::Splines(size_t splineCount) {
  return Made("splines-", splineCount, WriteSplineDrawing);
}

const std::string& TGeneratedDrawings::Pockets(size_t pocketCount) {
  return Made("pockets-", pocketCount, WritePocketDrawing);
}

const std::string& TGeneratedDrawings::Points(size_t pointCount) {
  return Made("points-", pointCount, WritePointDrawing);
}

// The name, made of kind and count, is the key, so each kind needs its own prefix. The returned
// reference stays valid while the object lives, as adding to a std::map does not move its other
// entries.
const std::string& TGeneratedDrawings::Made(const std::string& kind, size_t count, TWriter write) {
  const std::string name = kind + std::to_string(count) + ".dxf";
  auto found = files_.find(name);
  if (found != files_.end()) return found->second;
  const std::string file = Scratch(name);
  // The seed is passed outright because a call through a function pointer has no default
  // arguments. The file is recorded only after this returns, so a write that throws is tried again
  // on the next call.
  write(file, count, 1);
  return files_[name] = file;
}

std::string TGeneratedDrawings::Scratch(const std::string& name) {
  if (folder_.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "draftlux-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real name. `folder_` is set
    // only on success, which leaves the destructor nothing to remove after a failure.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
  }
  return (std::filesystem::path(folder_) / name).string();
}
