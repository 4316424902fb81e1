// --tube FILE: the bent tube of a bend program file, drawn by the two display lists that
// MakePipe3D compiles, with the current row highlighted and stepped from the keyboard.
#include <FL/Enumerations.H>
#include <GL/gl.h>
#include <GL/glx.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "gallery/BallView.h"
#include "gallery/BendProgram.h"
#include "gallery/GalleryScene.h"
#include "gallery/GlLabels.h"
#include "platform/vcl/NumberText.h"
#include "scenelib/Lumora.h"

namespace {

class TubeScene : public GalleryScene {
 public:
  explicit TubeScene(std::string path) : path_(std::move(path)), program_(ReadBendProgram(path_)) {}

  std::string Name() const override { return "bent tube of " + path_; }

  void Draw(int width, int height, const ViewTurn& turn) override {
    if (!labels_) labels_ = std::make_unique<GlLabels>(glXGetCurrentDisplay());
    if (!error_.empty()) return DrawError(width, height);
    if (!lists_) lists_ = glGenLists(2);
    if (!built_) Build();

    BeginBallView(ball_, width, height, turn);
    for (GLuint list : {lists_, lists_ + 1}) {
      glPushMatrix();
      glCallList(list);
      glPopMatrix();
    }

    GlLabels::BeginText(width, height);
    const std::string line = "row " + std::to_string(program_.currentRow) + " of " +
                             std::to_string(program_.count) + " highlighted (Up/Down to change)";
    labels_->Draw(line, 8, 8, 0.1f, 0.1f, 0.15f);
    GlLabels::EndText();
  }

  bool Key(int key) override {
    int step = 0;
    if (key == FL_Up || key == '+' || key == 'n')
      step = 1;
    else if (key == FL_Down || key == '-' || key == 'p')
      step = -1;
    else
      return false;
    // Rows 1..count round about.
    program_.currentRow = (program_.currentRow - 1 + step + program_.count) % program_.count + 1;
    built_ = false;
    return true;
  }

  std::vector<std::string> KeyHelp() const override {
    return {"Up, +, n    highlight the next bend row", "Down, -, p  highlight the previous bend row"};
  }

 private:
  void Build() {
    BendProgram& p = program_;
    try {
      MakePipe3D(false, p.count, p.tubeData, p.radiusA.get(), p.radiusB.get(), p.bends.get(), p.details.get(),
                 lists_ - 1, nullptr, &halfLength_, p.currentRow, p.rotationMode, p.rotationMirror);
    } catch (const EConvertError& e) {
      // Said once; later frames show it in the view.
      error_ = path_ + ": " + e.what();
      throw std::runtime_error(error_);
    }
    built_ = true;
    ball_ = Enclose(halfLength_);
  }

  // The ball round the box that holds both lists, found by drawing them in feedback mode. The
  // lists start at the split point and walk about half the tube's length each way, so a view
  // twice that wide holds them.
  ViewBall Enclose(float halfLength) const {
    const double reach = 2.0 * halfLength + 1;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-reach, reach, -reach, reach, -reach, reach);
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, 2, 2);
    std::vector<GLfloat> buffer(1 << 22);
    ModelBox box;
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    for (GLuint list : {lists_, lists_ + 1}) {
      glLoadIdentity();
      glCallList(list);
    }
    const GLint used = glRenderMode(GL_RENDER);
    // Polygons are a token, a count and that many x, y, z in window units of the 2 x 2 viewport.
    for (GLint at = 0; at + 1 < used;) {
      if (static_cast<GLenum>(buffer[at]) != GL_POLYGON_TOKEN) break;
      const GLint count = static_cast<GLint>(buffer[at + 1]);
      at += 2;
      for (GLint v = 0; v < count && at + 2 < used; ++v, at += 3) {
        const float model[3] = {(buffer[at] - 1) * float(reach), (buffer[at + 1] - 1) * float(reach),
                                (1 - 2 * buffer[at + 2]) * float(reach)};
        box.Widen(model);
      }
    }
    if (box.Empty()) return ViewBall();  // nothing drawn, or more than the buffer holds
    return box.Ball(1.0f);
  }

  void DrawError(int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.80f, 0.82f, 0.86f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GlLabels::BeginText(width, height);
    labels_->Draw(error_, 8, height / 2, 0.6f, 0.05f, 0.05f);
    GlLabels::EndText();
  }

  std::string path_;
  BendProgram program_;
  std::unique_ptr<GlLabels> labels_;
  GLuint lists_ = 0;  // the forward list; the backward one follows it
  bool built_ = false;
  float halfLength_ = 1;
  ViewBall ball_;
  std::string error_;
};

const RegisterSceneMode kTubeMode{
    {"--tube", "FILE", "a bend program's bent tube (examples/tubes/*.bend); Up/Down: highlighted row",
     [](const std::string& path) { return std::make_unique<TubeScene>(path); }}};

}  // namespace
