// The token scanner of the reference reader: separators (CR included), tokens across block ends and
// longer than a block, overlong tokens cut, handing a token back, files that cannot be read, and
// the group code of a token.
#include "drawing/tests/reference/TokenScanner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "drawing/tests/DxfText.h"
#include "drawing/tests/reference/TokenReader.h"

namespace {

using dxftext::TempFolder;

std::vector<std::string> Tokens(const std::string& path, size_t blockSize = size_t{1} << 20) {
  TDxfScanner scanner(path, blockSize);
  std::vector<std::string> tokens;
  std::string_view token;
  while (scanner.Next(token)) tokens.emplace_back(token);
  return tokens;
}

TEST(DxfScanner, SplitsAtBlanksTabsAndLineEndsOfEveryKind) {
  using List = std::vector<std::string>;
  const struct {
    const char* text;
    List tokens;
  } cases[] = {
      {"", {}},
      {" \t\r\n\r\n  ", {}},
      {"0\nLINE\n", {"0", "LINE"}},
      {"0\r\nLINE\r\n 10\r\n1.5", {"0", "LINE", "10", "1.5"}},
      {"a\rb\r\rc", {"a", "b", "c"}},
      {"  8\nmy layer name\n", {"8", "my", "layer", "name"}},
      {"x\ty\t\tz", {"x", "y", "z"}},
  };
  TempFolder folder;
  for (const auto& c : cases) EXPECT_EQ(Tokens(folder.Write("t.dxf", c.text)), c.tokens) << c.text;
}

TEST(DxfScanner, ReadsTokensWholeAcrossBlocksWhateverTheirLength) {
  std::vector<std::string> expected;
  std::string text;
  for (int i = 0; i < 300; ++i) {
    expected.push_back(std::string(static_cast<size_t>(i % 41 + 1), static_cast<char>('a' + i % 26)));
    if (i % 50 == 7) expected.back() = std::string(1000 + static_cast<size_t>(i), 'L');
    text += expected.back() + (i % 3 ? "\r\n" : " ");
  }
  TempFolder folder;
  const std::string path = folder.Write("long.dxf", text);
  for (const size_t block : {16, 17, 64, 1000, 1 << 20}) EXPECT_EQ(Tokens(path, block), expected) << block;
}

// The search looks at 16 characters at a time: tokens and separator runs of every length from 1
// to 40 put token starts and ends at every offset of those groups, of the blocks and of the
// file's end, with every kind of separator around them.
TEST(DxfScanner, FindsTokensAtEveryOffsetOfTheSearchGroups) {
  const char separators[] = {' ', '\t', '\n', '\r'};
  std::vector<std::string> expected;
  std::string text;
  for (size_t length = 1; length <= 40; ++length) {
    for (size_t gap = 1; gap <= 40; gap += 3) {
      expected.push_back(std::string(length, static_cast<char>('!' + (length + gap) % 90)));
      for (size_t i = 0; i < gap; ++i) text += separators[(length + i) % 4];
      text += expected.back();
    }
  }
  TempFolder folder;
  for (const size_t cut : {size_t{0}, size_t{1}, size_t{7}}) {
    // Files that end right after a token, at different offsets of the last group.
    const std::string whole = text.substr(0, text.size() - cut);
    std::vector<std::string> tokens = expected;
    tokens.back().resize(tokens.back().size() - cut);
    const std::string path = folder.Write("offsets.dxf", whole);
    for (const size_t block : {16, 17, 31, 32, 33, 1000, 1 << 20})
      EXPECT_EQ(Tokens(path, block), tokens) << "cut " << cut << ", block " << block;
  }
}

// A hostile file of endless tokens: each is cut to its first kLongestToken characters and the
// rest is read over, whatever the block size, so that memory follows the block, not the token.
TEST(DxfScanner, TokensBeyondTheLongestAreCutAndReadOver) {
  const size_t longest = TDxfScanner::kLongestToken;
  const std::string huge(3 * longest + 5, 'x'), exact(longest, 'y');
  const std::string oneMore = std::string(longest, 'z') + "!";
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"an overlong token between others", "a " + huge + "\r\nb", {"a", huge.substr(0, longest), "b"}},
      {"the longest token whole, one more character cut",
       exact + " " + oneMore + "\n10",
       {exact, oneMore.substr(0, longest), "10"}},
      {"the file ends inside an overlong token", "ENTITIES\n" + huge, {"ENTITIES", huge.substr(0, longest)}},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    const std::string path = folder.Write("long.dxf", c.text);
    for (const size_t block : {size_t{16}, size_t{1000}, longest - 1, longest, longest + 1, size_t{1} << 20})
      EXPECT_EQ(Tokens(path, block), c.tokens) << c.name << ", block " << block;
  }
}

TEST(DxfScanner, UnreadHandsTheSameTokenBack) {
  TempFolder folder;
  TDxfScanner scanner(folder.Write("t.dxf", "first second third"), 16);
  std::string_view token;
  ASSERT_TRUE(scanner.Next(token));
  ASSERT_TRUE(scanner.Next(token));
  scanner.Unread();
  ASSERT_TRUE(scanner.Next(token));
  EXPECT_EQ(token, "second");
  ASSERT_TRUE(scanner.Next(token));
  EXPECT_EQ(token, "third");
  EXPECT_FALSE(scanner.Next(token));
}

TEST(DxfScanner, FileThatCannotBeReadFailsAtOpeningWithNameAndReason) {
  TempFolder folder;
  const struct {
    std::string path;
    int error;
  } cases[] = {
      {(folder.Path() / "missing.dxf").string(), ENOENT},
      {folder.Path().string(), EISDIR},
  };
  for (const auto& c : cases) {
    try {
      TDxfScanner scanner(c.path);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const EDxfFileError& e) {
      EXPECT_EQ(e.FileName(), c.path);
      EXPECT_EQ(std::string(e.what()), "cannot read \"" + c.path + "\": " + std::strerror(c.error));
    }
  }
}

TEST(TokenReader, LeadingIntegerOfGroupCodes) {
  const struct {
    const char* token;
    int code;
  } cases[] = {
      {"10", 10},
      {"10.5", 10},
      {"AcDbLine", 0},
      {"-5", -5},
      {"+7x", 7},
      {"", 0},
      {"-", 0},
      {"0330", 330},
      {"99999999999999999999", std::numeric_limits<int>::max()},
      {"0", 0},
      {"7", 7},
      {"99", 99},
      {"100", 100},
      {"999", 999},
      {"1000", 1000},
      {"x", 0},
      {"1x", 1},
      {"x1", 0},
      {"1x2", 1},
      {"12x", 12},
      {"+1", 1},
      {"-12", -12},
      {"1 2", 1},
      {"1/", 1},
      {":12", 0},
      {"-99999999999999999999", std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingInteger(c.token), c.code) << c.token;
}

// The first nine digits are read without saturating: runs ending at, before and after the ninth
// digit, leading zeros beyond it, and the edges of the 32-bit range.
TEST(TokenReader, LeadingIntegerAroundTheNinthDigit) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const struct {
    const char* token;
    int value;
  } cases[] = {
      {"12345678", 12345678},     {"123456789", 123456789},      {"123456789x", 123456789},
      {"1234567890", 1234567890}, {"-1234567890x", -1234567890}, {"00000000000042", 42},
      {"+000000000-1", 0},        {"2147483647", kMax},          {"2147483648", kMax},
      {"-2147483648", kMin},      {"-2147483649", kMin},         {"99999999999", kMax},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingInteger(c.token), c.value) << c.token;
}

}  // namespace
