// ReadWrl, ReadWrl_V and ReadWrl_M: the file lookup, the library's point and face lists and
// the display lists built from them. The scanning itself is in WrlScan.cpp.
#include "scenelib/WrlReader.h"

#include <GL/gl.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "scenelib/WrlScan.h"

namespace {

// Shared by the three readers and kept between calls, hence calls must not overlap.
std::vector<cModelVertex> ModelVertices;
std::vector<cModelNormal> ModelFaces;

// The file named exactly `name` (no wildcard matching), opened for reading; false when there
// is no such regular file or it cannot be read.
bool OpenMeshFile(const AnsiString& name, std::ifstream& file) {
  std::error_code error;
  if (name.empty() || !std::filesystem::is_regular_file(std::filesystem::path(name.c_str()), error))
    return false;
  file.open(name.c_str(), std::ios::binary);
  return file.is_open();
}

// Compiles the mesh of ModelVertices and ModelFaces into `list`, in `colour` when it is not null.
void CompileMeshList(GLuint list, const float* colour) {
  glNewList(list, GL_COMPILE);
  if (colour) glColor3f(colour[0], colour[1], colour[2]);
  ForEachMeshTriangle(
      ModelVertices, ModelFaces,
      [](const float* normal, const cModelVertex& p, const cModelVertex& q, const cModelVertex& r) {
        glBegin(GL_TRIANGLES);
        glNormal3fv(normal);
        glVertex3f(p.x, p.y, p.z);
        glVertex3f(q.x, q.y, q.z);
        glVertex3f(r.x, r.y, r.z);
        glEnd();
      });
  glEndList();
}

const float* FileColour(const WrlScanState& scan) { return scan.Colour ? scan.Colour->data() : nullptr; }

// Reads a one-mesh file into the lists and compiles its list; false when there is no such file.
bool ReadMesh(const AnsiString& fileName, unsigned& listId, int& lastPoint, int& lastFace, bool useFileColour,
              const float* colour) {
  std::ifstream file;
  if (!OpenMeshFile(fileName, file)) return false;
  WrlScanState scan;
  ScanWrl(file, WrlLayout::Mesh, ModelVertices, ModelFaces, scan);
  file.close();
  lastPoint = scan.LastPoint;
  if (scan.LastFace) lastFace = *scan.LastFace;
  listId = glGenLists(1);
  CompileMeshList(listId, useFileColour ? FileColour(scan) : colour);
  return true;
}

}  // namespace

bool ReadWrl(AnsiString FileName, unsigned& ListId, int& LastPoint, int& LastFace, bool UseFileColour,
             float* Colour) {
  return ReadMesh(FileName, ListId, LastPoint, LastFace, UseFileColour, Colour);
}

bool ReadWrl_V(AnsiString FileName, unsigned& ListId, double& MaxX, double& MaxY, double& MaxZ, double& MinX,
               double& MinY, double& MinZ, int& LastPoint, int& LastFace, bool UseFileColour) {
  if (!ReadMesh(FileName, ListId, LastPoint, LastFace, UseFileColour, nullptr)) return false;
  MaxX = MaxY = MaxZ = 0.0;
  MinX = MinY = MinZ = 999.0;
  for (const cModelVertex& v : ModelVertices) {
    if (v.x > MaxX) MaxX = v.x;
    if (v.x < MinX) MinX = v.x;
    if (v.y > MaxY) MaxY = v.y;
    if (v.y < MinY) MinY = v.y;
    if (v.z > MaxZ) MaxZ = v.z;
    if (v.z < MinZ) MinZ = v.z;
  }
  return true;
}

bool ReadWrl_M(AnsiString FileName, unsigned& ListId, int& LastPoint, int& LastFace, bool UseFileColour) {
  std::ifstream file;
  if (!OpenMeshFile(FileName, file)) return false;
  std::vector<GLuint> shapeLists;
  WrlScanState scan;
  ScanWrl(file, WrlLayout::Shapes, ModelVertices, ModelFaces, scan, [&](const WrlScanState& shape) {
    shapeLists.push_back(glGenLists(1));
    CompileMeshList(shapeLists.back(), UseFileColour ? FileColour(shape) : nullptr);
  });
  file.close();
  LastPoint = scan.LastPoint;
  if (scan.LastFace) LastFace = *scan.LastFace;
  ListId = glGenLists(1);
  glNewList(ListId, GL_COMPILE);
  for (GLuint shape : shapeLists) {
    glPushMatrix();
    glDisable(GL_CULL_FACE);
    glCallList(shape);
    glEnable(GL_CULL_FACE);
    glPopMatrix();
  }
  glEndList();
  return true;
}
