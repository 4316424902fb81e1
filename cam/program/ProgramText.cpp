// The program text, written from the moves of a tool path in the words of the post.
#include "cam/program/ProgramText.h"

#include <cmath>
#include <string>

#include "drawing/CutPath.h"
#include "drawing/GCodeWriter.h"
#include "platform/vcl/NumberText.h"

namespace {

struct TDialect {
  const char* Rapid;  // the word of travel moves
  const char* I;      // the arc centre's offset words
  const char* J;
  bool Complete;       // the units word, G17 and G94 at the start and M2 at the end
  bool PathTolerance;  // G64 P: LinuxCNC blends corners without a bound otherwise
  bool FeedForTravel;  // travel runs at the feed, so it needs one
};

constexpr TDialect kOriginalWords{"G01", " i", " j", false, false, true};
constexpr TDialect kLinuxCnc{"G00", " I", " J", true, true, false};
constexpr TDialect kGrbl{"G00", " I", " J", true, false, false};

const TDialect& DialectOf(TPost post) {
  switch (post) {
    case TPost::LinuxCNC:
      return kLinuxCnc;
    case TPost::Grbl:
      return kGrbl;
    case TPost::None:
      break;
  }
  return kOriginalWords;
}

class TProgramWriter {
 public:
  TProgramWriter(const TProgramPlan& plan, const std::function<void(std::string_view)>& chunk)
      : settings_(plan.Settings),
        units_(plan.Units),
        dialect_(DialectOf(plan.Settings.Post)),
        chunk_(chunk) {}

  void Write(const TToolPath& path) {
    Start();
    for (const TMove& move : path.Moves) Move(move);
    End();
    if (!text_.empty()) chunk_(text_);
  }

 private:
  void Start() {
    if (dialect_.Complete) Line(units_.Inch ? "G20" : "G21");
    Line("G90");
    if (dialect_.Complete) {
      Line("G17");
      Line("G94");
    }
    // About 0.01 mm either way.
    if (dialect_.PathTolerance) Line(units_.Inch ? "G64 P0.0004" : "G64 P0.01");
    if (settings_.Spindle) {
      text_ += "M3";
      Number(" S", *settings_.Spindle);
      EndLine();
    }
  }

  void Move(const TMove& move) {
    switch (move.Kind) {
      case TMoveKind::Retract:
        text_ += dialect_.Rapid;
        Number(" Z", move.Z);
        if (dialect_.FeedForTravel) Feed(settings_.Feed);
        break;
      case TMoveKind::Travel:
        text_ += dialect_.Rapid;
        Point(move.To);
        if (dialect_.FeedForTravel) Feed(settings_.Feed);
        break;
      case TMoveKind::Plunge:
        text_ += "G01";
        Number(" Z", move.Z);
        Feed(settings_.PlungeFeedOrFeed());
        break;
      case TMoveKind::Line:
        text_ += "G01";
        Point(move.To);
        Feed(settings_.Feed);
        break;
      case TMoveKind::Arc:
        if (CutAsStraight(tool_, TCutSegment{tool_, move.To, true, move.Center, move.Sweep})) {
          text_ += "G01";
          Point(move.To);
        } else {
          text_ += move.Sweep < 0 ? "G02" : "G03";
          Point(move.To);
          Number(dialect_.I, move.Center.X - tool_.X);
          Number(dialect_.J, move.Center.Y - tool_.Y);
        }
        Feed(settings_.Feed);
        break;
    }
    tool_ = move.To;
    EndLine();
  }

  void End() {
    if (settings_.Spindle) Line("M5");
    if (dialect_.Complete) Line("M2");
  }

  void Line(const char* text) {
    text_ += text;
    EndLine();
  }
  void EndLine() {
    text_ += '\n';
    if (text_.size() >= kChunk) {
      chunk_(text_);
      text_.clear();
    }
  }
  void Number(const char* word, double value) {
    text_ += word;
    char digits[kGCodeNumberLength];
    text_.append(digits, WriteGCodeNumber(value, digits));
  }
  void Point(TCutPoint p) {
    Number(" X", p.X);
    Number(" Y", p.Y);
  }
  // The feed word when the feed changes.
  void Feed(double feed) {
    if (feed == feed_) return;
    Number(" F", feed);
    feed_ = feed;
  }

  static constexpr size_t kChunk = size_t{1} << 16;
  const TMachineSettings& settings_;
  const TProgramUnits& units_;
  const TDialect& dialect_;
  const std::function<void(std::string_view)>& chunk_;
  std::string text_;
  TCutPoint tool_{0, 0};
  double feed_ = NAN;  // none set yet
};

}  // namespace

bool WritesOriginalProgram(const TProgramPlan& plan) {
  const TMachineSettings& settings = plan.Settings;
  const TMachineSettings original;
  return settings.Post == TPost::None && plan.Units.Scale == 1 && settings.SafeZ == original.SafeZ &&
         settings.Feed == original.Feed && settings.PlungeFeedOrFeed() == original.Feed &&
         settings.Depth == original.Depth && !settings.Spindle && settings.Order == original.Order &&
         settings.Side == TToolSide::On;
}

void WriteToolPathText(const TToolPath& path, const TProgramPlan& plan,
                       const std::function<void(std::string_view)>& chunk) {
  TProgramWriter(plan, chunk).Write(path);
}

namespace {

TToolPath PlannedPath(const std::vector<TCadData>& entities, const TProgramPlan& plan,
                      std::vector<std::string>* warnings) {
  TToolPath path = PlanToolPath(entities, plan);
  if (warnings) warnings->insert(warnings->end(), path.Warnings.begin(), path.Warnings.end());
  return path;
}

}  // namespace

void WriteProgramText(const std::vector<TCadData>& entities, const TProgramPlan& plan,
                      const std::function<void(std::string_view)>& chunk,
                      std::vector<std::string>* warnings) {
  if (WritesOriginalProgram(plan)) {
    WriteGCodeText(entities, chunk);
    return;
  }
  WriteToolPathText(PlannedPath(entities, plan, warnings), plan, chunk);
}

std::vector<AnsiString> ProgramLines(const std::vector<TCadData>& entities, const TProgramPlan& plan,
                                     std::vector<std::string>* warnings) {
  std::vector<AnsiString> lines;
  if (WritesOriginalProgram(plan)) {
    WriteGCode(entities, lines);
    return lines;
  }
  WriteToolPathText(PlannedPath(entities, plan, warnings), plan, [&lines](std::string_view text) {
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
      end = text.find('\n', start);
      lines.emplace_back(text.substr(start, end - start));
    }
  });
  return lines;
}
