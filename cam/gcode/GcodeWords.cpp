// The words of one G-code line, read the way LinuxCNC reads them: blanks anywhere (also inside a
// number), either case, comments in parentheses or after ';', a block-delete '/' and a line number
// at the start.
#include "cam/gcode/GcodeWords.h"

#include <cmath>

#include "platform/vcl/DataNumbers.h"

namespace {

// Signs are left out because Read takes one only directly after the letter: "x1-2" gives the word
// x1, and then "-" is refused as not a word.
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

}  // namespace

std::string TGcodeWords::Upper(std::string_view word) {
  std::string upper(word);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

void TGcodeWords::Refuse(std::string_view word, std::string_view why) const {
  throw EGcodeError(Upper(word).append(": ").append(why));
}

// Works in two passes: the first fills compact_, the second cuts it into words. A throw can leave
// the object half filled, so its words count only after a normal return.
bool TGcodeWords::Read(std::string_view line) {
  compact_.clear();
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ';') break;
    if (c == '(') {
      // The first ')' closes the comment, so parentheses do not nest; a ';' inside is skipped with
      // the rest and does not end the line.
      const size_t end = line.find(')', i);
      if (end == std::string_view::npos) Refuse("(", "comment not closed on its line");
      i = end;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      continue;
    } else {
      compact_ += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  // values_ keeps numbers from earlier lines; only the bits in present_ tell which belong to this
  // one, so Has must be asked before Value.
  present_ = 0;
  gCount_ = mCount_ = 0;
  unread_.clear();

  // The views below point into compact_, which must stay unchanged until the loop ends.
  std::string_view text = compact_;
  // Only the slash is dropped; the rest of the line is read as usual.
  if (!text.empty() && text[0] == '/') text.remove_prefix(1);
  if (!text.empty() && text[0] == 'n') {
    size_t end = 1;
    while (end < text.size() && IsNumberChar(text[end])) ++end;
    if (end == 1) Refuse(text.substr(0, 2), "not a line number");
    text.remove_prefix(end);
  }
  if (text.empty()) return false;

  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    const char letter = text[i++];
    if (letter == '#') Refuse("#", "parameters are not read");
    if (letter == '[') Refuse("[", "expressions are not read");
    if (letter < 'a' || letter > 'z') Refuse(text.substr(start, 1), "not a word");
    size_t end = i;
    if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
    while (end < text.size() && IsNumberChar(text[end])) ++end;
    const std::string_view word = text.substr(start, end - start), number = word.substr(1);
    i = end;
    if (letter == 'o') Refuse(word, "O-words (subroutines, loops) are not read");
    if (letter == 'n') Refuse(word, "a line number must start its line");
    // Tested before the number is converted, so that "x#5", whose number is empty, gets this
    // message and not "not a number".
    if (end < text.size() && (text[end] == '#' || text[end] == '['))
      Refuse(text.substr(start, end + 1 - start), "parameters and expressions are not read");
    double value = 0;
    if (!DecimalNumber(number, value)) Refuse(word, "not a number");

    if (letter == 'g' || letter == 'm') {
      const double scaled = letter == 'g' ? value * 10 : value;
      // Rounding absorbs the binary error of a decimal such as 91.1, giving 911, while G5.15
      // scales to 51.5 and is refused.
      const double code = std::round(scaled);
      if (std::fabs(scaled - code) > 1e-6 || code < 0 || code > 10000) Refuse(word, "not a code");
      if (letter == 'g') {
        if (gCount_ == g_.size()) Refuse(word, "too many G words on one line");
        g_[gCount_++] = static_cast<int>(code);
      } else {
        if (mCount_ == m_.size()) Refuse(word, "too many M words on one line");
        m_[mCount_++] = static_cast<int>(code);
      }
      continue;
    }
    if (kValueLetters.find(letter) == std::string_view::npos) {
      // Told after the line's codes, which may say better why the line is not read (G41 before its D).
      if (unread_.empty()) unread_ = Upper(word);
      continue;
    }
    if (Has(letter)) Refuse(word, "given twice on one line");
    // kValueLetters holds only a to z, so the shift stays below 26.
    present_ |= uint32_t{1} << Index(letter);
    values_[Index(letter)] = value;
  }
  return true;
}

// Appended: GCC 12 at -O3 flags a text literal + a temporary std::string with a false -Werror=restrict.
std::string TGcodeWords::GText(int tenths) {
  std::string text = "G";
  text.append(std::to_string(tenths / 10));
  // 911 gives "G91.1"; 640 has no tenths and gives "G64".
  if (tenths % 10) text.append(".").append(std::to_string(tenths % 10));
  return text;
}

std::string TGcodeWords::MText(int code) { return std::string("M").append(std::to_string(code)); }
