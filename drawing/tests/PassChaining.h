// The chaining pass algorithm written plainly, pass after pass: the reference that the indexed
// chaining of the drawing core must match record for record.
#pragma once

#include <vector>

#include "drawing/Dxf_class.h"

// `entities` in cutting order, each record turned round where the passes turn it, Used set.
std::vector<TCadData> PassChaining(std::vector<TCadData> entities);

// Whether two records hold the same bits in every field, vertices included (NaN equals NaN).
bool SameRecord(const TCadData& a, const TCadData& b);
