// The pair reader: block reads with POSIX read(2); the common pair, whose two lines end within 32
// characters, is found with two 16-character searches for line ends. A line that runs over the end
// of a block is moved to the front of the buffer (which grows for lines longer than it, up to the
// longest value kept) and completed.
#include "drawing/DxfPairReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/vcl/DataNumbers.h"

namespace {

// Characters of room after the buffer's end, so that a search may load whole 16-character groups.
constexpr size_t kSpare = 16;
// A code line longer than this is no group code, whatever follows.
constexpr size_t kLongestCodeLine = 256;

std::unique_ptr<char[]> NewBuffer(size_t capacity) {
  // Not zeroed: only the characters read are ever looked at.
  return std::make_unique_for_overwrite<char[]>(capacity + kSpare);
}

// Bit i set when data[i] is `lineEnd`, for the 16 characters at data.
unsigned LineEndBits(const char* data, char lineEnd) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(lineEnd))));
#else
  unsigned bits = 0;
  for (unsigned i = 0; i < 16; ++i) bits |= static_cast<unsigned>(data[i] == lineEnd) << i;
  return bits;
#endif
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  text = TrimEnd(text);
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// A piece of the file quoted for a message: printable characters as they are, others as \xNN,
// long texts cut.
std::string Quoted(std::string_view text) {
  constexpr size_t kShown = 40;
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    }
  }
  if (text.size() > kShown) out += "...";
  return out + "\"";
}

// The integer that the whole text (blanks around it allowed) writes, with an optional sign.
bool WholeInteger(std::string_view text, int& out) {
  text = Trim(text);
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text[0] == '-') return false;
  }
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

EDxfFileError::EDxfFileError(const std::string& fileName, int error)
    : EDxfFileError(fileName, std::generic_category().message(error)) {}

EDxfFileError::EDxfFileError(const std::string& fileName, const std::string& reason)
    : std::runtime_error("cannot read \"" + fileName + "\": " + reason), fileName_(fileName) {}

TDxfPairReader::TDxfPairReader(const std::string& fileName, size_t blockSize)
    : fileName_(fileName), capacity_(std::max<size_t>(blockSize, 32)) {
  fd_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw EDxfFileError(fileName, errno);
  try {
    struct stat status;
    if (::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode))
      fileSize_ = static_cast<size_t>(status.st_size);
    // A file smaller than a block takes a buffer of its size (and one more character, so that
    // the first read sees its end); the buffer still grows should the file grow meanwhile.
    if (fileSize_ > 0 && fileSize_ < capacity_) capacity_ = std::max<size_t>(fileSize_ + 1, 32);
    buffer_ = NewBuffer(capacity_);
    ReadMore();
    if (end_ == 0) throw EDxfFileError(fileName, "the file is empty");
    constexpr std::string_view kBinary = "AutoCAD Binary DXF";
    if (std::string_view(buffer_.get(), end_).starts_with(kBinary))
      throw EDxfFileError(fileName, "a binary DXF drawing, which is not read: save it as ASCII DXF");
    // A UTF-8 byte order mark, as some editors and libraries put before the text, is no part of it.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(buffer_.get(), end_).starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
    // Line ends of a carriage return alone, as old programs wrote them: the first one tells.
    const std::string_view start(buffer_.get() + pos_, end_ - pos_);
    const size_t cr = start.find('\r');
    if (cr < start.find('\n') && (cr + 1 == start.size() || start[cr + 1] != '\n')) lineEnd_ = '\r';
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

TDxfPairReader::~TDxfPairReader() { ::close(fd_); }

void TDxfPairReader::Fail(size_t line, const std::string& what) const {
  throw EDxfFileError(fileName_, "line " + std::to_string(line) + ": " + what);
}

bool TDxfPairReader::ReadMore() {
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

// Moves the characters from `start` on to the front of the buffer, or doubles the buffer when they
// fill it, so that there is room to read more.
void TDxfPairReader::KeepFrom(size_t& start) {
  const size_t length = end_ - start;
  if (start > 0) {
    std::memmove(buffer_.get(), buffer_.get() + start, length);
  } else if (length == capacity_) {
    auto wider = NewBuffer(capacity_ * 2);
    std::memcpy(wider.get(), buffer_.get(), length);
    buffer_ = std::move(wider);
    capacity_ *= 2;
  }
  start = 0;
  end_ = length;
}

size_t TDxfPairReader::LineEnd(size_t& start, size_t limit) {
  size_t searched = 0;
  for (;;) {
    const char* from = buffer_.get() + start + searched;
    if (const void* found = std::memchr(from, lineEnd_, end_ - start - searched))
      return std::min(static_cast<size_t>(static_cast<const char*>(found) - buffer_.get()), start + limit);
    if (end_ - start >= limit) return start + limit;
    if (eof_) return end_ > start ? end_ : std::string_view::npos;
    searched = end_ - start;
    KeepFrom(start);
    ReadMore();
  }
}

// The value at `start` runs on beyond kLongestValue characters: its first kLongestValue are kept
// aside and the rest of the line is read over.
void TDxfPairReader::CutLongValue(size_t start) {
  cutValue_.assign(buffer_.get() + start, kLongestValue);
  value_ = TrimEnd(cutValue_);
  size_t from = start + kLongestValue;
  for (;;) {
    if (const void* found = std::memchr(buffer_.get() + from, lineEnd_, end_ - from)) {
      pos_ = static_cast<size_t>(static_cast<const char*>(found) - buffer_.get()) + 1;
      return;
    }
    pos_ = end_ = from = 0;
    if (eof_ || !ReadMore()) return;
  }
}

void TDxfPairReader::ReadCode(std::string_view line) {
  if (line.size() < kLongestCodeLine && WholeInteger(line, code_)) return;
  if (pairs_ == 0) Fail(1, Quoted(TrimEnd(line)) + " is no group code: not an ASCII DXF drawing");
  Fail(2 * pairs_ + 1, "a group code was expected, not " + Quoted(TrimEnd(line)));
}

bool TDxfPairReader::NextInWindow() {
  const char* const p = buffer_.get() + pos_;
  unsigned ends = LineEndBits(p, lineEnd_) | LineEndBits(p + 16, lineEnd_) << 16;
  if ((ends & (ends - 1)) == 0) return false;  // fewer than two line ends
  const auto codeLength = static_cast<size_t>(std::countr_zero(ends));
  ends &= ends - 1;
  const auto valueEnd = static_cast<size_t>(std::countr_zero(ends));

  // Group codes of 1 to 3 digits, the most common lines of a drawing, without a loop: from the
  // first, middle and last characters (for 2 characters the middle one is the last).
  static constexpr unsigned kFirstScale[] = {0, 0, 10, 100}, kMiddleScale[] = {0, 0, 0, 10};
  const size_t n = codeLength - (codeLength > 0 && p[codeLength - 1] == '\r');
  const unsigned first = static_cast<unsigned char>(p[0]) - unsigned{'0'};
  const unsigned middle = static_cast<unsigned char>(p[n / 2]) - unsigned{'0'};
  const unsigned last = static_cast<unsigned char>(p[n - (n > 0)]) - unsigned{'0'};
  if (n - 1 < 3 && first <= 9 && middle <= 9 && last <= 9)
    code_ = static_cast<int>(first * kFirstScale[n] + middle * kMiddleScale[n] + last);
  else
    ReadCode(std::string_view(p, codeLength));

  size_t length = valueEnd - codeLength - 1;
  const char* const value = p + codeLength + 1;
  while (length > 0 && IsBlank(value[length - 1])) --length;
  value_ = std::string_view(value, length);
  pos_ += valueEnd + 1;
  ++pairs_;
  return true;
}

bool TDxfPairReader::NextBeyondWindow() {
  size_t start = pos_;
  const size_t codeEnd = LineEnd(start, kLongestCodeLine);
  if (codeEnd == std::string_view::npos) return false;
  // A line this long is no group code, whatever it holds.
  ReadCode(std::string_view(buffer_.get() + start, std::min(codeEnd - start, kLongestCodeLine)));
  if (codeEnd == end_) return false;  // the file ends after the code line

  size_t valueStart = codeEnd + 1;
  const size_t valueEnd = LineEnd(valueStart, kLongestValue);
  if (valueEnd == std::string_view::npos) return false;
  ++pairs_;
  if (valueEnd == valueStart + kLongestValue && (valueEnd == end_ || buffer_[valueEnd] != lineEnd_)) {
    CutLongValue(valueStart);
    return true;
  }
  value_ = TrimEnd(std::string_view(buffer_.get() + valueStart, valueEnd - valueStart));
  pos_ = std::min(valueEnd + 1, end_);
  return true;
}

double TDxfPairReader::RealBeyondShortCut() const {
  double value;
  if (DecimalNumber(Trim(value_), value)) return value;
  Fail(ValueLine(),
       "the value " + Quoted(value_) + " of group " + std::to_string(code_) + " is not a number");
}

int TDxfPairReader::Integer() const {
  int value;
  if (WholeInteger(value_, value)) return value;
  Fail(ValueLine(),
       "the value " + Quoted(value_) + " of group " + std::to_string(code_) + " is not an integer");
}

int TDxfPairReader::IntegerOr(int otherwise) const {
  int value;
  return WholeInteger(value_, value) ? value : otherwise;
}
