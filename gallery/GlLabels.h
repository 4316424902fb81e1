// Text in the current rendering context, for the gallery's labels: bitmap glyphs of the X server's
// "fixed" font (every X server has it), drawn at window pixel positions.
#pragma once

#include <GL/gl.h>

#include <array>
#include <string>

struct _XDisplay;

class GlLabels {
 public:
  // Makes the glyphs in the context current now (of `display`); throws std::runtime_error when the
  // font cannot be loaded.
  explicit GlLabels(_XDisplay* display);
  ~GlLabels();
  GlLabels(const GlLabels&) = delete;
  GlLabels& operator=(const GlLabels&) = delete;

  // Sets a pixel projection of the width x height viewport with lighting and depth test off, so
  // that Draw can place text; the caller's state is saved and comes back with EndText.
  static void BeginText(int width, int height);
  static void EndText();
  // Draws text in `red, green, blue` with its baseline's left end at (x, y), y counted up from the
  // bottom of the viewport. Between BeginText and EndText.
  void Draw(const std::string& text, int x, int y, float red, float green, float blue) const;
  int Width(const std::string& text) const;
  int Ascent() const;

 private:
  GLuint lists_ = 0;
  std::array<int, 256> widths_{};
  int ascent_ = 0;
};
