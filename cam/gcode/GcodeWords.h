// One line of a G-code program as its words: comments, spaces and case taken out, each letter with
// its number, the G and M codes in a list of their own. The line's errors name the word.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Why a program cannot be read, in one line: "FILE:LINE: WORD: what is wrong".
class EGcodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The words of a line. G codes are kept in tenths (G64 is 640, G91.1 is 911), M codes whole.
class TGcodeWords {
 public:
  // The letters that carry one number each: F H I J L P Q R S T X Y Z.
  static constexpr std::string_view kValueLetters = "fhijlpqrstxyz";

  // Reads `line` (without its line end); false for a line with no words (blank or comments only).
  // Throws EGcodeError for what is not a word of the subset read here; the message's place is the
  // caller's: Fail adds it.
  bool Read(std::string_view line);

  bool Has(char letter) const { return (present_ >> Index(letter)) & 1; }
  double Value(char letter) const { return values_[Index(letter)]; }
  // The number of `letter` when it is given, else `otherwise`.
  double ValueOr(char letter, double otherwise) const { return Has(letter) ? Value(letter) : otherwise; }
  bool HasAxis() const { return Has('x') || Has('y') || Has('z'); }

  // The first word of a letter that no code of the subset uses ("A5", "D1"); empty when there is none.
  const std::string& UnreadWord() const { return unread_; }

  size_t GCount() const { return gCount_; }
  int G(size_t i) const { return g_[i]; }
  size_t MCount() const { return mCount_; }
  int M(size_t i) const { return m_[i]; }

  // "G18" for a G code in tenths, "M60" for an M code.
  static std::string GText(int tenths);
  static std::string MText(int code);

 private:
  static int Index(char letter) { return letter - 'a'; }
  static std::string Upper(std::string_view word);
  [[noreturn]] void Refuse(std::string_view word, std::string_view why) const;

  std::string compact_;  // the line's characters without comments and blanks, in lower case
  std::string unread_;
  uint32_t present_ = 0;
  std::array<double, 26> values_{};
  std::array<int, 8> g_{}, m_{};
  size_t gCount_ = 0, mCount_ = 0;
};
