// The pair reader: code and value lines with either line end and blanks, pairs across block ends,
// overlong lines, the numbers of values, and files that are no drawing, each error naming its line.
#include "drawing/DxfPairReader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "DxfText.h"

namespace {

using namespace dxftext;
using Pair = std::pair<int, std::string>;
using PairList = std::vector<Pair>;

// Runs one reader from the first pair to the end of the file and copies each pair out. An
// EDxfFileError is not caught here but passes to the caller, which is how PairsError gets its
// message. The block size defaults to 1 MiB, so that small texts lie in one block unless a test
// asks for less.
PairList ReadPairs(const std::string& path, size_t blockSize = size_t{1} << 20) {
  TDxfPairReader reader(path, blockSize);
  PairList pairs;
  while (reader.Next()) {
    pairs.emplace_back(reader.Code(), std::string(reader.Value()));
    EXPECT_EQ(reader.ValueLine(), 2 * pairs.size());
  }
  return pairs;
}

// The message of the error that reading the whole file raises; empty when there is none.
std::string PairsError(const std::string& path, size_t blockSize = size_t{1} << 20) {
  try {
    ReadPairs(path, blockSize);
  } catch (const EDxfFileError& e) {
    EXPECT_EQ(e.FileName(), path);
    return e.what();
  }
  return "";
}

TEST(DxfPairReader, CodeLinesAndValueLines) {
  const struct {
    const char* name;
    std::string text;
    PairList pairs;
  } cases[] = {
      {"LF", "0\nLINE\n10\n1.5\n", {{0, "LINE"}, {10, "1.5"}}},
      {"CR LF", "0\r\nLINE\r\n10\r\n1.5\r\n", {{0, "LINE"}, {10, "1.5"}}},
      {"a UTF-8 byte order mark before the first code, as editors save it",
       "\xEF\xBB\xBF  0\r\nLINE\r\n10\r\n1.5\r\n", {{0, "LINE"}, {10, "1.5"}}},
      {"codes padded with blanks", "  0\nLINE\n 10 \r\n1.5\n", {{0, "LINE"}, {10, "1.5"}}},
      {"a value keeps its inner and leading blanks, not its trailing ones",
       "1\nCENTER LINE  \t\r\n1\n  x\n",
       {{1, "CENTER LINE"}, {1, "  x"}}},
      {"an empty value", "8\n\n0\nEOF\n", {{8, ""}, {0, "EOF"}}},
      {"a value that looks like a code is a value", "5\n10\n8\n31_CUT\n", {{5, "10"}, {8, "31_CUT"}}},
      {"signed and long codes", "-1\na\n+5\nb\n1071\nc\n", {{-1, "a"}, {5, "b"}, {1071, "c"}}},
      {"the last line without its line end", "0\nEOF", {{0, "EOF"}}},
      {"a code line without its value ends the file", "0\nLINE\n10\n", {{0, "LINE"}}},
      {"a code line at the very end", "0\nLINE\n10", {{0, "LINE"}}},
  };
  TempFolder folder;
  for (const auto& c : cases) EXPECT_EQ(ReadPairs(folder.Write("p.dxf", c.text)), c.pairs) << c.name;
}

// Pairs of every length of code and value line, with both line ends, read alike whatever the block
// size puts at the blocks' ends and whatever the 32-character search window holds.
TEST(DxfPairReader, PairsAcrossBlockEnds) {
  // The expected pairs and the file's text grow together in the loop, so neither can drift from
  // the other.
  PairList expected;
  std::string text;
  for (int i = 0; i < 400; ++i) {
    // 37 and 1100 share no factor, so the 400 codes all differ and have one to four digits: i = 3
    // gives 111, i = 30 gives 10.
    const int code = (i * 37) % 1100;
    // Lengths run from 0 to 82, past the search window and past the smaller blocks below; i = 83
    // gives an empty value.
    std::string value(static_cast<size_t>(i % 83), static_cast<char>('a' + i % 26));
    // The blank is followed by a letter because the reader drops trailing blanks and the
    // comparison would then fail. At i = 0 the value is " x", whose leading blank must stay.
    if (i % 7 == 0) value += " x";
    expected.emplace_back(code, value);
    const char* end = i % 3 ? "\r\n" : "\n";
    text += std::string(static_cast<size_t>(i % 4), ' ') + std::to_string(code) + end + value + end;
  }
  TempFolder folder;
  const std::string path = folder.Write("blocks.dxf", text);
  // The text is about 19,000 characters long: the largest block holds it whole, while the smallest
  // cuts it hundreds of times, at changing places within the lines.
  for (const size_t block : {32, 33, 47, 64, 1000, 1 << 20})
    EXPECT_EQ(ReadPairs(path, block), expected) << block;
}

// A hostile file of endless values: each is cut to its first kLongestValue characters and the rest
// is read over, so that memory follows the block, not the line.
TEST(DxfPairReader, OverlongValuesAreCutAndReadOver) {
  const size_t longest = TDxfPairReader::kLongestValue;
  // One value well over the limit and one exactly at it, which must come back whole.
  const std::string huge(3 * longest + 5, 'x'), exact(longest, 'y');
  TempFolder folder;
  const std::string path =
      folder.Write("long.dxf", "1\n" + huge + "\r\n1\n" + exact + "\n10\n2.5\n1\n" + huge + "\n");
  // The sizes next to the limit put a block's end close to the place where a value is cut.
  for (const size_t block : {size_t{32}, size_t{1000}, longest - 1, longest + 1, size_t{1} << 20}) {
    // The pair 10, 2.5 after the long lines shows that their rest is not taken for code lines.
    // ReadPairs also checks the line numbers, so an overlong line must count as one.
    EXPECT_EQ(ReadPairs(path, block),
              (PairList{{1, huge.substr(0, longest)}, {1, exact}, {10, "2.5"}, {1, huge.substr(0, longest)}}))
        << block;
  }
}

TEST(DxfPairReader, ValuesAsNumbers) {
  TempFolder folder;
  TDxfPairReader reader(folder.Write("n.dxf", "10\n 1.5 \n70\n     1\n40\n-2e3\n"));
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.Real(), 1.5);
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.Integer(), 1);
  // Asking for a number does not use up the pair: the same value is read as an integer and then as
  // a real.
  EXPECT_EQ(reader.Real(), 1);
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.Real(), -2000);

  const struct {
    std::string text, error;
  } refused[] = {
      {"10\n1,5\n", "line 2: the value \"1,5\" of group 10 is not a number"},
      {"0\nLINE\n20\n\n", "line 4: the value \"\" of group 20 is not a number"},
      {"40\nnan\n", "line 2: the value \"nan\" of group 40 is not a number"},
      {"70\n1.0\n", "line 2: the value \"1.0\" of group 70 is not an integer"},
      {"90\n99999999999\n", "line 2: the value \"99999999999\" of group 90 is not an integer"},
  };
  for (const auto& c : refused) {
    const std::string path = folder.Write("bad.dxf", c.text);
    TDxfPairReader bad(path);
    std::string message;
    while (bad.Next()) {
      try {
        bad.Code() == 70 || bad.Code() == 90 ? bad.Integer() : static_cast<int>(bad.Real());
      } catch (const EDxfFileError& e) {
        message = e.what();
      }
    }
    EXPECT_EQ(message, "cannot read \"" + path + "\": " + c.error) << c.text;
  }
}

TEST(DxfPairReader, FilesThatAreNoDrawing) {
  TempFolder folder;
  // The lengths given to std::string keep the zero bytes, at which a plain literal would end: 18
  // letters and blanks, CR, LF and two more bytes make 22. The literal before ELF is split because
  // E would otherwise be read as another digit of the \x7f escape.
  const struct {
    const char* name;
    std::string text, error;
  } cases[] = {
      {"empty", "", "the file is empty"},
      {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\x00\x01",
       "a binary DXF drawing, which is not read: save it as ASCII DXF"},
      {"a program",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0",
                   10),
       "line 1: \"\\x7FELF\\x02\\x01\\x01\\x00\\x00\\x00\" is no group code: not an ASCII DXF drawing"},
      {"blank lines", "\n\n\n", "line 1: \"\" is no group code: not an ASCII DXF drawing"},
      {"a word where a code belongs", "0\r\nSECTION\r\n2\r\nENTITIES\r\nLINE\r\n10\r\n",
       "line 5: a group code was expected, not \"LINE\""},
      {"a code line of endless digits", "0\nLINE\n" + std::string(100000, '1') + "\n1\n",
       "line 3: a group code was expected, not \"1111111111111111111111111111111111111111...\""},
  };
  for (const auto& c : cases) {
    const std::string path = folder.Write("bad.dxf", c.text);
    // The message must not depend on the block: the line of 100,000 digits never fits in 32
    // characters but lies whole in the large block.
    for (const size_t block : {size_t{32}, size_t{1} << 20})
      EXPECT_EQ(PairsError(path, block), "cannot read \"" + path + "\": " + c.error)
          << c.name << ", block " << block;
  }
}

TEST(DxfPairReader, FileThatCannotBeReadFailsAtOpeningWithNameAndReason) {
  TempFolder folder;
  const struct {
    std::string path;
    int error;
  } cases[] = {{(folder.Path() / "missing.dxf").string(), ENOENT}, {folder.Path().string(), EISDIR}};
  // Next is never called, so the constructor itself must raise the error. A folder can be opened
  // for reading on Linux and fails only when read, so a successful open is not proof enough.
  for (const auto& c : cases) {
    try {
      TDxfPairReader reader(c.path);
      // Reached only when the constructor raised nothing; without it such a case would pass
      // unnoticed.
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const EDxfFileError& e) {
      EXPECT_EQ(e.FileName(), c.path);
      EXPECT_EQ(std::string(e.what()), "cannot read \"" + c.path + "\": " + std::strerror(c.error));
    }
  }
}

}  // namespace
