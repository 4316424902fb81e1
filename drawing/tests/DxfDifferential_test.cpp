// The pair reader against the token reader it replaced: on generated drawings that the token reader
// read right (lines, circles, arcs and lightweight polylines with subclass markers and z groups, no
// value that it would take for a group code) both give the same records bit for bit, the same
// extents and the same program, under both reader profiles; on the drawings it read wrong, where
// the two part.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "DxfText.h"
#include "drawing/Chaining.h"
#include "drawing/CutPath.h"
#include "drawing/DxfReader.h"
#include "drawing/Dxf_class.h"
#include "drawing/EntityList.h"
#include "drawing/GCodeWriter.h"
#include "drawing/SkippedKinds.h"
#include "drawing/tests/PassChaining.h"
#include "drawing/tests/reference/TokenReader.h"

namespace {

using namespace dxftext;
using Lines = std::vector<std::string>;

// Drawings as CAD programs write them, within what the token reader read right.
class TWellFormedDrawing {
 public:
  explicit TWellFormedDrawing(uint32_t seed) : random_(seed) {}

  std::string Make() {
    crlf_ = random_() % 2 == 0;
    padded_ = random_() % 2 == 0;
    std::string entities;
    for (int i = 0, n = 1 + static_cast<int>(random_() % 60); i < n; ++i) {
      switch (random_() % 4) {
        case 0: {
          const std::string x1 = Coordinate(), y1 = Coordinate();
          // Chained lines now and then, so that the chaining and the approach rule have work.
          entities += Head("LINE", "AcDbLine") + Group(10, x1) + Group(20, y1) + Group(30, "0.0") +
                      Group(11, Coordinate()) + Group(21, Coordinate()) + Group(31, "0.0");
          break;
        }
        case 1:
          entities += Head("CIRCLE", "AcDbCircle") + Group(10, Coordinate()) + Group(20, Coordinate()) +
                      Group(30, "0.0") + Group(40, Positive());
          break;
        case 2:
          entities += Head("ARC", "AcDbCircle") + Group(10, Coordinate()) + Group(20, Coordinate()) +
                      Group(30, "0.0") + Group(40, Positive()) + Group(100, "AcDbArc") + Group(50, Angle()) +
                      Group(51, Angle());
          break;
        default: {
          const int count = 1 + static_cast<int>(random_() % 6);
          std::string polyline = Head("LWPOLYLINE", "AcDbPolyline") + Group(90, std::to_string(count)) +
                                 Group(70, random_() % 3 == 0 ? "1"
                                           : random_() % 2    ? "0"
                                                              : "128") +
                                 Group(43, "0.0");
          for (int v = 0; v < count; ++v) {
            polyline += Group(10, Coordinate()) + Group(20, Coordinate());
            if (random_() % 3 == 0) polyline += Group(42, Bulge());
          }
          entities += polyline;
          break;
        }
      }
    }
    return Group(0, "SECTION") + Group(2, "HEADER") + Group(9, "$ACADVER") + Group(1, "AC1015") +
           Group(0, "ENDSEC") + Group(0, "SECTION") + Group(2, "ENTITIES") + entities + Group(0, "ENDSEC") +
           Group(0, "SECTION") + Group(2, "OBJECTS") + Group(0, "DICTIONARY") + Group(5, "C") +
           Group(100, "AcDbDictionary") + Group(0, "ENDSEC") + Group(0, "EOF");
  }

 private:
  std::string Group(int code, const std::string& value) {
    const std::string end = crlf_ ? "\r\n" : "\n";
    std::string number = std::to_string(code);
    if (padded_) number.insert(0, 3 - std::min<size_t>(number.size(), 3), ' ');
    return number + end + value + end;
  }
  // Hexadecimal handles as CAD programs count them, leaving out those whose leading digits the
  // token reader would take for a group code it handles.
  std::string Handle() {
    static const std::set<int> handled = {10, 11, 20, 21, 30, 31, 40, 42, 50, 51, 70, 90, 100};
    for (;;) {
      char text[16];
      std::snprintf(text, sizeof text, "%X", ++handle_);
      if (!handled.count(LeadingInteger(text))) return text;
    }
  }
  std::string Head(const char* type, const char* marker) {
    return Group(0, type) + Group(5, Handle()) + Group(330, "1F") + Group(100, "AcDbEntity") +
           Group(8, random_() % 2 ? "0" : "Cut Layer") + Group(100, marker);
  }
  // The forms numbers take in files: whole, six decimals, negative, with an exponent.
  std::string Coordinate() {
    const double value = static_cast<double>(static_cast<int>(random_() % 2000001) - 1000000) / 1000;
    switch (random_() % 4) {
      case 0:
        return std::to_string(static_cast<int>(value));
      case 1: {
        char text[32];
        std::snprintf(text, sizeof text, "%.6E", value);
        return text;
      }
      default:
        return Num(value);
    }
  }
  std::string Positive() { return Num(0.5 + static_cast<double>(random_() % 10000) / 100); }
  std::string Angle() { return Num(static_cast<double>(random_() % 3600000) / 10000); }
  std::string Bulge() { return Num(static_cast<double>(static_cast<int>(random_() % 4001) - 2000) / 1000); }

  std::mt19937 random_;
  bool crlf_ = false, padded_ = false;
  unsigned handle_ = 0x20;
};

std::vector<TCadData> ReadByTokens(const std::string& path, const TDxfReaderProfile& profile,
                                   TDrawingExtents* extents) {
  TDxfScanner scanner(path);
  std::vector<TCadData> entities;
  ReadDxfEntitiesByTokens(scanner, entities, profile, extents);
  return entities;
}

Lines ListLines(const std::vector<TCadData>& entities) {
  Lines lines;
  for (const TCadData& e : entities) lines.push_back(EntityListLine(e));
  return lines;
}

TEST(DxfDifferential, BothReadersReadWellFormedDrawingsAlike) {
  TempFolder folder;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    const std::string path = folder.Write("drawing.dxf", TWellFormedDrawing(seed).Make());
    for (const TDxfReaderProfile& profile : {TDxfReaderProfile{}, LibraryReaderProfile}) {
      TDrawingExtents expectedExtents;
      const std::vector<TCadData> expected = ReadByTokens(path, profile, &expectedExtents);
      const TDxfDrawing read = ReadDxfFile(path, profile);
      ASSERT_EQ(read.Entities.size(), expected.size());
      for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_TRUE(SameRecord(read.Entities[i], expected[i]))
            << "record " << i << ": " << EntityListLine(expected[i]);
      // Nothing left out but, in the program's reading, what has no extent.
      std::vector<TSkippedKind> uncut;
      TSkippedCounter counter(uncut);
      for (const TCadData& e : expected)
        if (profile.CountNoExtent && HasNoExtent(e)) counter.Add(NoExtentKind(e));
      EXPECT_EQ(SkippedText(read.Skipped), SkippedText(uncut));
      EXPECT_EQ(read.Extents.XSeen, expectedExtents.XSeen);
      EXPECT_EQ(read.Extents.MinX, expectedExtents.MinX);
      EXPECT_EQ(read.Extents.MaxX, expectedExtents.MaxX);
      EXPECT_EQ(read.Extents.MinY, expectedExtents.MinY);
      EXPECT_EQ(read.Extents.MaxY, expectedExtents.MaxY);
    }
    // The program's whole path: the entity list and the G-code.
    std::vector<TCadData> expected = ReadByTokens(path, {}, nullptr);
    ChainEntities(expected);
    std::vector<AnsiString> expectedGCode;
    WriteGCode(expected, expectedGCode);
    TDxf_Class dxf;
    dxf.ReadDxf(path);
    ASSERT_EQ(ListLines(dxf.Entities), ListLines(expected));
    ASSERT_EQ(dxf.GCode, expectedGCode);
  }
}

// The drawings that the token reader read wrong: its entity list and the pair reader's.
TEST(DxfDifferential, WhereTheReadersPart) {
  const struct {
    const char* name;
    std::string groups;
    Lines byTokens, byPairs;
  } cases[] = {
      {"a constant width of 10.0 was taken for the first x",
       "0|LWPOLYLINE|5|2F|100|AcDbEntity|8|0|100|AcDbPolyline|90|2|70|0|43|10.0|10|40|20|0|10|80|20|0",
       {"3,10,0,80,0"},
       {"3,40,0,80,0"}},
      {"a text with the word LINE was a line",
       "0|TEXT|100|AcDbEntity|8|0|100|AcDbText|10|0|20|0|40|2.5|1|CENTER LINE|0|CIRCLE|100|AcDbEntity|100|"
       "AcDbCircle|10|5|20|6|40|1",
       {"1,5,6,0,0"},
       {"2,0,0,0,0"}},
      {"a handle 31A ended a line at the origin",
       "0|LINE|5|31A|100|AcDbEntity|8|0|100|AcDbLine|10|1|20|2|30|0|11|3|21|4|31|0",
       {"1,0,0,0,0", "1,1,2,3,4"},
       {"1,1,2,3,4"}},
      {"a line without z groups swallowed the entities after it",
       "0|LINE|8|0|10|1|20|2|11|3|21|4|0|LINE|8|0|10|3|20|4|11|5|21|6",
       {"1,3,4,5,6"},
       {"1,1,2,3,4", "1,3,4,5,6"}},
      {"circles without subclass markers were not read",
       "0|CIRCLE|8|0|10|5|20|5|40|1|0|ARC|8|0|10|0|20|0|40|2|50|0|51|60",
       {},
       {"2,0,0,0,0", "4,2,0,1,1.73205080756888"}},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Write("faulty.dxf", EntitiesOf(c.groups));
    EXPECT_EQ(ListLines(ReadByTokens(path, {}, nullptr)), c.byTokens);
    EXPECT_EQ(ListLines(ReadDxfFile(path).Entities), c.byPairs);
  }
}

}  // namespace
