// --rotate-push: the two tube pieces of a rotate-and-push head that MakeRotatePush compiles, each
// in its own cell: the straight piece with its near-end cones, and the taper with the straight
// piece and far-end cones after it, the taper in the caller's colour.
#include <GL/gl.h>
#include <GL/glx.h>

#include <memory>

#include "gallery/CatalogueLayout.h"
#include "gallery/GalleryScene.h"
#include "gallery/GlLabels.h"
#include "scenelib/Lumora.h"

namespace {

// Sample sizes: radius 6 tapering to 4, a first piece 14 long and a taper 10 long.
constexpr double kFirstRadius = 6, kSecondRadius = 4, kFirstLength = 14, kSecondLength = 10;

struct Piece {
  const char* name;
  float middleZ;  // where along z the piece's drawing is centred, in the list's own frame
  float extent;
};

const Piece kPieces[2] = {
    {"MakeRotatePush list 1: tube and near-end cones", float(1.5 * kFirstLength), 13},
    {"MakeRotatePush list 2: taper, tube and far-end cones", float(kSecondLength), 13},
};

class RotatePushScene : public GalleryScene {
 public:
  std::string Name() const override { return "rotate-push tube pieces"; }

  void Draw(int width, int height, const ViewTurn& turn) override {
    if (!labels_) labels_ = std::make_unique<GlLabels>(glXGetCurrentDisplay());
    if (!lists_) {
      lists_ = glGenLists(2);
      MakeRotatePush(lists_ - 1, kFirstRadius, kSecondRadius, kFirstLength, kSecondLength);
    }
    glViewport(0, 0, width, height);
    glClearColor(0.80f, 0.82f, 0.86f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    for (int i = 0; i < 2; ++i) {
      const CellBox cell = CatalogueCell(i, 2, width, height);
      ReSizeWindows_wh(kPieces[i].extent, cell.width, cell.height - kLabelStrip);
      glViewport(cell.x, cell.y + kLabelStrip, cell.width, cell.height - kLabelStrip);
      glRotatef(turn.pitch, 1, 0, 0);
      glRotatef(turn.yaw, 0, 0, 1);
      glTranslatef(0, 0, -kPieces[i].middleZ);
      glColor3f(0.75f, 0.75f, 0.78f);  // the taper of list 2 takes the colour current when it is called
      glCallList(lists_ + static_cast<GLuint>(i));
    }
    GlLabels::BeginText(width, height);
    for (int i = 0; i < 2; ++i) {
      const CellBox cell = CatalogueCell(i, 2, width, height);
      const int x = cell.x + (cell.width - labels_->Width(kPieces[i].name)) / 2;
      labels_->Draw(kPieces[i].name, x, cell.y + (kLabelStrip - labels_->Ascent()) / 2 + 1, 0.1f, 0.1f,
                    0.15f);
    }
    GlLabels::EndText();
  }

 private:
  GLuint lists_ = 0;  // list 1; list 2 follows it
  std::unique_ptr<GlLabels> labels_;
};

const RegisterSceneMode kRotatePushMode{
    {"--rotate-push", "", "the tube pieces of a rotate-and-push head",
     [](const std::string&) { return std::make_unique<RotatePushScene>(); }}};

}  // namespace
