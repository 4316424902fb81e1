// The heap of a program that reads drawings (the command, the window): kept whole while a drawing is
// read and chained, and laid on large pages when the drawing is big.
#pragma once

#include <string>

// Before `fileName` is read: every later allocation comes from one heap that is not handed back to
// the system on its own, so that each pass reuses what the pass before it freed. When the drawing is
// large, the heap grows by three times the file's size at once (its records, vertices and chaining
// index take up to about twice that) and the system is asked to back it with transparent huge pages:
// a drawing of a million entities takes some 200 MB, and faulting that in 4 KiB pages costs more
// than reading the file. Without huge pages (or on another allocator) this costs nothing. A file
// whose size cannot be read is taken as small.
void PrepareDrawingHeap(const std::string& fileName);

// Hands the heap's free memory back to the system: for a program that goes on after a drawing has
// replaced another, or has been read.
void ReleaseFreeHeap();
