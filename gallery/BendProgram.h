// A bend program read from a text file (examples/tubes/FORMAT.md) into the text tables that
// Lumora's tube builders take, as a client program holds them.
#pragma once

#include <memory>
#include <string>

#include "platform/vcl/AnsiString.h"
#include "scenelib/Lumora.h"

struct BendProgram {
  int count = 0;  // bend rows 1..count
  int currentRow = 1;
  int rotationMode = 1;
  int rotationMirror = 1;
  // Every cell the file does not give holds "0".
  AnsiString tubeData[tube_cell::Cells];
  std::unique_ptr<AnsiString[][11]> radiusA, radiusB, bends;
  std::unique_ptr<AnsiString[][11][11]> details;
};

// Throws std::runtime_error naming the file (and the line) when it cannot be read or does not
// make a program whose tables hold every row the builders will read.
BendProgram ReadBendProgram(const std::string& path);
