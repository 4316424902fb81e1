// The token reader: the section scan and the entity loops. Inside an entity every token is taken as
// a group code and only the values of the codes handled are read.
#include "drawing/tests/reference/TokenReader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "drawing/Polyline.h"
#include "platform/vcl/DataNumbers.h"

namespace {

// Vertex storage reserved up front from group 90, bounded so that a bogus count costs nothing.
constexpr int kVertexReserveLimit = 4096;
// Entity records reserved up front: one per this many bytes of the file, more than real files
// hold, so that the list does not grow by copying itself. Reserved memory that stays unused is
// never touched and costs no physical memory.
constexpr size_t kFileBytesPerEntity = 100;

// The tokens the section scan acts on. "AcDbSpline" is recognised by the format but splines
// are neither read nor cut, so it needs no action here.
enum class TKeyword { None, Objects, Line, Circle, Polyline };

// Sorted by length first: most tokens of the section scan ("0", "100", "AcDbEntity", layer names)
// have none of the keywords' lengths or are told apart by one comparison.
TKeyword KeywordOf(std::string_view token) {
  switch (token.size()) {
    case 4:
      return token == "LINE" ? TKeyword::Line : TKeyword::None;
    case 7:
      return token == "OBJECTS" ? TKeyword::Objects : TKeyword::None;
    case 8:
      return token == "AcDbLine" ? TKeyword::Line : TKeyword::None;
    case 10:
      return token == "AcDbCircle" ? TKeyword::Circle : TKeyword::None;
    case 12:
      return token == "AcDbPolyline" ? TKeyword::Polyline : TKeyword::None;
    default:
      return TKeyword::None;
  }
}

class TEntityLoops {
 public:
  TEntityLoops(TDxfScanner& scanner, std::vector<TCadData>& entities, const TDxfReaderProfile& profile,
               TDrawingExtents* extents)
      : scanner_(scanner), entities_(entities), profile_(profile), extents_(extents) {}

  void ReadLine();
  // Returns the keyword of the current token, which the loop replaces with the value of the
  // group 100 that ends a circle (the marker of the following entity).
  TKeyword ReadCircle();
  void ReadPolyline();

 private:
  TCadData& NewEntity(int kind) {
    TCadData& e = entities_.emplace_back();
    e.Kind = kind;
    return e;
  }
  // The group code of the next token; false at the end of the file.
  bool NextCode(int& code) {
    if (!scanner_.Next(token_)) return false;
    code = LeadingInteger(token_);
    return true;
  }
  // The real value of the next token; false at the end of the file.
  bool NextValue(double& value) {
    if (!scanner_.Next(token_)) return false;
    value = DecimalValue(token_);
    return true;
  }
  bool SkipToken() { return scanner_.Next(token_); }
  // A coordinate of group `code` into `field`, widening the extents.
  bool NextCoordinate(double& field, int code) {
    if (!NextValue(field)) return false;
    Widen(field, code);
    return true;
  }
  void Widen(double value, int code) {
    if (!extents_) return;
    if (code == 10 || code == 11) extents_->WidenX(value);
    if (code == 20 || code == 21) extents_->WidenY(value);
  }

  void ReadPolylineHeader(TCadData& e);
  size_t ReadVertices(TCadData& e);
  void ReadTrailingBulge(TCadData& e);

  TDxfScanner& scanner_;
  std::vector<TCadData>& entities_;
  const TDxfReaderProfile& profile_;
  TDrawingExtents* extents_;
  std::string_view token_;
};

void TEntityLoops::ReadLine() {
  TCadData& e = NewEntity(ekLine);
  int code;
  while (NextCode(code)) {
    bool more = true;
    switch (code) {
      case 10:
        more = NextCoordinate(e.X1, 10);
        break;
      case 20:
        more = NextCoordinate(e.Y1, 20);
        break;
      case 11:
        more = NextCoordinate(e.X2, 11);
        break;
      case 21:
        more = NextCoordinate(e.Y2, 21);
        break;
      case 30:
        more = SkipToken();
        break;
      case 31:
        SkipToken();
        return;
      default:
        break;
    }
    if (!more) return;
  }
}

TKeyword TEntityLoops::ReadCircle() {
  TCadData& e = NewEntity(ekCircle);
  int code;
  while (NextCode(code)) {
    bool more = true;
    switch (code) {
      case 10:
        more = NextCoordinate(e.CenterX, 10);
        break;
      case 20:
        more = NextCoordinate(e.CenterY, 20);
        break;
      case 40:
        more = NextValue(e.Radius);
        break;
      case 50:
        more = NextValue(e.StartAngle);
        break;
      case 51:
        if (NextValue(e.EndAngle)) CompleteArc(e);
        return TKeyword::Circle;
      case 100:
        if (!SkipToken()) return TKeyword::Circle;
        if (token_ != "AcDbArc") return KeywordOf(token_);
        e.Kind = ekArc;
        break;
      default:
        break;
    }
    if (!more) break;
  }
  return TKeyword::Circle;
}

void TEntityLoops::ReadPolyline() {
  TCadData& e = NewEntity(ekPolyline);
  ReadPolylineHeader(e);
  const size_t completed = ReadVertices(e);
  if (profile_.ReadBulges) {
    if (completed > 0 && static_cast<int>(completed) == e.VertexCount) ReadTrailingBulge(e);
    ComputeBulgeArcs(e);
  }
  if (const size_t n = OutlineVertexCount(e); n > 0) {
    e.X1 = e.Vertices[0].X;
    e.Y1 = e.Vertices[0].Y;
    e.X2 = e.Vertices[n - 1].X;
    e.Y2 = e.Vertices[n - 1].Y;
  }
}

void TEntityLoops::ReadPolylineHeader(TCadData& e) {
  int code;
  while (NextCode(code)) {
    if (code == 90) {
      if (!NextCode(e.VertexCount) || !profile_.ReadPolylineFlag) return;
    } else if (code == 70 && profile_.ReadPolylineFlag) {
      NextCode(e.PolylineFlag);
      return;
    }
  }
}

// Returns the number of vertices completed by their group 20.
size_t TEntityLoops::ReadVertices(TCadData& e) {
  if (e.VertexCount > 0) e.Vertices.reserve(std::min(e.VertexCount, kVertexReserveLimit));
  size_t i = 0;
  int code;
  double value;
  while (static_cast<long long>(i) < e.VertexCount && NextCode(code)) {
    if (code == 10) {
      if (!NextValue(value)) break;
      e.Vertices.emplace_back();
      // Vertex i is the one just appended unless the groups are out of order.
      TPolyline& v = e.Vertices[i];
      v.X = value;
      v.Angle = 0;
      v.Bulge = 0;
      Widen(value, 10);
    } else if (code == 20) {
      if (!NextValue(value)) break;
      if (i == e.Vertices.size()) continue;  // a y without an x makes no vertex
      e.Vertices[i].Y = value;
      Widen(value, 20);
      ++i;
    } else if (code == 42 && profile_.ReadBulges) {
      if (!NextValue(value)) break;
      if (i > 0) SetBulge(e.Vertices[i - 1], value);  // before the first vertex it belongs to none
    }
  }
  return i;
}

// The vertex loop ends at the last vertex's group 20, before that vertex's bulge (the closing
// arc of a closed outline). Take it when it follows, after optional widths 40 and 41; any other
// token goes back to the section scan.
void TEntityLoops::ReadTrailingBulge(TCadData& e) {
  TPolyline& last = e.Vertices[static_cast<size_t>(e.VertexCount) - 1];
  int code;
  while (NextCode(code)) {
    if (code == 40 || code == 41) {
      if (!SkipToken()) return;
      continue;
    }
    double value;
    if (code == 42 && NextValue(value)) SetBulge(last, value);
    if (code != 42) scanner_.Unread();
    return;
  }
}

}  // namespace

void ReadDxfEntitiesByTokens(TDxfScanner& scanner, std::vector<TCadData>& entities,
                             const TDxfReaderProfile& profile, TDrawingExtents* extents) {
  std::string_view token;
  do {
    if (!scanner.Next(token)) return;
  } while (token != "ENTITIES");

  entities.reserve(entities.size() + scanner.FileSize() / kFileBytesPerEntity);
  TEntityLoops loops(scanner, entities, profile, extents);
  while (scanner.Next(token)) {
    TKeyword current = KeywordOf(token);
    if (current == TKeyword::Objects) return;
    if (current == TKeyword::Line) loops.ReadLine();
    if (current == TKeyword::Circle) current = loops.ReadCircle();
    // The tests below see the token a circle handed back; "OBJECTS" can only come from there.
    if (current == TKeyword::Polyline) loops.ReadPolyline();
    if (current == TKeyword::Objects) return;
  }
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// LeadingInteger of the tokens that are no group code of 1 to 3 digits.
[[gnu::noinline]] int LeadingIntegerOfAnyLength(std::string_view token) {
  const char* p = token.data();
  const char* const end = p + token.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Nine digits stay below the 32-bit range: only a longer run, never a group code, needs the
  // saturating loop.
  const char* const unsaturated = p + std::min<ptrdiff_t>(end - p, 9);
  long long value = 0;
  for (unsigned digit; p != unsaturated && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
    value = value * 10 + digit;
  constexpr long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  if (p == unsaturated) {
    for (; p != end && IsDigit(*p); ++p) {
      value = value * 10 + (*p - '0');
      if (value > limit) value = limit;
    }
  }
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(value > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : value);
}

}  // namespace

int LeadingInteger(std::string_view token) {
  // Group codes of 1 to 3 digits, the most common tokens of a drawing, without a loop: from
  // the first, middle and last characters (for 2 characters the middle one is the last).
  static constexpr unsigned kFirstScale[] = {0, 0, 10, 100}, kMiddleScale[] = {0, 0, 0, 10};
  const size_t n = token.size();
  if (n - 1 < 3) {
    const char* const p = token.data();
    const unsigned first = static_cast<unsigned char>(p[0]) - unsigned{'0'};
    const unsigned middle = static_cast<unsigned char>(p[n / 2]) - unsigned{'0'};
    const unsigned last = static_cast<unsigned char>(p[n - 1]) - unsigned{'0'};
    if (first <= 9 && middle <= 9 && last <= 9)
      return static_cast<int>(first * kFirstScale[n] + middle * kMiddleScale[n] + last);
  }
  return LeadingIntegerOfAnyLength(token);
}
