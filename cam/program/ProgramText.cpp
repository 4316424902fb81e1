// The program text, written from the moves of a tool path in the words of the post.
#include "cam/program/ProgramText.h"

#include <algorithm>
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
  bool CannedCycles;   // holes as G81, G82 and G83; else as the moves those cycles make
};

constexpr TDialect kOriginalWords{"G01", " i", " j", false, false, true, false, false};
constexpr TDialect kLinuxCnc{"G00", " I", " J", true, true, false, false, true};
constexpr TDialect kGrbl{"G00", " I", " J", true, false, false, false, false};
// GRBL's laser mode keeps the beam off on G00 and, under M4, scales its power with the speed.
constexpr TDialect kGrblLaser{"G00", " I", " J", true, false, false, true, false};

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
    if (cycle_ && (move.Kind != TMoveKind::Drill || move.Operation != cycleOperation_)) EndCycle();
    switch (move.Kind) {
      case TMoveKind::Drill:
        if (plan_.FromJob && !dialect_.Beam) Spindle(settings.Spindle);
        if (dialect_.CannedCycles)
          CycleHole(move, settings);
        else
          DrillMoves(move, settings);
        return;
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

  // A hole in LinuxCNC's canned cycle, returning to the height it started from (G98): the first of a
  // run of holes with the cycle and its numbers, the others by their place alone.
  void CycleHole(const TMove& hole, const TMachineSettings& settings) {
    if (!cycle_) {
      text_ += settings.Peck ? "G98 G83" : settings.Dwell ? "G98 G82" : "G98 G81";
      Point(hole.To);
      Number(" Z", hole.Z);
      Number(" R", settings.RetractZ);
      if (settings.Peck) Number(" Q", *settings.Peck);
      if (settings.Dwell && !settings.Peck) Number(" P", *settings.Dwell);
      Feed(settings.PlungeFeedOrFeed());
      cycle_ = true;
      cycleOperation_ = hole.Operation;
    } else {
      const size_t start = text_.size();
      Point(hole.To);
      text_.erase(start, 1);  // the line starts with its X word
    }
    tool_ = hole.To;
    z_ = std::max(z_, settings.RetractZ);
    EndLine();
  }

  void EndCycle() {
    Line("G80");
    cycle_ = false;
  }

  // The moves of LinuxCNC's G81, G82 or G83 under G98 from height z_: up to the retract plane first
  // where it is higher, across to the hole, down to the retract plane; in at the plunge feed (pecks:
  // each Q deeper from the retract plane, out to the plane after each, rapid back down to a little
  // above the last depth), the dwell, and out to the height the cycle started from.
  void DrillMoves(const TMove& hole, const TMachineSettings& settings) {
    const double r = settings.RetractZ;
    if (z_ < r) Rapid(tool_, r, settings);
    const double clear = z_;
    Rapid(hole.To, z_, settings);
    Rapid(hole.To, r, settings);
    if (settings.Peck) {
      // LinuxCNC's G83 goes back down to 0.010 inch above the depth reached.
      const double above = units_.Inch ? 0.010 : 0.254;
      for (double depth = r - *settings.Peck; depth > hole.Z; depth -= *settings.Peck) {
        FeedTo(depth, settings.PlungeFeedOrFeed());
        Rapid(hole.To, r, settings);
        Rapid(hole.To, depth + above, settings);
      }
    }
    FeedTo(hole.Z, settings.PlungeFeedOrFeed());
    if (settings.Dwell && !settings.Peck) {
      text_ += "G04";
      Number(" P", *settings.Dwell);
      EndLine();
    }
    Rapid(hole.To, clear, settings);
  }

  // Travel to (to, z), where the tool is not there already.
  void Rapid(TCutPoint to, double z, const TMachineSettings& settings) {
    const bool across = to.X != tool_.X || to.Y != tool_.Y;
    if (!across && z == z_) return;
    text_ += dialect_.Rapid;
    if (across) Point(to);
    if (z != z_) Number(" Z", z);
    if (dialect_.FeedForTravel) Feed(settings.Feed);
    tool_ = to;
    z_ = z;
    EndLine();
  }

  // Straight down (or up) at `feed` where the tool stands.
  void FeedTo(double z, double feed) {
    text_ += "G01";
    Number(" Z", z);
    Feed(feed);
    z_ = z;
    EndLine();
  }

  void End() {
    if (cycle_) EndCycle();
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
  bool cycle_ = false;             // a canned cycle is in force (until G80)
  size_t cycleOperation_ = 0;      // the operation whose holes it drills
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
         !settings.RampAngle && settings.Direction == original.Direction &&
         settings.Profile == original.Profile && !settings.Drill;
}

void WriteToolPathText(const TToolPath& path, const TProgramPlan& plan,
                       const std::function<void(std::string_view)>& chunk) {
  TProgramWriter(plan, chunk).Write(path);
}

namespace {

TToolPath PlannedPath(const std::vector<TCadData>& entities, const TProgramPlan& plan,
                      std::vector<std::string>* warnings, const std::vector<TDrawnPoint>& points) {
  TToolPath path = PlanToolPath(entities, plan, points);
  if (warnings) warnings->insert(warnings->end(), path.Warnings.begin(), path.Warnings.end());
  return path;
}

}  // namespace

void WriteProgramText(const std::vector<TCadData>& entities, const TProgramPlan& plan,
                      const std::function<void(std::string_view)>& chunk, std::vector<std::string>* warnings,
                      const std::vector<TDrawnPoint>& points) {
  if (WritesOriginalProgram(plan)) {
    WriteGCodeText(entities, chunk);
    return;
  }
  WriteToolPathText(PlannedPath(entities, plan, warnings, points), plan, chunk);
}

std::vector<AnsiString> ProgramLines(const std::vector<TCadData>& entities, const TProgramPlan& plan,
                                     std::vector<std::string>* warnings,
                                     const std::vector<TDrawnPoint>& points) {
  std::vector<AnsiString> lines;
  if (WritesOriginalProgram(plan)) {
    WriteGCode(entities, lines);
    return lines;
  }
  WriteToolPathText(PlannedPath(entities, plan, warnings, points), plan, [&lines](std::string_view text) {
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
      end = text.find('\n', start);
      lines.emplace_back(text.substr(start, end - start));
    }
  });
  return lines;
}
