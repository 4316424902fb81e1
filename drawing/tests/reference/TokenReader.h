// The DXF entity reader as it was before it read group-code/value pairs: a token scanner whose
// entity loops take every token inside an entity as a group code. Kept as the reference of the
// differential test, which shows that the pair reader reads the drawings it read right exactly as
// it did, and where the two part.
#pragma once

#include <string_view>
#include <vector>

#include "drawing/DxfReader.h"
#include "drawing/tests/reference/TokenScanner.h"

// Appends the entities of the first ENTITIES section to `entities`, in file order. When `extents`
// is given, every coordinate read widens it.
void ReadDxfEntitiesByTokens(TDxfScanner& scanner, std::vector<TCadData>& entities,
                             const TDxfReaderProfile& profile, TDrawingExtents* extents);

// The integer formed by a token's leading decimal digits with an optional sign; 0 when the token
// does not begin with digits; saturated to the 32-bit range: the token scanner's group code.
int LeadingInteger(std::string_view token);
