// Fuzz target: the program's import of a DXF file, as TDxf_Class::ReadDxf does it (reading with
// the program's profile, blocks expanded, chaining, the G-code program), with the chaining checked
// against the plain pass algorithm and the streamed program against the kept one. A file that is
// no drawing must raise the reader's error, naming the file, and change nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/DxfReader.h"
#include "drawing/Dxf_class.h"
#include "drawing/EntityList.h"
#include "drawing/GCodeWriter.h"
#include "drawing/Polyline.h"
#include "drawing/tests/PassChaining.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/MemoryFile.h"

namespace {

// The plain pass algorithm takes quadratic time; beyond this many records it is left out.
constexpr size_t kPassChainingLimit = 400;

void CheckChainingMatchesThePasses(const std::string& path, const std::vector<TCadData>& chained) {
  const std::vector<TCadData> read = ReadDxfFile(path).Entities;
  Require(read.size() == chained.size(), "chaining keeps every record");
  if (read.size() > kPassChainingLimit) return;
  const std::vector<TCadData> expected = PassChaining(read);
  for (size_t i = 0; i < expected.size(); ++i)
    Require(SameRecord(expected[i], chained[i]),
            "the indexed chaining places the records of the pass algorithm");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryFile file;
  const std::string& path = file.Hold(data, size);

  TDxf_Class dxf;
  try {
    dxf.ReadDxf(path);
  } catch (const EDxfFileError& e) {
    Require(std::string_view(e.what()).starts_with("cannot read \"" + path + "\": "),
            "the error names the file");
    Require(dxf.Entities.empty() && dxf.GCode.empty() && dxf.Skipped.empty(), "an error changes nothing");
    return 0;
  }

  Require(!dxf.GCode.empty() && dxf.GCode.front() == "G90", "the program starts with G90");
  Require(dxf.MinX <= dxf.MaxX && dxf.MinY <= dxf.MaxY, "the extents are ordered");
  for (const TCadData& e : dxf.Entities) {
    Require(e.Kind >= ekLine && e.Kind <= ekArc, "every record has a kind");
    Require(e.Used, "every record is placed by the chaining");
    Require(OutlineVertexCount(e) <= e.Vertices.size(), "the outline lies within the vertices read");
    Require(!EntityListLine(e).empty(), "every record has its list line");
  }
  std::string kept, streamed;
  for (const AnsiString& line : dxf.GCode) kept.append(line).append(1, '\n');
  WriteGCodeText(dxf.Entities, [&](std::string_view text) {
    Require(!text.empty() && text.back() == '\n', "the program is streamed in whole lines");
    streamed += text;
  });
  Require(streamed == kept, "the streamed program is the kept one");

  CheckChainingMatchesThePasses(path, dxf.Entities);
  return 0;
}
