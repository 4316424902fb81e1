// Scopes for the GL objects that the tube builders open: a display list under compilation, ended
// however the builder leaves, and a GLU quadric released when the call returns.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <new>

class ListCompilation {
 public:
  explicit ListCompilation(GLuint list) { glNewList(list, GL_COMPILE); }
  ~ListCompilation() { glEndList(); }
  ListCompilation(const ListCompilation&) = delete;
  ListCompilation& operator=(const ListCompilation&) = delete;
};

// A quadric with GLU's default settings.
class ScopedQuadric {
 public:
  ScopedQuadric() : quadric_(gluNewQuadric()) {
    if (!quadric_) throw std::bad_alloc();
  }
  ~ScopedQuadric() { gluDeleteQuadric(quadric_); }
  ScopedQuadric(const ScopedQuadric&) = delete;
  ScopedQuadric& operator=(const ScopedQuadric&) = delete;

  GLUquadric* get() const { return quadric_; }

 private:
  GLUquadric* quadric_;
};
