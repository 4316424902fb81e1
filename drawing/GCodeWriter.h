// The G-code writer: the program of a chained entity list for a cutter in the drawing plane,
// with approach moves at Z30, cuts at Z0 and feed 1000.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "drawing/Dxf_class.h"

// Replaces `gcode` with the program of `entities`, taken in their order and direction.
void WriteGCode(const std::vector<TCadData>& entities, std::vector<AnsiString>& gcode);

// Hands the same program to `chunk` as text, each line ended by '\n', in pieces of whole lines of
// about 64 KiB, without keeping it: a long program goes straight to its file.
void WriteGCodeText(const std::vector<TCadData>& entities,
                    const std::function<void(std::string_view)>& chunk);
