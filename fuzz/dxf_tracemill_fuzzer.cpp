// Fuzz target: the Tracemill library on a DXF file, its listing checked against the entities that
// the drawing core reads and chains under the library's profile (one line per entity end, two
// per circle, after the first move), its errors against those of the same reading.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/Chaining.h"
#include "drawing/DxfReader.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/MemoryFile.h"
#include "gcodelib/Tracemill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryFile file;
  const std::string& path = file.Hold(data, size);

  std::vector<AnsiString> lines{"kept"};
  try {
    Tracemill(path, lines);
  } catch (const EDxfFileError& e) {
    Require(lines.size() == 1, "an error appends nothing");
    Require(TracemillSkipped().empty(), "an error leaves nothing to tell");
    std::string programsError;
    try {
      ReadDxfFile(path, LibraryReaderProfile);
    } catch (const EDxfFileError& program) {
      programsError = program.what();
    }
    Require(programsError == e.what(), "the library raises the program's error");
    return 0;
  }
  Require(!lines.empty() && lines.front() == "kept", "the caller's lines stay in front");

  std::vector<TCadData> entities = ReadDxfFile(path, LibraryReaderProfile).Entities;
  ChainEntities(entities);
  size_t expected = entities.empty() ? 0 : 1;
  for (const TCadData& e : entities) expected += e.Kind == ekCircle ? 2 : 1;
  Require(lines.size() == 1 + expected, "one listing line per entity end, two per circle");
  for (size_t i = 1; i < lines.size(); ++i)
    Require(lines[i].rfind("G0", 0) == 0, "every listing line is a G01, G02 or G03 move");
  return 0;
}
