// The token scanner that the DXF readers used before they read group-code/value pairs, kept as the
// reference of the differential test: a file read in large blocks and handed out as runs of
// characters between blanks, tabs and line ends, without a copy per token.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "drawing/DxfPairReader.h"

class TDxfScanner {
 public:
  // Opens the file and reads its first block, so that a file that cannot be read (missing,
  // unreadable, a folder) fails here, before a reader touches anything.
  explicit TDxfScanner(const std::string& fileName, size_t blockSize = size_t{256} << 10);
  ~TDxfScanner();
  TDxfScanner(const TDxfScanner&) = delete;
  TDxfScanner& operator=(const TDxfScanner&) = delete;

  // No keyword or number is anywhere near this long. A longer token is cut to its first
  // kLongestToken characters and the rest of it is read over, so that a file of one endless
  // token takes memory of the block size, not of the file size.
  static constexpr size_t kLongestToken = size_t{1} << 16;

  // The next token, whole up to kLongestToken characters; it stays valid until the next call.
  // False at the end of the file. A read error raises EDxfFileError.
  bool Next(std::string_view& token);
  // Hands back the token last read: the next call of Next returns it again.
  void Unread() { unread_ = true; }
  // Size of the file in bytes; 0 when it is no regular file (a pipe).
  size_t FileSize() const { return fileSize_; }

 private:
  // Next for an unread token, a long run of separators or a token that does not end within the
  // 16 characters looked at first.
  [[gnu::noinline]] bool NextBeyondGroup(std::string_view& token);
  bool ReadMore();
  void KeepTokenFrom(size_t start);
  void ReadOverRestOfToken(size_t start);

  std::string fileName_;
  int fd_ = -1;
  size_t fileSize_ = 0;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_;
  size_t pos_ = 0;  // next character to look at
  size_t end_ = 0;  // end of the characters read into the buffer
  bool eof_ = false;
  bool unread_ = false;
  std::string_view last_;
};
