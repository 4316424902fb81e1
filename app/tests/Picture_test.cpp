// The picture of the view against a reference drawn the plain way: every cut path as a strip of its
// own, arcs with one chord a degree. At the fit, zoomed in and zoomed out, each red pixel of either
// must lie within one pixel of a red pixel of the other, for the example drawings and a benchmark one.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/WindowTest.h"
#include "bench/DrawingGenerator.h"
#include "drawing/tests/DxfText.h"
#include "mathlib/Quadrel.h"

namespace {

// Which pixels of the panel are red, row by row from the bottom.
struct RedMask {
  int width = 0, height = 0;
  std::vector<unsigned char> red;
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && red[static_cast<size_t>(y) * width + x];
  }
  bool Near(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (At(x + dx, y + dy)) return true;
    return false;
  }
};

RedMask ReadRed(GLenum buffer) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  RedMask mask{viewport[2], viewport[3], {}};
  std::vector<unsigned char> rgb(static_cast<size_t>(mask.width) * mask.height * 3);
  glReadBuffer(buffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, mask.width, mask.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  mask.red.resize(rgb.size() / 3);
  for (size_t i = 0; i < mask.red.size(); ++i) mask.red[i] = rgb[3 * i] > 127 && rgb[3 * i + 1] < 64;
  return mask;
}

// The red pixels of `a` with no red pixel of `b` within one pixel.
int Unmatched(const RedMask& a, const RedMask& b) {
  int count = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.At(x, y) && !b.Near(x, y)) ++count;
  return count;
}

// The drawing as the plain display list drew it: each entity its own strip, an arc one chord a degree;
// with `vertices`, each vertex also a point of one pixel.
void DrawReference(const TFrmMain& main, bool vertices) {
  const TDxf_Class& dxf = *main.Dxf;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  glTranslated(-(dxf.MinX + dxf.MaxX) * 0.5 + main.DragX + main.PanX,
               -(dxf.MinY + dxf.MaxY) * 0.5 + main.DragY + main.PanY, 0);
  glColor3f(1, 0, 0);
  glPointSize(1);
  for (const TCadData& e : dxf.Entities) {
    for (const GLenum mode : {GL_LINE_STRIP, GL_POINTS}) {
      if (mode == GL_POINTS && !vertices) continue;
      glBegin(mode);
      ForEachCutSegment(e, [](const TCutSegment& s) {
        glVertex2f(static_cast<float>(s.Start.X), static_cast<float>(s.Start.Y));
        if (s.IsArc) {
          const double sweep = s.Sweep;
          const int chords = static_cast<int>(std::ceil(std::fabs(sweep)));
          for (int i = 1; i < chords; ++i) {
            double x = 0, y = 0;
            CenterRotateXY(s.Start.X, s.Start.Y, s.Center.X, s.Center.Y, x, y, sweep * i / chords);
            glVertex2f(static_cast<float>(x), static_cast<float>(y));
          }
        }
        glVertex2f(static_cast<float>(s.End.X), static_cast<float>(s.End.Y));
      });
      glEnd();
    }
  }
  glPointSize(5);
  glPopMatrix();
  glFinish();
}

class PictureTest : public WindowTest {
 protected:
  // The view's picture and the reference at the window's zoom and pan.
  // lost_: the share of the reference's red pixels that may lack a red pixel of the view within one
  // pixel. A line piece shorter than a pixel lights it or not by where it ends (the diamond rule), so a
  // chain of pieces a few pixels long, drawn one chord a degree by the reference and with fewer chords
  // by the view, can light a pixel in one and not in the other.
  void Compare(const std::string& what) {
    TFrmMain& main = Main();
    // The frame as DrawScene draws it, read before it is shown.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    main.BuildDisplayList();
    glFinish();
    const RedMask view = ReadRed(GL_BACK);
    DrawReference(main, false);
    const RedMask reference = ReadRed(GL_BACK);
    DrawReference(main, true);
    const RedMask referenceVertices = ReadRed(GL_BACK);
    int red[2] = {0, 0};
    for (const int m : {0, 1}) {
      for (const unsigned char r : (m == 0 ? view : reference).red) red[m] += r;
      EXPECT_GT(red[m], 0) << what << ": nothing in view";
    }
    // A line shorter than a pixel lights it or not, by where it ends: the reference may lose what is
    // that small, and the view shows it as a point. Its red is checked against the reference's lines
    // and vertices.
    EXPECT_EQ(Unmatched(view, referenceVertices), 0)
        << what << ": red in the view where the reference has none";
    EXPECT_LE(Unmatched(reference, view), lost_ * red[1])
        << what << ": red in the reference missing from the view";
  }

  // At the fit, then zoomed in by wheel notches on the start of an entity, then out beyond the fit.
  void CompareAtZooms(const std::string& drawing) {
    TFrmMain& main = Main();
    main.ImportDrawing(drawing);
    const TDxf_Class& dxf = *main.Dxf;
    const float fitted = main.Zoom;
    Compare(drawing + " fitted");
    const struct {
      int notchesIn;
      double entity;  // the one in the middle of the view, as a share of the list
    } views[] = {{3, 0.5}, {12, 0.2}, {30, 0.7}, {50, 0.4}, {-4, 0}};
    for (const auto& v : views) {
      main.Zoom = fitted;
      for (int i = 0; i < std::abs(v.notchesIn); ++i) main.Zoom = WheelZoomOf(main.Zoom, v.notchesIn > 0);
      ReSizeWindows_wh(main.Zoom, main.POpenGL->Width(), main.POpenGL->Height());
      const TCutPoint centre =
          v.notchesIn > 0 ? CutStart(dxf.Entities[static_cast<size_t>(v.entity * (dxf.Entities.size() - 1))])
                          : TCutPoint{(dxf.MinX + dxf.MaxX) / 2, (dxf.MinY + dxf.MaxY) / 2};
      main.PanX = (dxf.MinX + dxf.MaxX) / 2 - centre.X;
      main.PanY = (dxf.MinY + dxf.MaxY) / 2 - centre.Y;
      Compare(drawing + " at zoom " + std::to_string(main.Zoom));
    }
    main.PanX = main.PanY = 0;
  }

  static float WheelZoomOf(float zoom, bool in) { return in ? zoom * 0.9f : zoom * 1.1f; }

  double lost_ = 0;
};

TEST_F(PictureTest, TheExamplesLookAsDrawnOneChordADegree) {
  int drawings = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dxftext::SourceDir() / "examples")) {
    if (entry.path().extension() != ".dxf") continue;
    CompareAtZooms(entry.path().string());
    ++drawings;
  }
  EXPECT_GE(drawings, 3);
}

TEST_F(PictureTest, ABenchmarkDrawingLooksAsDrawnOneChordADegree) {
  dxftext::TempFolder folder;
  const std::string drawing = (folder.Path() / "chains.dxf").string();
  WriteChainedDrawing(drawing, 100000);
  // Its chains of short pieces are a pixel or a few across at the fit and the first zooms.
  lost_ = 0.005;
  CompareAtZooms(drawing);
}

}  // namespace
