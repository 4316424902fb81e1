// The heap of a command that reads one drawing, builds its records, index and program, and
// ends: kept whole, and laid on large pages when the drawing is big.
#pragma once

#include <cstddef>

// Every later allocation comes from one heap that is never handed back to the system, so that
// each pass reuses what the pass before it freed. When `expectedBytes` is large, the heap grows
// by that much at once and the system is asked to back it with transparent huge pages: a
// drawing of a million entities takes some 200 MB, and faulting that in 4 KiB pages costs more
// than reading the file. Without huge pages (or on another allocator) this costs nothing.
void PrepareCommandHeap(size_t expectedBytes);
