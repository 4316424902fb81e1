// The reader's interpretation of the words, line by line, in LinuxCNC's order of execution: feed,
// tool, tool change, dwell, units, distance mode, retract mode, motion, stop. Drilling cycles are
// expanded into the moves LinuxCNC makes of them.
#include "cam/gcode/GcodeReader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Drilling cycles repeated (L) and pecking (Q) make many moves from a few words: beyond these, a
// program is refused rather than read into all of memory.
constexpr size_t kMostCycleMovesPerLine = 100000;
constexpr size_t kMostCycleMoves = 5000000;

// The modal groups of the G codes read; a line may give one code of each.
enum TGroup {
  kMotion,
  kNonModal,
  kPlane,
  kUnits,
  kDistance,
  kFeedMode,
  kRadius,
  kLength,
  kCoordinates,
  kPath,
  kRetract,
  kGroups
};

// The group of G code `tenths`; kGroups for a code that is not read.
TGroup GroupOf(int tenths) {
  switch (tenths) {
    case 0:
    case 10:
    case 20:
    case 30:
    case 730:
    case 800:
    case 810:
    case 820:
    case 830:
      return kMotion;
    case 40:
      return kNonModal;
    case 170:
      return kPlane;
    case 200:
    case 210:
      return kUnits;
    case 900:
    case 910:
      return kDistance;
    case 940:
      return kFeedMode;
    case 400:
      return kRadius;
    case 430:
    case 490:
      return kLength;
    case 540:
    case 550:
    case 560:
    case 570:
    case 580:
    case 590:
      return kCoordinates;
    case 610:
    case 640:
      return kPath;
    case 980:
    case 990:
      return kRetract;
    default:
      return kGroups;
  }
}

// Why G code `tenths`, which GroupOf does not know, is not read.
const char* RefusalOf(int tenths) {
  switch (tenths) {
    case 180:
    case 190:
      return "only the XY plane (G17) is read";
    case 901:
    case 911:
      return "arc centres are read only as offsets from the arc's start (the default)";
    case 410:
    case 411:
    case 420:
    case 421:
      return "the controller's tool-radius compensation is not read";
    case 920:
    case 921:
    case 922:
    case 923:
    case 530:
    case 280:
    case 300:
      return "coordinate offsets and machine positions are not read";
    default:
      return "this G code is not read";
  }
}

enum TMGroup { kStop, kToolChangeGroup, kSpindle, kCoolant, kMGroups };

TMGroup MGroupOf(int code) {
  switch (code) {
    case 0:
    case 1:
    case 2:
    case 30:
      return kStop;
    case 6:
      return kToolChangeGroup;
    case 3:
    case 4:
    case 5:
      return kSpindle;
    case 7:
    case 8:
    case 9:
      return kCoolant;
    default:
      return kMGroups;
  }
}

[[noreturn]] void Fail(const std::string& word, std::string_view why) {
  throw EGcodeError(std::string(word).append(": ").append(why));
}

class TInterpreter {
 public:
  TInterpreter(TGcodeProgram& program, const std::function<void(const TGcodeMotion&)>& emit)
      : program_(program), emit_(emit) {}

  // Carries out the words of line `line`; false when the program ends there.
  bool Run(const TGcodeWords& words, size_t line) {
    line_ = line;
    std::array<int, kGroups> g;
    g.fill(-1);
    for (size_t i = 0; i < words.GCount(); ++i) {
      const int code = words.G(i);
      const TGroup group = GroupOf(code);
      if (group == kGroups) Fail(TGcodeWords::GText(code), RefusalOf(code));
      if (g[group] != -1) Fail(TGcodeWords::GText(code), "a second G code of its group on one line");
      g[group] = code;
    }
    std::array<int, kMGroups> m;
    m.fill(-1);
    for (size_t i = 0; i < words.MCount(); ++i) {
      const int code = words.M(i);
      const TMGroup group = MGroupOf(code);
      if (group == kMGroups) Fail(TGcodeWords::MText(code), "this M code is not read");
      if (m[group] != -1 && group != kCoolant)
        Fail(TGcodeWords::MText(code), "a second M code of its group on one line");
      m[group] = code;
    }
    if (!words.UnreadWord().empty()) Fail(words.UnreadWord(), "this word is not read");
    const int motion = g[kMotion] != -1 ? g[kMotion] : words.HasAxis() ? motionMode_ : -1;
    CheckUsed(words, g, motion);

    // As LinuxCNC: G94 sets the feed mode anew, and with it a feed rate of 0 until an F word.
    if (g[kFeedMode] != -1) feed_ = 0;
    if (words.Has('f')) {
      if (words.Value('f') < 0) Fail("F", "a feed rate must not be negative");
      feed_ = words.Value('f');
    }
    if (words.Has('t')) {
      const double t = words.Value('t');
      if (t < 0 || t != std::floor(t) || t > 1e9) Fail("T", "a tool number is a whole number, 0 or more");
      tool_ = static_cast<int>(t);
    }
    if (m[kToolChangeGroup] == 6) {
      TGcodeMotion change = Make(TGcodeMotionKind::ToolChange, position_);
      change.Tool = tool_;
      emit_(change);
    }
    if (g[kNonModal] == 40) {
      if (!words.Has('p') || words.Value('p') < 0) Fail("G4", "a dwell needs its seconds as P, 0 or more");
      Dwell(words.Value('p'));
    }
    if (g[kUnits] != -1) {
      const bool inch = g[kUnits] == 200;
      if (inch != program_.Inch && moved_)
        Fail(TGcodeWords::GText(g[kUnits]),
             "the units change after the first move: one unit per program is read");
      program_.Inch = inch;
    }
    if (g[kDistance] != -1) incremental_ = g[kDistance] == 910;
    if (g[kRetract] != -1) toRPlane_ = g[kRetract] == 990;

    if (g[kMotion] != -1) {
      if (g[kMotion] == 800 && words.HasAxis()) Fail("G80", "no axis words with the end of a cycle");
    } else if (words.HasAxis() && (motionMode_ == -1 || motionMode_ == 800)) {
      Fail(words.Has('x')   ? "X"
           : words.Has('y') ? "Y"
                            : "Z",
           "axis words without a motion (G0, G1, G2, G3 or a drilling cycle)");
    }
    if (motion != -1 && motion != 800) Move(motion, words);
    if (motion == 0 || motion == 10 || motion == 20 || motion == 30 || motion == 800) inSeries_ = false;
    if (g[kMotion] != -1) motionMode_ = g[kMotion];

    if (m[kStop] == 0) emit_(Make(TGcodeMotionKind::Pause, position_));
    return m[kStop] != 2 && m[kStop] != 30;
  }

 private:
  // Words that the line's codes do not use are refused, as LinuxCNC refuses them.
  static void CheckUsed(const TGcodeWords& words, const std::array<int, kGroups>& g, int motion) {
    const bool arc = motion == 20 || motion == 30;
    const bool cycle = motion == 730 || motion == 810 || motion == 820 || motion == 830;
    const bool peck = motion == 730 || motion == 830;
    if ((words.Has('i') || words.Has('j')) && !arc)
      Fail(words.Has('i') ? "I" : "J", "used only by G2 and G3");
    if (words.Has('r') && !arc && !cycle) Fail("R", "used only by G2, G3 and drilling cycles");
    if (words.Has('l') && !cycle) Fail("L", "used only by drilling cycles");
    if (words.Has('q') && !peck && g[kPath] != 640) Fail("Q", "used only by G73, G83 and G64");
    if (words.Has('p') && g[kNonModal] != 40 && motion != 820 && g[kPath] != 640) {
      Fail("P", arc ? "arcs of more than one turn are not read" : "used only by G4, G82 and G64");
    }
    if (words.Has('h') && g[kLength] != 430) Fail("H", "used only by G43");
  }

  TGcodeMotion Make(TGcodeMotionKind kind, const TGcodePoint& to) const {
    TGcodeMotion motion;
    motion.Kind = kind;
    motion.To = to;
    motion.Line = static_cast<uint32_t>(line_);
    if (kind == TGcodeMotionKind::Feed || kind == TGcodeMotionKind::Arc) motion.Feed = feed_;
    return motion;
  }

  void Dwell(double seconds) {
    TGcodeMotion dwell = Make(TGcodeMotionKind::Dwell, position_);
    dwell.Seconds = static_cast<float>(seconds);
    emit_(dwell);
  }

  void Go(TGcodeMotionKind kind, const TGcodePoint& to) {
    emit_(Make(kind, to));
    position_ = to;
    moved_ = true;
  }

  TGcodePoint Target(const TGcodeWords& words) const {
    if (incremental_)
      return {position_.X + words.ValueOr('x', 0), position_.Y + words.ValueOr('y', 0),
              position_.Z + words.ValueOr('z', 0)};
    return {words.ValueOr('x', position_.X), words.ValueOr('y', position_.Y),
            words.ValueOr('z', position_.Z)};
  }

  void NeedFeed(int motion) const {
    if (feed_ <= 0) Fail(TGcodeWords::GText(motion), "no feed rate (F) in force");
  }

  void Move(int motion, const TGcodeWords& words) {
    switch (motion) {
      case 0:
        Go(TGcodeMotionKind::Traverse, Target(words));
        return;
      case 10:
        NeedFeed(motion);
        Go(TGcodeMotionKind::Feed, Target(words));
        return;
      case 20:
      case 30:
        NeedFeed(motion);
        Arc(motion, words);
        return;
      default:
        NeedFeed(motion);
        Cycle(motion, words);
        return;
    }
  }

  // LinuxCNC's tolerances on arc ends: 0.0005 inch, 0.005 mm.
  double Tolerance() const { return program_.Inch ? 0.0005 : 0.005; }

  void Arc(int motion, const TGcodeWords& words) {
    const std::string word = TGcodeWords::GText(motion);
    const TGcodePoint to = Target(words);
    const int turn = motion == 30 ? 1 : -1;
    double cx = 0, cy = 0;
    if (words.Has('r')) {
      if (words.Has('i') || words.Has('j'))
        Fail("R", "an arc is given by its radius or by its centre, not both");
      if (to.X == position_.X && to.Y == position_.Y)
        Fail("R", "a whole circle cannot be given by its radius");
      const double radius = words.Value('r'), absRadius = std::fabs(radius);
      const double midX = (to.X + position_.X) / 2, midY = (to.Y + position_.Y) / 2;
      double half = std::hypot(midX - to.X, midY - to.Y);
      if (half - absRadius > Tolerance()) Fail("R", "the radius is too small to reach the arc's end");
      if (half / absRadius > 1 - 1e-12) half = absRadius;
      // The centre lies on the chord's normal, on the side the direction and the radius's sign choose.
      const double chord = std::atan2(to.Y - position_.Y, to.X - position_.X);
      const double theta = (turn < 0) == (radius > 0) ? chord - kPi / 2 : chord + kPi / 2;
      const double offset = absRadius * std::cos(std::asin(half / absRadius));
      cx = midX + offset * std::cos(theta);
      cy = midY + offset * std::sin(theta);
    } else if (words.Has('i') || words.Has('j')) {
      cx = position_.X + words.ValueOr('i', 0);
      cy = position_.Y + words.ValueOr('j', 0);
      const double r0 = std::hypot(position_.X - cx, position_.Y - cy), r1 = std::hypot(to.X - cx, to.Y - cy);
      if (r0 == 0 || r1 == 0) Fail(word, "an arc of radius 0");
      const double off = std::fabs(r0 - r1);
      if (off > 100 * Tolerance() || (off > Tolerance() && off / std::max(r0, r1) > 0.001))
        Fail(word, "the radius to the arc's end differs from the radius to its start");
    } else {
      Fail(word, "an arc needs its centre (I, J) or its radius (R)");
    }
    TGcodeMotion arc = Make(TGcodeMotionKind::Arc, to);
    arc.CenterX = cx;
    arc.CenterY = cy;
    arc.Turn = turn;
    emit_(arc);
    position_ = to;
    moved_ = true;
  }

  // G73, G81, G82, G83 in the XY plane, as LinuxCNC moves them: up to the R plane if the series began
  // below it, across (the first hole at the height the tool stands at, the others at the clearance),
  // down to R, the cycle's own moves down to Z, and back up to the clearance: R (G99) or the height the
  // series began at (G98, when that is above R).
  void Cycle(int motion, const TGcodeWords& words) {
    const std::string word = TGcodeWords::GText(motion);
    const bool first = motionMode_ != motion;
    if (first && !words.Has('z')) Fail(word, "the first cycle of a series needs its bottom (Z)");
    if (first && !words.Has('r')) Fail(word, "the first cycle of a series needs its R plane (R)");
    const double rWord = words.ValueOr('r', cycleR_), zWord = words.ValueOr('z', cycleZ_);
    cycleR_ = rWord;
    cycleZ_ = zWord;
    if (motion == 820) {
      if (first && !words.Has('p')) Fail(word, "a dwell at the bottom needs its seconds (P)");
      cycleP_ = words.ValueOr('p', cycleP_);
      if (cycleP_ < 0) Fail("P", "a dwell must not be negative");
    }
    if (motion == 730 || motion == 830) {
      if (first && !words.Has('q')) Fail(word, "pecks need their depth (Q)");
      cycleQ_ = words.ValueOr('q', cycleQ_);
      if (cycleQ_ <= 0) Fail("Q", "a peck's depth must be above 0");
    }
    int repeat = 1;
    if (words.Has('l')) {
      const double l = words.Value('l');
      if (l < 1 || l != std::floor(l) || l > 1e6) Fail("L", "the repeats are a whole number, 1 or more");
      repeat = static_cast<int>(l);
    }

    // The height where the series of cycles began: G98 returns there.
    if (!inSeries_) initialZ_ = position_.Z;
    inSeries_ = true;
    double oldZ = initialZ_;
    double x = position_.X, y = position_.Y, dx = 0, dy = 0, r = rWord, bottom = zWord;
    if (incremental_) {
      dx = words.ValueOr('x', 0);
      dy = words.ValueOr('y', 0);
      r = rWord + oldZ;
      bottom = r + zWord;
    } else {
      x = words.ValueOr('x', x);
      y = words.ValueOr('y', y);
    }
    if (r < bottom) Fail("R", "the R plane is below the cycle's bottom (Z)");
    // The moves the cycle makes, bounded, so that a few words cannot ask for more than memory holds.
    const double pecks = motion == 730 || motion == 830 ? std::ceil((r - bottom) / cycleQ_) : 0;
    const double moves = repeat * (3 * pecks + 4);
    if (moves > kMostCycleMovesPerLine)
      Fail(word,
           "the cycle makes more than " + std::to_string(kMostCycleMovesPerLine) + " moves on one line");
    cycleMoves_ += static_cast<size_t>(moves);
    if (cycleMoves_ > kMostCycleMoves)
      Fail(word, "the program's cycles make more than " + std::to_string(kMostCycleMoves) + " moves");

    double z = position_.Z;
    if (oldZ < r) {
      Go(TGcodeMotionKind::Traverse, {position_.X, position_.Y, r});
      oldZ = z = r;
    }
    const double clear = toRPlane_ ? r : oldZ;
    const double rapidDelta = program_.Inch ? 0.010 : 0.254;
    for (int hole = 0; hole < repeat; ++hole) {
      x += dx;
      y += dy;
      const auto at = [&](double height) { return TGcodePoint{x, y, height}; };
      // The first hole is approached at the height the tool stands at, the others at the clearance.
      const double across = hole == 0 && z > r ? z : clear;
      Go(TGcodeMotionKind::Traverse, at(across));
      if (across > r) Go(TGcodeMotionKind::Traverse, at(r));
      if (motion == 730 || motion == 830) {
        for (double depth = r - cycleQ_; depth > bottom; depth -= cycleQ_) {
          Go(TGcodeMotionKind::Feed, at(depth));
          if (motion == 830) Go(TGcodeMotionKind::Traverse, at(r));
          Go(TGcodeMotionKind::Traverse, at(depth + rapidDelta));
        }
      }
      Go(TGcodeMotionKind::Feed, at(bottom));
      if (motion == 820) Dwell(cycleP_);
      Go(TGcodeMotionKind::Traverse, at(clear));
    }
  }

  TGcodeProgram& program_;
  const std::function<void(const TGcodeMotion&)>& emit_;
  size_t line_ = 0;
  TGcodePoint position_;
  bool moved_ = false;
  bool incremental_ = false;
  bool toRPlane_ = true;  // G99, as LinuxCNC starts; G98 returns to the height the series began at
  int motionMode_ = -1;   // G code in tenths; -1 none yet
  double feed_ = 0;
  int tool_ = 0;
  double cycleR_ = 0, cycleZ_ = 0, cycleP_ = 0, cycleQ_ = 0;  // kept from cycle to cycle
  size_t cycleMoves_ = 0;
  bool inSeries_ = false;  // from the first cycle of a series to the next other motion
  double initialZ_ = 0;    // where the series began
};

bool IsPercentLine(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t\r");
  return first != std::string_view::npos && line[first] == '%' &&
         line.find_first_not_of(" \t\r", first + 1) == std::string_view::npos;
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace

void ReadGcodeMotions(std::string_view text, const std::string& fileName, TGcodeProgram& program,
                      const std::function<void(const TGcodeMotion&)>& motion) {
  program.Inch = program.Ended = false;
  program.Lines = 0;
  TInterpreter interpreter(program, motion);
  TGcodeWords words;
  bool started = false, percent = false;
  size_t line = 0;
  for (size_t at = 0; at < text.size(); ++line) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view content = text.substr(at, end - at);
    at = end + 1;
    program.Lines = line + 1;
    // A motion names its line in 32 bits: a longer program is refused rather than misnumbered.
    if (line > std::numeric_limits<uint32_t>::max())
      throw EGcodeError(fileName + ": more than " + std::to_string(std::numeric_limits<uint32_t>::max()) +
                        " lines, more than the reader numbers");
    try {
      if (IsPercentLine(content)) {
        if (percent) {  // the closing '%': the rest is no part of the program
          program.Ended = true;
          break;
        }
        if (started) Fail("%", "a '%' line only opens the program or closes one it opened");
        percent = started = true;
        continue;
      }
      if (!started && IsBlank(content)) continue;
      started = true;
      if (words.Read(content) && !interpreter.Run(words, line)) {
        program.Ended = true;
        break;
      }
    } catch (const EGcodeError& e) {
      throw EGcodeError(fileName + ":" + std::to_string(line + 1) + ": " + e.what());
    }
  }
}

TGcodeProgram ReadGcode(std::string_view text, const std::string& fileName) {
  TGcodeProgram program;
  // About a motion a line: room made once rather than grown from copies of copies.
  program.Motions.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  ReadGcodeMotions(text, fileName, program,
                   [&program](const TGcodeMotion& m) { program.Motions.push_back(m); });
  return program;
}

TGcodeFile::TGcodeFile(const std::string& fileName) {
  const int file = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) throw EGcodeError(fileName + ": cannot read: " + std::strerror(errno));
  struct stat status {};
  int error = fstat(file, &status) == 0 ? 0 : errno;
  if (!error && S_ISDIR(status.st_mode)) error = EISDIR;
  // A regular file is mapped: read where it lies, without a copy.
  if (!error && S_ISREG(status.st_mode) && status.st_size > 0) {
    void* mapped = mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
    if (mapped != MAP_FAILED) {
      mapped_ = mapped;
      text_ = {static_cast<const char*>(mapped), static_cast<size_t>(status.st_size)};
      close(file);
      return;
    }
  }
  char chunk[1 << 16];
  ssize_t got = 0;
  while (!error && (got = read(file, chunk, sizeof chunk)) != 0) {
    if (got < 0) {
      if (errno != EINTR) error = errno;
      continue;
    }
    copy_.append(chunk, static_cast<size_t>(got));
  }
  close(file);
  if (error) throw EGcodeError(fileName + ": cannot read: " + std::strerror(error));
  text_ = copy_;
}

TGcodeFile::~TGcodeFile() {
  if (mapped_) munmap(mapped_, text_.size());
}

TGcodeProgram ReadGcodeFile(const std::string& fileName) {
  const TGcodeFile file(fileName);
  return ReadGcode(file.Text(), fileName);
}

double ArcSweep(const TGcodePoint& from, const TGcodeMotion& arc) {
  const double start = std::atan2(from.Y - arc.CenterY, from.X - arc.CenterX);
  double sweep = std::atan2(arc.To.Y - arc.CenterY, arc.To.X - arc.CenterX) - start;
  if (arc.Turn > 0) sweep = std::fmod(sweep + 4 * kPi, 2 * kPi);
  if (arc.Turn < 0) sweep = -std::fmod(-sweep + 4 * kPi, 2 * kPi);
  if (std::fabs(sweep) < 1e-9) sweep = arc.Turn > 0 ? 2 * kPi : -2 * kPi;  // a whole turn
  return sweep;
}

double MotionLength(const TGcodePoint& from, const TGcodeMotion& motion) {
  const double dz = motion.To.Z - from.Z;
  switch (motion.Kind) {
    case TGcodeMotionKind::Traverse:
    case TGcodeMotionKind::Feed:
      return std::sqrt((motion.To.X - from.X) * (motion.To.X - from.X) +
                       (motion.To.Y - from.Y) * (motion.To.Y - from.Y) + dz * dz);
    case TGcodeMotionKind::Arc: {
      const double radius = std::hypot(from.X - motion.CenterX, from.Y - motion.CenterY);
      return std::hypot(std::fabs(ArcSweep(from, motion)) * radius, dz);
    }
    default:
      return 0;
  }
}
