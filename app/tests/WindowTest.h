// The fixture of the window's in-process tests: a private X server, the application set up, the main
// and the about window made and the main one shown; exceptions and message boxes are recorded.
#pragma once

#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/fInfo.h"
#include "app/fMain.h"
#include "app/tests/PrivateConfiguration.h"
#include "platform/forms/Application.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/forms/tests/PrivateXServer.h"
#include "platform/win/MessageBox.h"
#include "scenelib/Lumora.h"

// Xlib calls mouse button 1 "Button1"; here that is the main window's "G CODE" button.
#undef Button1

// One per test program, started before main.
inline const PrivateXServer windowTestServer;

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    Application->OnException = [this](const std::string& message) { exceptions.push_back(message); };
    previousSink_ = SetMessageBoxSink([this](HWND, const char* text, const char*, UINT) {
      messages.push_back(text);
      return IDOK;
    });
    main_ = std::make_unique<TFrmMain>();
    about_ = std::make_unique<TFrmInformation>();
    FrmMain = main_.get();
    FrmInformation = about_.get();
    DragStage = 0;
    main_->Show();
    ASSERT_TRUE(WaitUntil([&] { return main_->Visible(); }));
    main_->TmOpenGL->SetEnabled(false);  // the tests tick themselves
    Settle();
  }
  void TearDown() override {
    Application->OnException = nullptr;
    SetMessageBoxSink(previousSink_);
    FrmMain = nullptr;
    FrmInformation = nullptr;
  }

  TFrmMain& Main() { return *main_; }
  TFrmInformation& About() { return *about_; }
  void Tick() { main_->TmOpenGLTimer(); }
  // The drawing as given, as if it had been read (the entity list and the view follow).
  void Show(std::vector<TCadData> entities, double minX, double minY, double maxX, double maxY) {
    main_->Dxf->Entities = std::move(entities);
    main_->Dxf->MinX = minX;
    main_->Dxf->MinY = minY;
    main_->Dxf->MaxX = maxX;
    main_->Dxf->MaxY = maxY;
    main_->ImportDrawing("");
    Tick();
  }
  std::vector<std::string> ListLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < main_->ListBox->Items()->Count(); ++i)
      lines.push_back(main_->ListBox->Items()->Strings(i));
    return lines;
  }

  std::vector<std::string> exceptions;
  std::vector<std::string> messages;
  // The main window's preferences come from and go to a folder of the test's own.
  PrivateConfiguration configuration;

 private:
  std::unique_ptr<TFrmMain> main_;
  std::unique_ptr<TFrmInformation> about_;
  MessageBoxSink previousSink_;
};

// A control's place in its form, as the layout checks list them.
struct ControlPlace {
  const char* name;
  TControl* control;
  int left, top, width, height;
};

inline void ExpectPlaces(const std::vector<ControlPlace>& places) {
  for (const ControlPlace& c : places) {
    EXPECT_EQ(c.control->Left(), c.left) << c.name;
    EXPECT_EQ(c.control->Top(), c.top) << c.name;
    EXPECT_EQ(c.control->Width(), c.width) << c.name;
    EXPECT_EQ(c.control->Height(), c.height) << c.name;
  }
}

// Walks the `used` values of an OpenGL feedback buffer whose vertices take `vertexSize` values each:
// `item` gets each point, line and bitmap with the token and its first vertex; pass-through markers
// are read over, and any other token fails the test.
template <class Item>
void ForEachFeedbackItem(const std::vector<GLfloat>& buffer, GLint used, int vertexSize, Item item) {
  for (GLint i = 0; i < used;) {
    const auto token = static_cast<GLint>(buffer[i]);
    if (token == GL_LINE_RESET_TOKEN || token == GL_LINE_TOKEN) {
      item(token, &buffer[i + 1]);
      i += 1 + 2 * vertexSize;
    } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN) {
      item(token, &buffer[i + 1]);
      i += 1 + vertexSize;
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      i += 2;
    } else {
      ADD_FAILURE() << "unexpected feedback token " << token;
      break;
    }
  }
}

// Line strips as OpenGL feedback reports them, in drawing coordinates. Strips that touch end to start
// read as one.
using Strip = std::vector<std::pair<float, float>>;

// What `draw` emits, with a view on which window coordinates are drawing coordinates plus 2048 (a drawing
// within +-2048 units is not clipped). The window's own projection is put back afterwards.
template <class Draw>
std::vector<Strip> StripsOf(Draw draw) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-2048, 2048, -2048, 2048, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glViewport(0, 0, 4096, 4096);
  std::vector<GLfloat> buffer(1 << 22);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);

  std::vector<Strip> strips;
  ForEachFeedbackItem(buffer, used, 3, [&](GLint token, const GLfloat* vertex) {
    if (token == GL_BITMAP_TOKEN) ADD_FAILURE() << "unexpected feedback token " << token;
    if (token != GL_LINE_RESET_TOKEN && token != GL_LINE_TOKEN) return;
    const auto at = [&](int k) { return std::pair(vertex[3 * k] - 2048, vertex[1 + 3 * k] - 2048); };
    // A strip begins with a reset, or where a segment does not go on from the one before (Mesa may
    // hand on consecutive strips of a display list without a reset).
    if (token == GL_LINE_RESET_TOKEN || strips.empty() || strips.back().back() != at(0))
      strips.push_back({at(0)});
    strips.back().push_back(at(1));
  });
  return strips;
}

// The strips held in the window's display list.
inline std::vector<Strip> ListStrips(const TFrmMain& window) {
  return StripsOf([&] { glCallList(window.ListNumber); });
}
