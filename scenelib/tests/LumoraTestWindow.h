// A native window with the library's rendering context current on it, and a recorder of the
// library's message boxes, for the tests of the context, projection and lighting.
#pragma once

#include <string>
#include <vector>

#include "platform/win/DeviceContext.h"
#include "platform/win/MessageBox.h"
#include "platform/win/tests/NativeTestWindow.h"
#include "scenelib/Lumora.h"

struct RecordedMessage {
  bool ownerless;
  std::string text, caption;
  UINT type;
};

class MessageRecorder {
 public:
  MessageRecorder()
      : previous_(SetMessageBoxSink([this](HWND owner, const char* text, const char* caption, UINT type) {
          messages.push_back({owner == nullptr, text, caption, type});
          return IDOK;
        })) {}
  ~MessageRecorder() { SetMessageBoxSink(previous_); }
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages) texts.push_back(m.text);
    return texts;
  }
  std::vector<RecordedMessage> messages;

 private:
  MessageBoxSink previous_;
};

// OpenGLInit(dc, true) on a fresh window of the OpenGL visual.
class LumoraTestWindow {
 public:
  explicit LumoraTestWindow(int width = 256, int height = 256) : window_(width, height) {
    OpenGLInit(dc(), true);
  }
  HDC dc() { return GetDC(window_.hwnd()); }

 private:
  NativeTestWindow window_;
};
