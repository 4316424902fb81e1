// The token scanner: block reads with POSIX read(2) and a 16-character separator search; a token
// that runs over the end of a block is moved to the front of the buffer (which grows for tokens
// longer than it, up to the longest token kept) and completed.
#include "drawing/tests/reference/TokenScanner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

namespace {

// Characters of room after the buffer's end, so that the separator search always loads whole
// 16-character groups; what it sees there is masked out.
constexpr size_t kSpare = 16;

std::unique_ptr<char[]> NewBuffer(size_t capacity) {
  // Not zeroed: only the characters read are ever looked at.
  return std::make_unique_for_overwrite<char[]>(capacity + kSpare);
}

// Bit i set when data[i] is a blank, tab or line end, for the 16 characters at data; a carriage
// return counts as a line end, so CRLF files read exactly like LF files.
unsigned SeparatorBits(const char* data) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
  const __m128i blankOrTab =
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')));
  const __m128i lineEnd =
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(blankOrTab, lineEnd)));
#else
  unsigned bits = 0;
  for (unsigned i = 0; i < 16; ++i) {
    const char c = data[i];
    bits |= static_cast<unsigned>(c == ' ' || c == '\t' || c == '\n' || c == '\r') << i;
  }
  return bits;
#endif
}

// Index of the first character at or after `at` that is a separator (`separator`) or is none,
// or `end`. Reads up to 15 characters past `end`.
size_t Find(const char* data, size_t at, size_t end, bool separator) {
  const unsigned flip = separator ? 0 : 0xFFFF;
  for (; at < end; at += 16) {
    unsigned hits = SeparatorBits(data + at) ^ flip;
    // Characters past the end are not the file's.
    if (end - at < 16) hits &= (1u << (end - at)) - 1;
    if (hits != 0) return at + static_cast<size_t>(std::countr_zero(hits));
  }
  return end;
}

}  // namespace

TDxfScanner::TDxfScanner(const std::string& fileName, size_t blockSize)
    : fileName_(fileName), capacity_(blockSize < 16 ? 16 : blockSize) {
  fd_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw EDxfFileError(fileName, errno);
  try {
    struct stat status;
    if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode))
      fileSize_ = static_cast<size_t>(status.st_size);
    // A file smaller than a block takes a buffer of its size (and one more character, so that
    // the first read sees its end); the buffer still grows should the file grow meanwhile.
    if (fileSize_ > 0 && fileSize_ < capacity_) capacity_ = std::max<size_t>(fileSize_ + 1, 16);
    buffer_ = NewBuffer(capacity_);
    ReadMore();
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

TDxfScanner::~TDxfScanner() { ::close(fd_); }

bool TDxfScanner::ReadMore() {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.get() + end_, capacity_ - end_);
    if (got > 0) {
      end_ += static_cast<size_t>(got);
      return true;
    }
    if (got == 0) {
      eof_ = true;
      return false;
    }
    if (errno != EINTR) throw EDxfFileError(fileName_, errno);
  }
}

void TDxfScanner::KeepTokenFrom(size_t start) {
  const size_t length = end_ - start;
  if (start > 0) {
    std::memmove(buffer_.get(), buffer_.get() + start, length);
  } else if (length == capacity_) {
    auto wider = NewBuffer(capacity_ * 2);
    std::memcpy(wider.get(), buffer_.get(), length);
    buffer_ = std::move(wider);
    capacity_ *= 2;
  }
  pos_ = end_ = length;
}

// The token at `start` runs on past the characters read and is kLongestToken long already: its
// first kLongestToken characters move to the front of the buffer, and the rest of it is read
// over, up to the separator after it or the end of the file.
void TDxfScanner::ReadOverRestOfToken(size_t start) {
  if (capacity_ <= kLongestToken) {
    auto wider = NewBuffer(2 * kLongestToken);
    std::memcpy(wider.get(), buffer_.get() + start, kLongestToken);
    buffer_ = std::move(wider);
    capacity_ = 2 * kLongestToken;
  } else if (start > 0) {
    std::memmove(buffer_.get(), buffer_.get() + start, kLongestToken);
  }
  pos_ = end_ = kLongestToken;
  while (ReadMore()) {
    const size_t separator = Find(buffer_.get(), kLongestToken, end_, true);
    if (separator < end_) {
      // What follows the token goes right after the part kept.
      std::memmove(buffer_.get() + kLongestToken, buffer_.get() + separator, end_ - separator);
      end_ = kLongestToken + (end_ - separator);
      return;
    }
    end_ = kLongestToken;
  }
}

bool TDxfScanner::Next(std::string_view& token) {
  // The common case: the separators before the token and its end lie within the next 16
  // characters, and one load finds both. Kept free of calls so that it needs no stack frame.
  if (end_ - pos_ >= 16 && !unread_) {
    const unsigned separators = SeparatorBits(buffer_.get() + pos_);
    const int lead = std::countr_zero(~separators);  // at most 16: ~separators has bit 16 set
    const unsigned after = separators >> lead;
    if (after != 0) {
      const size_t start = pos_ + static_cast<size_t>(lead);
      pos_ = start + static_cast<size_t>(std::countr_zero(after));
      last_ = token = std::string_view(buffer_.get() + start, pos_ - start);
      return true;
    }
  }
  return NextBeyondGroup(token);
}

bool TDxfScanner::NextBeyondGroup(std::string_view& token) {
  if (unread_) {
    unread_ = false;
    token = last_;
    return true;
  }
  for (;;) {
    pos_ = Find(buffer_.get(), pos_, end_, false);
    if (pos_ < end_) break;
    pos_ = end_ = 0;
    if (eof_ || !ReadMore()) return false;
  }
  size_t start = pos_;
  for (;;) {
    pos_ = Find(buffer_.get(), pos_, end_, true);
    if (pos_ < end_ || eof_) break;
    if (pos_ - start >= kLongestToken) {
      ReadOverRestOfToken(start);
      start = 0;
      break;
    }
    KeepTokenFrom(start);
    start = 0;
    if (!ReadMore()) break;
  }
  last_ = token = std::string_view(buffer_.get() + start, std::min(pos_ - start, kLongestToken));
  return true;
}
