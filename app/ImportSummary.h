// The status bar's line after an import: what was read (entities, chains, extents and units) and what
// was left out; after a program whose tool-radius compensation warned, the warnings.
#pragma once

#include <string>
#include <vector>

#include "drawing/Dxf_class.h"

// "plate.dxf: 9 entities, 6 chains; X 0 to 120; Y 0 to 80; mm; skipped 2 TEXT": the file by its name
// alone, the chains as the program cuts them, the extents to the program's precision (0.0001) with the
// user's decimal separator, the units the header names and the kinds the read left out.
AnsiString ImportSummary(const AnsiString& file, const TDxf_Class& drawing);

// "Tool radius: chain 2 from X42 Y20: inside arc ... (2 more warnings)": what warned, the first
// warning, and how many follow it.
AnsiString ProgramWarningsSummary(const std::vector<std::string>& warnings,
                                  const AnsiString& topic = "Tool radius");
