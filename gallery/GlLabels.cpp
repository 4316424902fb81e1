// Bitmap text through glXUseXFont: one display list per glyph of the font's first 256 characters.
#include "gallery/GlLabels.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <stdexcept>

GlLabels::GlLabels(_XDisplay* display) {
  XFontStruct* font = XLoadQueryFont(display, "fixed");
  if (!font) throw std::runtime_error("the X server has no \"fixed\" font for the labels");
  // The glyphs are copied into the lists; only the metrics are kept of the font.
  lists_ = glGenLists(256);
  glXUseXFont(font->fid, 0, 256, lists_);
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    widths_[c] = XTextWidth(font, &ch, 1);
  }
  ascent_ = font->ascent;
  XFreeFont(display, font);
}

GlLabels::~GlLabels() { glDeleteLists(lists_, 256); }

void GlLabels::BeginText(int width, int height) {
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT | GL_LIST_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void GlLabels::EndText() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}

void GlLabels::Draw(const std::string& text, int x, int y, float red, float green, float blue) const {
  // The raster colour is taken when the position is set.
  glColor3f(red, green, blue);
  glRasterPos2i(x, y);
  // Mesa's lists for blank glyphs do not advance the raster position, so blanks move it here.
  for (const unsigned char c : text) {
    if (c == ' ')
      glBitmap(0, 0, 0, 0, static_cast<GLfloat>(widths_[c]), 0, nullptr);
    else
      glCallList(lists_ + c);
  }
}

int GlLabels::Width(const std::string& text) const {
  int width = 0;
  for (const unsigned char c : text) width += widths_[c];
  return width;
}

int GlLabels::Ascent() const { return ascent_; }
