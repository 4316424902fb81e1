// The pair reader of the DXF readers: a file read in large blocks and handed out as group-code/value
// pairs (a code line, then a value line; lines ended by LF, CR LF, or CR alone as old programs
// wrote them), without a copy per pair, with the line numbers that error messages name.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/vcl/DataNumbers.h"

// A drawing file that cannot be read, or that is no drawing this reader takes. The message names
// the file, and the line where that applies.
class EDxfFileError : public std::runtime_error {
 public:
  // The file cannot be opened or read: the system's reason for `error`.
  EDxfFileError(const std::string& fileName, int error);
  // The file's content is wrong: `reason` says what (and where).
  EDxfFileError(const std::string& fileName, const std::string& reason);
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};

class TDxfPairReader {
 public:
  // Opens the file and reads its first block, so that a file that cannot be read (missing,
  // unreadable, a folder), an empty file and a binary DXF fail here, before a reader touches
  // anything.
  explicit TDxfPairReader(const std::string& fileName, size_t blockSize = size_t{256} << 10);
  ~TDxfPairReader();
  TDxfPairReader(const TDxfPairReader&) = delete;
  TDxfPairReader& operator=(const TDxfPairReader&) = delete;

  // No value that a reader acts on is anywhere near this long. A longer value line is cut to its
  // first kLongestValue characters and the rest of it is read over, so that a file of one endless
  // line takes memory of the block size, not of the file size.
  static constexpr size_t kLongestValue = size_t{1} << 16;

  // Reads the next pair; false at the end of the file (a code line without a value line after it
  // ends the file too). A code line that is no integer raises EDxfFileError; a read error too.
  bool Next() {
    if (end_ - pos_ >= 32 && NextInWindow()) return true;
    return NextBeyondWindow();
  }
  int Code() const { return code_; }
  // The value line without its line end and trailing blanks; valid until the next call of Next.
  std::string_view Value() const { return value_; }
  // The line number of the current value line (its code line is the one before).
  size_t ValueLine() const { return 2 * pairs_; }

  // The value as a real number or an integer (blanks around it allowed); a value that is none
  // raises EDxfFileError naming the line and the group.
  double Real() const {
    double value;
    return DecimalNumber(value_, value) ? value : RealBeyondShortCut();
  }
  int Integer() const;
  // The value as an integer, or `otherwise` when it is none: for a group whose bad value spoils
  // nothing but itself.
  int IntegerOr(int otherwise) const;
  // Raises EDxfFileError for the file: "line N: what".
  [[noreturn]] void Fail(size_t line, const std::string& what) const;

  const std::string& FileName() const { return fileName_; }
  // Size of the file in bytes; 0 when it is no regular file (a pipe).
  size_t FileSize() const { return fileSize_; }

 private:
  // Next for a pair whose two lines end within the 32 characters at pos_; false for any other
  // pair, which NextBeyondWindow then reads.
  bool NextInWindow();
  [[gnu::noinline]] bool NextBeyondWindow();
  [[gnu::noinline]] void ReadCode(std::string_view line);
  [[gnu::noinline]] double RealBeyondShortCut() const;
  // Index of the '\n' that ends the line beginning at `start`, reading on (and moving the line to
  // the front of the buffer, which `start` follows) as needed. A line that runs on beyond `limit`
  // characters gives start + limit; the last line of a file without a line end gives end_; npos
  // when the file has ended before the line.
  size_t LineEnd(size_t& start, size_t limit);
  void CutLongValue(size_t start);
  bool ReadMore();
  void KeepFrom(size_t& start);

  std::string fileName_;
  int fd_ = -1;
  size_t fileSize_ = 0;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_;
  size_t pos_ = 0;  // the next pair's first character
  size_t end_ = 0;  // end of the characters read into the buffer
  bool eof_ = false;
  char lineEnd_ = '\n';  // '\r' in a file whose lines end in a carriage return alone
  size_t pairs_ = 0;
  int code_ = 0;
  std::string_view value_;
  std::string cutValue_;  // a value cut to kLongestValue, kept while the rest is read over
};
