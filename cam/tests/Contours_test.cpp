// Contours from chained entity records: where the writer lifts the tool they split, what closes,
// the joins of small gaps, the segments that cut nothing, and the scale to the program's units.
#include "cam/geometry/Contours.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawing/tests/Records.h"

namespace {

using namespace records;

void ExpectPoint(TCutPoint p, double x, double y, const char* what) {
  EXPECT_DOUBLE_EQ(p.X, x) << what;
  EXPECT_DOUBLE_EQ(p.Y, y) << what;
}

TEST(Contours, SplitWhereTheToolIsLiftedAndCloseWhereTheyReturn) {
  const std::vector<TCadData> entities = {
      LineRecord(0, 0, 10, 0),      LineRecord(10, 0, 10, 10),
      LineRecord(10, 10, 0, 0.005),                               // closes within 0.01
      LineRecord(50, 0, 60, 0),     LineRecord(60.02, 0, 70, 0),  // 0.02 apart: two
      CircleRecord(100, 0, 5),
  };
  const std::vector<TContour> contours = ContoursOfDrawing(entities);
  ASSERT_EQ(contours.size(), 4u);
  EXPECT_TRUE(contours[0].Closed);
  // The closing gap of 0.005 is cut: a joining segment back to the start.
  ASSERT_EQ(contours[0].Segments.size(), 4u);
  ExpectPoint(contours[0].Segments[3].Start, 0, 0.005, "join from the end");
  ExpectPoint(contours[0].Segments[3].End, 0, 0, "join to the start");
  EXPECT_FALSE(contours[1].Closed);
  EXPECT_FALSE(contours[2].Closed);
  EXPECT_TRUE(contours[3].Closed);
  ASSERT_EQ(contours[3].Segments.size(), 1u);
  EXPECT_EQ(contours[3].Segments[0].Sweep, 360);
  for (size_t i = 0; i < contours.size(); ++i) EXPECT_EQ(contours[i].Chain, i);
}

TEST(Contours, JoinGapsAndLeaveOutWhatCutsNothing) {
  TCadData zeroArc;
  zeroArc.Kind = ekArc;
  zeroArc.CenterX = 20, zeroArc.CenterY = 0, zeroArc.Radius = 0;
  zeroArc.StartAngle = 90, zeroArc.EndAngle = 270;
  zeroArc.X1 = zeroArc.X2 = 20, zeroArc.Y1 = zeroArc.Y2 = 0;
  const std::vector<TCadData> entities = {
      LineRecord(0, 0, 10, 0),
      LineRecord(10.003, 0, 20, 0),    // a gap that shows in the program's numbers: joined
      LineRecord(20.00001, 0, 30, 0),  // one that does not: the line starts where the tool is
      LineRecord(30, 0, 30, 0),        // no length
      zeroArc,                         // no radius (and elsewhere)
      CircleRecord(35, 0, 0),          // no radius
  };
  const std::vector<TContour> contours = ContoursOfDrawing(entities);
  ASSERT_EQ(contours.size(), 1u);  // the arc and the circle, alone in theirs, leave nothing
  const std::vector<TCutSegment>& s = contours[0].Segments;
  ASSERT_EQ(s.size(), 4u);
  ExpectPoint(s[1].Start, 10, 0, "join");
  ExpectPoint(s[1].End, 10.003, 0, "join");
  ExpectPoint(s[3].Start, 20, 0, "moved start");
  for (size_t i = 1; i < s.size(); ++i) ExpectPoint(s[i].Start, s[i - 1].End.X, s[i - 1].End.Y, "connected");
}

TEST(Contours, ScaleToTheProgramsUnitsButSplitInTheDrawings) {
  TCadData arc;
  arc.Kind = ekArc;
  arc.CenterX = 1, arc.CenterY = 0, arc.Radius = 1, arc.StartAngle = 180, arc.EndAngle = 360;
  arc.X1 = 0, arc.Y1 = 0, arc.X2 = 2, arc.Y2 = 0;
  // 0.008 inch apart: one contour, as the writer keeps the tool down there, though 0.2 mm apart.
  const std::vector<TCadData> entities = {arc, LineRecord(2.008, 0, 3, 0)};
  const std::vector<TContour> contours = ContoursOfDrawing(entities, 25.4);
  ASSERT_EQ(contours.size(), 1u);
  const std::vector<TCutSegment>& s = contours[0].Segments;
  ASSERT_EQ(s.size(), 3u);
  ExpectPoint(s[0].Center, 25.4, 0, "arc centre");
  EXPECT_DOUBLE_EQ(s[0].Sweep, 180);
  ExpectPoint(s[0].End, 50.8, 0, "arc end");
  ExpectPoint(s[2].End, 76.2, 0, "line end");
}

}  // namespace
