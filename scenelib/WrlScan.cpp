// The token scanner of the VRML mesh readers. The files are not parsed as a grammar: the
// scanner reacts to three keywords and passes over every other whitespace-separated token.
#include "scenelib/WrlScan.h"

#include <limits>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/vcl/DataNumbers.h"

namespace {

// Keywords and numbers are far shorter; a longer token is neither, and keeping only its
// start bounds the memory a hostile file can claim.
constexpr std::size_t kKeptLength = 4096;

// One whitespace-separated token. `last` is its real last character even when it was cut.
struct Token {
  std::string text;
  bool cut = false;
  char last = '\0';

  bool EndsWithComma() const { return last == ','; }
  bool Is(std::string_view keyword) const { return !cut && text == keyword; }
  // The token read whole as a number; not a number (or cut) gives 0.
  double Value() const { return cut ? 0.0 : DecimalValue(text); }
  // The token without its last character (the comma after it) read as a number.
  double ValueBeforeLast() const {
    return cut ? 0.0 : DecimalValue(std::string_view(text).substr(0, text.size() - 1));
  }
  int IndexBeforeLast() const {
    return cut ? 0 : TruncatedDecimal(std::string_view(text).substr(0, text.size() - 1));
  }
  int Index() const { return cut ? 0 : TruncatedDecimal(text); }
};

class TokenStream {
 public:
  explicit TokenStream(std::istream& in) : buffer_(in.rdbuf()) {}

  // The next token; false at the end of the input.
  bool Next(Token& token) {
    if (!buffer_) return false;
    using Traits = std::streambuf::traits_type;
    int c = buffer_->sgetc();
    while (c != Traits::eof() && IsBlank(c)) c = buffer_->snextc();
    if (c == Traits::eof()) return false;
    token.text.clear();
    token.cut = false;
    for (; c != Traits::eof() && !IsBlank(c); c = buffer_->snextc()) {
      token.last = Traits::to_char_type(c);
      if (token.text.size() < kKeptLength)
        token.text.push_back(token.last);
      else
        token.cut = true;
    }
    return true;
  }

  // Reads `tokens.size()` tokens; false when the input ends before the last of them.
  template <std::size_t N>
  bool Next(std::array<Token, N>& tokens) {
    for (Token& token : tokens)
      if (!Next(token)) return false;
    return true;
  }

 private:
  // The separators of "%s" in the C locale.
  static bool IsBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

  std::streambuf* buffer_;
};

int LastIndex(std::size_t count) {
  return count > static_cast<std::size_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                           : static_cast<int>(count) - 1;
}

class Scanner {
 public:
  Scanner(std::istream& in, WrlLayout layout, std::vector<cModelVertex>& vertices,
          std::vector<cModelNormal>& faces, WrlScanState& state,
          const std::function<void(const WrlScanState&)>& shapeEnded)
      : tokens_(in),
        layout_(layout),
        vertices_(vertices),
        faces_(faces),
        state_(state),
        shapeEnded_(shapeEnded) {}

  void Run() {
    vertices_.clear();
    faces_.clear();
    const std::string_view colourKeyword = layout_ == WrlLayout::Shapes ? "ambientColor" : "diffuseColor";
    Token token;
    while (tokens_.Next(token)) {
      // Each token handles at most one keyword.
      if (token.Is(colourKeyword))
        ReadColour();
      else if (token.Is("point"))
        ReadPoints();
      else if (token.Is("coordIndex"))
        ReadFaces();
    }
  }

 private:
  // The keyword is followed by one token passed over (the opening bracket) and the three
  // components.
  void ReadColour() {
    // In a file of shapes the colour keyword starts the next shape.
    if (layout_ == WrlLayout::Shapes) {
      vertices_.clear();
      faces_.clear();
    }
    std::array<Token, 4> values;
    if (!tokens_.Next(values)) return;
    state_.Colour = {static_cast<float>(values[1].Value()), static_cast<float>(values[2].Value()),
                     static_cast<float>(values[3].Value())};
  }

  // "x y z," per point; the last point has no comma after its z.
  void ReadPoints() {
    Token bracket;
    if (!tokens_.Next(bracket) || pointsRead_) return;
    ReadList<3>(vertices_, [](const std::array<Token, 3>& v, bool last) {
      return cModelVertex{static_cast<float>(v[0].Value()), static_cast<float>(v[1].Value()),
                          static_cast<float>(last ? v[2].Value() : v[2].ValueBeforeLast())};
    });
    // A list cut off by the end of the file keeps what it holds.
    if (!vertices_.empty()) state_.LastPoint = LastIndex(vertices_.size());
    pointsRead_ = true;
  }

  // "i0, i1, i2, -1," per face, a comma after every number but the last of the list.
  void ReadFaces() {
    Token bracket;
    if (!tokens_.Next(bracket) || facesRead_) return;
    ReadList<4>(faces_, [](const std::array<Token, 4>& v, bool last) {
      return cModelNormal{v[0].IndexBeforeLast(), v[1].IndexBeforeLast(), v[2].IndexBeforeLast(),
                          last ? v[3].Index() : v[3].IndexBeforeLast()};
    });
    if (faces_.empty()) return;
    state_.LastFace = LastIndex(faces_.size());
    facesRead_ = true;
    if (layout_ == WrlLayout::Shapes) {
      if (shapeEnded_) shapeEnded_(state_);
      pointsRead_ = facesRead_ = false;
    }
  }

  // Replaces `list` with the entries of N tokens that follow, up to the list's last entry (its
  // last token has no comma attached) or the end of the input.
  template <std::size_t N, class Entry, class MakeEntry>
  void ReadList(std::vector<Entry>& list, MakeEntry makeEntry) {
    list.clear();
    std::array<Token, N> values;
    while (tokens_.Next(values)) {
      const bool last = !values[N - 1].EndsWithComma();
      list.push_back(makeEntry(values, last));
      if (last) break;
    }
  }

  TokenStream tokens_;
  const WrlLayout layout_;
  std::vector<cModelVertex>& vertices_;
  std::vector<cModelNormal>& faces_;
  WrlScanState& state_;
  const std::function<void(const WrlScanState&)>& shapeEnded_;
  bool pointsRead_ = false;
  bool facesRead_ = false;
};

}  // namespace

void ScanWrl(std::istream& in, WrlLayout layout, std::vector<cModelVertex>& vertices,
             std::vector<cModelNormal>& faces, WrlScanState& state,
             const std::function<void(const WrlScanState&)>& shapeEnded) {
  Scanner(in, layout, vertices, faces, state, shapeEnded).Run();
}
