// The program text, written from the moves of a tool path in the words of the post.
#include "cam/program/ProgramText.h"

#include <cmath>
#include <optional>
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
  bool Beam;           // a laser: no Z words; the beam is switched on to cut and off to travel
};

constexpr TDialect kOriginalWords{"G01", " i", " j", false, false, true, false};
constexpr TDialect kLinuxCnc{"G00", " I", " J", true, true, false, false};
constexpr TDialect kGrbl{"G00", " I", " J", true, false, false, false};
// GRBL's laser mode keeps the beam off on G00 and, under M4, scales its power with the speed.
constexpr TDialect kGrblLaser{"G00", " I", " J", true, false, false, true};

const TDialect& DialectOf(TPost post) {
  switch (post) {
    case TPost::LinuxCNC:
      return kLinuxCnc;
    case TPost::Grbl:
      return kGrbl;
    case TPost::GrblLaser:
      return kGrblLaser;
    case TPost::None:
      break;
  }
  return kOriginalWords;
}

// A tool's name inside a comment: parentheses would end the comment early.
std::string CommentText(std::string text) {
  for (char& c : text) {
    if (c == '(') c = '[';
    if (c == ')') c = ']';
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

class TProgramWriter {
 public:
  TProgramWriter(const TProgramPlan& plan, const std::function<void(std::string_view)>& chunk)
      : plan_(plan), units_(plan.Units), dialect_(DialectOf(plan.Settings.Post)), chunk_(chunk) {}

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
    // Without a job the spindle runs from the start; a job's operations start their own.
    if (!plan_.FromJob && !dialect_.Beam) Spindle(plan_.Settings.Spindle);
  }

  void Move(const TMove& move) {
    const TOperationPlan& operation = plan_.Operations[move.Operation];
    const TMachineSettings& settings = operation.Settings;
    switch (move.Kind) {
      case TMoveKind::ToolChange:
        ChangeTool(operation);
        return;
      case TMoveKind::Retract:
        if (dialect_.Beam) {
          if (beam_) Line("S0");
          beam_ = false;
          return;
        }
        text_ += dialect_.Rapid;
        Number(" Z", move.Z);
        if (dialect_.FeedForTravel) Feed(settings.Feed);
        z_ = move.Z;
        break;
      case TMoveKind::Travel:
        if (plan_.FromJob && !dialect_.Beam) Spindle(settings.Spindle);
        text_ += dialect_.Rapid;
        Point(move.To);
        if (dialect_.FeedForTravel) Feed(settings.Feed);
        break;
      case TMoveKind::Plunge:
        if (dialect_.Beam) {
          if (!beam_) {
            text_ += "M4";
            Number(" S", operation.Power);
            EndLine();
          }
          beam_ = true;
          return;
        }
        text_ += "G01";
        Number(" Z", move.Z);
        Feed(settings.PlungeFeedOrFeed());
        z_ = move.Z;
        break;
      case TMoveKind::Line:
        text_ += "G01";
        Point(move.To);
        Height(move.Z);
        Feed(settings.Feed);
        break;
      case TMoveKind::Arc:
        if (CutAsStraight(tool_, TCutSegment{tool_, move.To, true, move.Center, move.Sweep})) {
          text_ += "G01";
          Point(move.To);
          Height(move.Z);
        } else {
          text_ += move.Sweep < 0 ? "G02" : "G03";
          Point(move.To);
          Height(move.Z);
          Number(dialect_.I, move.Center.X - tool_.X);
          Number(dialect_.J, move.Center.Y - tool_.Y);
        }
        Feed(settings.Feed);
        break;
    }
    tool_ = move.To;
    EndLine();
  }

  // At the safe height: the spindle stopped, the operation's tool put in by the machine (M6, and
  // LinuxCNC's tool length offset, then back to the safe height with it) or by the operator at a pause.
  void ChangeTool(const TOperationPlan& operation) {
    const TJobTool& tool = *operation.Tool;
    Spindle(std::nullopt);
    const std::string number = std::to_string(tool.Number);
    if (plan_.ToolChange == TToolChange::M6) {
      Line(("T" + number + " M6").c_str());
      Line(("G43 H" + number).c_str());
      text_ += dialect_.Rapid;
      Number(" Z", plan_.Settings.SafeZ);
      z_ = plan_.Settings.SafeZ;
      EndLine();
    } else {
      std::string comment = "(T" + number;
      if (!tool.Name.empty()) comment.append(" ").append(CommentText(tool.Name));
      Line((comment + ")").c_str());
      Line("M0");
    }
  }

  // The spindle at `speed` (M3 S), or stopped (M5), where it is not so already.
  void Spindle(std::optional<double> speed) {
    if (speed == spindle_) return;
    if (speed) {
      text_ += "M3";
      Number(" S", *speed);
      EndLine();
    } else {
      Line("M5");
    }
    spindle_ = speed;
  }

  void End() {
    if (dialect_.Beam) Line("M5");
    Spindle(std::nullopt);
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
  // The Z word of a cut that climbs or descends (a ramp, a helix, the rise over a tab); a laser has none.
  void Height(double z) {
    if (z == z_ || dialect_.Beam) return;
    Number(" Z", z);
    z_ = z;
  }
  // The feed word when the feed changes.
  void Feed(double feed) {
    if (feed == feed_) return;
    Number(" F", feed);
    feed_ = feed;
  }

  static constexpr size_t kChunk = size_t{1} << 16;
  const TProgramPlan& plan_;
  const TProgramUnits& units_;
  const TDialect& dialect_;
  const std::function<void(std::string_view)>& chunk_;
  std::string text_;
  TCutPoint tool_{0, 0};
  double z_ = NAN;                 // the tool's height; none known yet
  double feed_ = NAN;              // none set yet
  std::optional<double> spindle_;  // its speed while it turns
  bool beam_ = false;              // a laser's beam is on
};

}  // namespace

bool WritesOriginalProgram(const TProgramPlan& plan) {
  const TMachineSettings& settings = plan.Settings;
  const TMachineSettings original;
  return !plan.FromJob && settings.Post == TPost::None && plan.Units.Scale == 1 &&
         settings.SafeZ == original.SafeZ && settings.Feed == original.Feed &&
         settings.PlungeFeedOrFeed() == original.Feed && settings.Depth == original.Depth &&
         !settings.Spindle && settings.Order == original.Order && settings.Side == TToolSide::On &&
         !settings.RampAngle && settings.Direction == original.Direction && settings.Profile == original.Profile;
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
