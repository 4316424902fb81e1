// --wrl FILE and --wrl-multi FILE: the mesh of a VRML file as ReadWrl compiles it, or the shapes of
// a file of several as ReadWrl_M does, lit, framed to the points the file holds.
#include <GL/gl.h>
#include <GL/glx.h>

#include <charconv>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gallery/BallView.h"
#include "gallery/GalleryScene.h"
#include "gallery/GlLabels.h"
#include "scenelib/Lumora.h"

namespace {

// The ball round the points of the mesh the reader will draw: the numbers of the file's first
// "point [ x y z, ... ]" list, or of every list in a file of shapes, three to a point. Read here,
// since the library tells the extents of neither a file of shapes nor points below 0.
ViewBall MeshBall(const std::string& path, bool everyList) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read the mesh file " + path);
  ModelBox box;
  for (std::string word; file >> word;) {
    if (word != "point" || !(file >> word)) continue;  // the word after the keyword is its bracket
    float point[3];
    int axis = 0;
    while (file >> word) {
      const char* end = word.data() + word.size() - (word.back() == ',');
      const auto [stop, error] = std::from_chars(word.data(), end, point[axis]);
      if (error != std::errc() || stop != end) break;  // "]" ends the list
      if (++axis < 3) continue;
      box.Widen(point);
      axis = 0;
    }
    if (!everyList) break;
  }
  if (box.Empty()) throw std::runtime_error(path + " holds no points to show");
  return box.Ball(1e-3f);
}

class MeshScene : public GalleryScene {
 public:
  MeshScene(std::string path, bool multi)
      : path_(std::move(path)), multi_(multi), ball_(MeshBall(path_, multi)) {}

  std::string Name() const override { return (multi_ ? "shapes of " : "mesh of ") + path_; }

  void Draw(int width, int height, const ViewTurn& turn) override {
    if (!labels_) labels_ = std::make_unique<GlLabels>(glXGetCurrentDisplay());
    if (!list_) Read();
    // Culling goes off every frame: the combined list of ReadWrl_M leaves it on.
    BeginBallView(ball_, width, height, turn);
    glColor3fv(kGrey);  // what a ReadWrl_M shape without its colour draws in
    glCallList(list_);

    GlLabels::BeginText(width, height);
    labels_->Draw(summary_, 8, 8, 0.1f, 0.1f, 0.15f);
    GlLabels::EndText();
  }

 private:
  void Read() {
    int lastPoint = 0, lastFace = -1;
    unsigned list = 0;
    // A file without its colour keyword draws in grey.
    const bool found = multi_ ? ReadWrl_M(path_, list, lastPoint, lastFace, true)
                              : ReadWrl(path_, list, lastPoint, lastFace, true, kGrey);
    if (!found) throw std::runtime_error("cannot read the mesh file " + path_);
    list_ = list;
    summary_ = std::string(multi_ ? "ReadWrl_M, last shape: " : "ReadWrl: ") + std::to_string(lastPoint + 1) +
               " points, " + std::to_string(lastFace + 1) + " faces";
  }

  static inline float kGrey[3] = {0.7f, 0.7f, 0.72f};

  std::string path_;
  bool multi_;
  ViewBall ball_;
  GLuint list_ = 0;
  std::string summary_;
  std::unique_ptr<GlLabels> labels_;
};

const RegisterSceneMode kWrlMode{
    {"--wrl", "FILE", "the mesh of a VRML file (examples/meshes/*.wrl)",
     [](const std::string& path) { return std::make_unique<MeshScene>(path, false); }}};
const RegisterSceneMode kWrlMultiMode{
    {"--wrl-multi", "FILE", "the shapes of a VRML file of several, each with its ambientColor",
     [](const std::string& path) { return std::make_unique<MeshScene>(path, true); }}};

}  // namespace
