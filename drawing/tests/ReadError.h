// Test helper: what the reader says about a drawing it cannot read.
#pragma once

#include <string>

#include "drawing/DxfReader.h"
#include "drawing/tests/DxfText.h"

namespace dxftext {

// The reason the reader gives for the drawing `text` (its message less "cannot read "FILE": ");
// "(read)" when it reads the drawing.
inline std::string ReadError(const std::string& text) {
  TempFolder folder;
  const std::string path = folder.Write("drawing.dxf", text);
  try {
    ReadDxfFile(path);
  } catch (const EDxfFileError& e) {
    const std::string prefix = "cannot read \"" + path + "\": ";
    const std::string message = e.what();
    return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
  }
  return "(read)";
}

}  // namespace dxftext
