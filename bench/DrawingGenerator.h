// Drawings for the import benchmark: DXF files of a chosen number of lines, arcs and bulged
// polylines that form chains, written shuffled and partly turned round.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes `entityCount` entities to `fileName` in the layout of the example drawings (header,
// ENTITIES section with subclass markers, OBJECTS). The same seed gives the same file. Throws
// std::runtime_error when the file cannot be written.
void WriteChainedDrawing(const std::string& fileName, size_t entityCount, uint32_t seed = 1);
