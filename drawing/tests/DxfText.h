// Test helpers: DXF text of single entities with their subclass markers, whole drawings around
// them, and temporary files holding such text.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace dxftext {

// A number as a DXF file holds it, whatever the locale.
inline std::string Num(double v) {
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, result.ptr);
}

inline std::string Group(int code, const std::string& value) {
  return std::to_string(code) + "\n" + value + "\n";
}
inline std::string Group(int code, double value) { return Group(code, Num(value)); }

inline std::string Head(const char* type, const char* marker) {
  return Group(0, type) + Group(5, "A1") + Group(100, "AcDbEntity") + Group(8, "0") + Group(100, marker);
}

inline std::string Line(double x1, double y1, double x2, double y2) {
  return Head("LINE", "AcDbLine") + Group(10, x1) + Group(20, y1) + Group(30, 0.0) + Group(11, x2) +
         Group(21, y2) + Group(31, 0.0);
}

inline std::string Circle(double cx, double cy, double r) {
  return Head("CIRCLE", "AcDbCircle") + Group(10, cx) + Group(20, cy) + Group(30, 0.0) + Group(40, r);
}

inline std::string Arc(double cx, double cy, double r, double start, double end) {
  return Head("ARC", "AcDbCircle") + Group(10, cx) + Group(20, cy) + Group(30, 0.0) + Group(40, r) +
         Group(100, "AcDbArc") + Group(50, start) + Group(51, end);
}

struct Vertex {
  double x, y, bulge = 0;
};

inline std::string Polyline(std::initializer_list<Vertex> vertices, int flag = 0) {
  std::string s = Head("LWPOLYLINE", "AcDbPolyline") + Group(90, std::to_string(vertices.size())) +
                  Group(70, std::to_string(flag)) + Group(43, 0.0);
  for (const Vertex& v : vertices) {
    s += Group(10, v.x) + Group(20, v.y);
    if (v.bulge != 0) s += Group(42, v.bulge);
  }
  return s;
}

// Groups written compactly, code and value parted by '|': "0|LINE|10|1.5" is the four lines of
// two pairs.
inline std::string Pairs(const std::string& groups) {
  std::string text = groups;
  for (char& c : text)
    if (c == '|') c = '\n';
  return text + "\n";
}

// The text with CR LF line ends, as a drawing saved on Windows has them.
inline std::string CrLf(const std::string& text) {
  std::string copy;
  for (const char c : text) copy += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return copy;
}

// An ENTITIES section of the groups given as for Pairs, and nothing else.
inline std::string EntitiesOf(const std::string& groups) {
  return Pairs("0|SECTION|2|ENTITIES|" + groups + "|0|ENDSEC|0|EOF");
}

// A drawing: the entities in an ENTITIES section, followed by an OBJECTS section.
inline std::string Drawing(const std::string& entities) {
  return Group(0, "SECTION") + Group(2, "ENTITIES") + entities + Group(0, "ENDSEC") + Group(0, "SECTION") +
         Group(2, "OBJECTS") + Group(0, "DICTIONARY") + Group(5, "C") + Group(100, "AcDbDictionary") +
         Group(0, "ENDSEC") + Group(0, "EOF");
}

// The whole of a file as it stands (empty when it cannot be read).
inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh temporary folder, removed with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "draftlux-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary folder";
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes `text` as it stands (no line-end translation) to the file `name` in the folder.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

// The repository root: from the test's environment under CTest, else where it was built from.
inline std::filesystem::path SourceDir() {
  const char* dir = std::getenv("DRAFTLUX_SOURCE_DIR");
  return dir ? dir : DRAFTLUX_BUILT_FROM;
}

}  // namespace dxftext
