// Heap set-up for programs that read drawings, on glibc's malloc tunables and madvise(2).
#include "app/DrawingHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Below this a drawing's memory is a few huge pages at most; 4 KiB pages keep its footprint small.
constexpr size_t kLargePagesFrom = size_t{16} << 20;
// The most grown at once (mallopt takes an int); a larger drawing's rest is on small pages.
constexpr size_t kMostAtOnce = size_t{1} << 30;
constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
// glibc's default M_TOP_PAD.
constexpr int kDefaultTopPad = 128 << 10;

void PrepareHeap(size_t expectedBytes) {
  mallopt(M_TRIM_THRESHOLD, -1);
  // Large blocks too come from the heap, instead of mappings of their own that are faulted in
  // page by page and returned when freed.
  mallopt(M_MMAP_MAX, 0);
  if (expectedBytes < kLargePagesFrom) return;
  if (expectedBytes > kMostAtOnce) expectedBytes = kMostAtOnce;
  // The next growth of the heap takes `expectedBytes` more than asked for; a block larger than
  // what the heap has free makes it grow now.
  mallopt(M_TOP_PAD, static_cast<int>(expectedBytes));
  const uintptr_t before = reinterpret_cast<uintptr_t>(sbrk(0));
  // Volatile: a block freed unused may otherwise never be asked for.
  void* volatile probe = std::malloc(size_t{1} << 20);
  const uintptr_t after = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t first = (before + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t last = after & ~(kHugePage - 1);
  // Advice only: where the system has no huge pages the heap works as before.
  if (after > before && last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  std::free(probe);
  mallopt(M_TOP_PAD, kDefaultTopPad);
}

}  // namespace

void PrepareDrawingHeap(const std::string& fileName) {
  std::error_code error;
  const uintmax_t fileSize = std::filesystem::file_size(fileName, error);
  PrepareHeap(error ? 0 : static_cast<size_t>(3 * fileSize));
}

void ReleaseFreeHeap() { malloc_trim(0); }
