// The token scanner: block reads with POSIX read(2); a token that runs over the end of a block
// is moved to the front of the buffer (which grows for tokens longer than it, up to the longest
// token kept) and completed.
#include "drawing/DxfScanner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

// Blanks, tabs and line ends; a carriage return counts as a line end, so CRLF files read
// exactly like LF files.
constexpr std::array<bool, 256> SeparatorTable() {
  std::array<bool, 256> table{};
  table[' '] = table['\t'] = table['\n'] = table['\r'] = true;
  return table;
}
constexpr std::array<bool, 256> kSeparator = SeparatorTable();

bool IsSeparator(char c) { return kSeparator[static_cast<unsigned char>(c)]; }

// Index of the first character at or after `at` for which IsSeparator is `separator`, or `end`;
// a function of locals, so that the loop runs in registers.
size_t Find(const char* data, size_t at, size_t end, bool separator) {
  while (at < end && IsSeparator(data[at]) != separator) ++at;
  return at;
}

}  // namespace

EDxfFileError::EDxfFileError(const std::string& fileName, int error)
    : std::runtime_error("cannot read \"" + fileName + "\": " + std::generic_category().message(error)),
      fileName_(fileName) {}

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
    // Not zeroed: only the characters read are ever looked at.
    buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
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
    auto wider = std::make_unique_for_overwrite<char[]>(capacity_ * 2);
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
    auto wider = std::make_unique_for_overwrite<char[]>(2 * kLongestToken);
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
