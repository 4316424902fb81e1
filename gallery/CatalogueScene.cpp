// The machine-part catalogue: every part of Lumora's catalogue in its own cell, lit, turned by the
// mouse, with its name below it. Each part is compiled into a display list once, as clients do.
#include <GL/gl.h>
#include <GL/glx.h>

#include <memory>

#include "gallery/CatalogueLayout.h"
#include "gallery/CatalogueParts.h"
#include "gallery/GalleryScene.h"
#include "gallery/GlLabels.h"
#include "scenelib/Lumora.h"

namespace {

class CatalogueScene : public GalleryScene {
 public:
  std::string Name() const override { return "machine-part catalogue"; }

  void Draw(int width, int height, const ViewTurn& turn) override {
    const auto& parts = CatalogueParts();
    const int count = static_cast<int>(parts.size());
    if (!lists_) Compile(parts);
    if (!labels_) labels_ = std::make_unique<GlLabels>(glXGetCurrentDisplay());

    glViewport(0, 0, width, height);
    glClearColor(0.80f, 0.82f, 0.86f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    culling_ ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, twoSided_ ? GL_TRUE : GL_FALSE);
    for (int i = 0; i < count; ++i) {
      const CataloguePart& part = parts[i];
      const CellBox cell = CatalogueCell(i, count, width, height);
      const int partHeight = cell.height - kLabelStrip;
      // The library's projection for a view of the cell's size, then moved to where the cell is.
      ReSizeWindows_wh(part.extent, cell.width, partHeight);
      glViewport(cell.x, cell.y + kLabelStrip, cell.width, partHeight);
      glRotatef(turn.pitch, 1, 0, 0);
      glRotatef(turn.yaw, 0, 0, 1);
      glTranslatef(-part.centre[0], -part.centre[1], -part.centre[2]);
      glCallList(lists_ + static_cast<GLuint>(i));
    }

    GlLabels::BeginText(width, height);
    // The parts with section lines leave the line width at 3.
    glLineWidth(1);
    glColor3f(0.6f, 0.62f, 0.68f);
    glBegin(GL_LINES);
    for (int i = 0; i < count; ++i) {
      const CellBox cell = CatalogueCell(i, count, width, height);
      glVertex2i(cell.x, cell.y);
      glVertex2i(cell.x + cell.width, cell.y);
      glVertex2i(cell.x, cell.y);
      glVertex2i(cell.x, cell.y + cell.height);
    }
    glEnd();
    for (int i = 0; i < count; ++i) {
      const CellBox cell = CatalogueCell(i, count, width, height);
      const int x = cell.x + (cell.width - labels_->Width(parts[i].name)) / 2;
      labels_->Draw(parts[i].name, x, cell.y + (kLabelStrip - labels_->Ascent()) / 2 + 1, 0.1f, 0.1f, 0.15f);
    }
    GlLabels::EndText();
  }

  bool Key(int key) override {
    if (key == 'c')
      culling_ = !culling_;
    else if (key == 'l')
      twoSided_ = !twoSided_;
    else
      return false;
    return true;
  }

  std::vector<std::string> KeyHelp() const override {
    return {"c  back-face culling on/off (off at start)", "l  two-sided lighting on/off (off at start)"};
  }

 private:
  void Compile(const std::vector<CataloguePart>& parts) {
    lists_ = glGenLists(static_cast<GLsizei>(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) {
      glNewList(lists_ + static_cast<GLuint>(i), GL_COMPILE);
      parts[i].draw();
      glEndList();
    }
  }

  GLuint lists_ = 0;
  std::unique_ptr<GlLabels> labels_;
  bool culling_ = false, twoSided_ = false;
};

}  // namespace

std::unique_ptr<GalleryScene> MakeCatalogueScene() { return std::make_unique<CatalogueScene>(); }
