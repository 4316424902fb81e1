// The G-code reader: a program as the motions the controller makes (traverses, feeds, arcs, dwells,
// tool changes and pauses), as LinuxCNC's canonical machining functions give them. It reads the
// programs this project writes and the common subset of RS274/NGC that CAM programs write; what it
// cannot follow it refuses by file, line and word, and never guesses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cam/gcode/GcodeWords.h"

enum class TGcodeMotionKind : uint8_t {
  Traverse,    // G0, and the rapid moves of a drilling cycle
  Feed,        // G1, and the feed moves of a drilling cycle
  Arc,         // G2, G3
  Dwell,       // G4, G82's dwell
  ToolChange,  // M6
  Pause,       // M0: the operator is asked to go on (a manual tool change)
};

struct TGcodePoint {
  double X = 0, Y = 0, Z = 0;
  bool operator==(const TGcodePoint&) const = default;
};

// 64 bytes: a window keeps one for each line of a long program.
struct TGcodeMotion {
  TGcodePoint To;  // where the tool stands after it (where it stood, for dwells, changes and pauses)
  double CenterX = 0, CenterY = 0;  // Arc: the centre
  double Feed = 0;                  // Feed, Arc: the feed rate, program units per minute
  float Seconds = 0;                // Dwell
  int32_t Tool = 0;                 // ToolChange: the tool number of the last T word
  uint32_t Line = 0;                // the line of the program it comes from, 0 the first
  TGcodeMotionKind Kind = TGcodeMotionKind::Feed;
  int8_t Turn = 0;  // Arc: 1 counter-clockwise (G3), -1 clockwise (G2)
};

struct TGcodeProgram {
  // Every coordinate in the program's units; the tool starts at the origin, as LinuxCNC assumes.
  std::vector<TGcodeMotion> Motions;
  bool Inch = false;   // G20 (inches) rather than G21 (millimetres, also when the program says neither)
  size_t Lines = 0;    // the lines read, up to the program's end (M2, M30 or the closing '%')
  bool Ended = false;  // it has such an end (else it ran to the end of the text)
};

// The program in `text`, its errors naming `fileName`. Throws EGcodeError.
TGcodeProgram ReadGcode(std::string_view text, const std::string& fileName);
// The same, each motion handed to `motion` as it is made rather than kept: `program` gets all but the
// motions, its units set before the first move that they apply to. For a program too long to keep.
void ReadGcodeMotions(std::string_view text, const std::string& fileName, TGcodeProgram& program,
                      const std::function<void(const TGcodeMotion&)>& motion);
// The text of a program file, mapped into memory where it can be, else read. Throws EGcodeError when
// the file cannot be read.
class TGcodeFile {
 public:
  explicit TGcodeFile(const std::string& fileName);
  ~TGcodeFile();
  TGcodeFile(const TGcodeFile&) = delete;
  TGcodeFile& operator=(const TGcodeFile&) = delete;
  std::string_view Text() const { return text_; }

 private:
  void* mapped_ = nullptr;
  std::string copy_;
  std::string_view text_;
};
// The program in file `fileName`. Throws EGcodeError, also when the file cannot be read.
TGcodeProgram ReadGcodeFile(const std::string& fileName);

// The signed sweep of an arc from `from`, in radians: positive counter-clockwise, a whole turn when it
// ends where it starts.
double ArcSweep(const TGcodePoint& from, const TGcodeMotion& arc);
// The length of a traverse, feed or arc from `from`, in 3-D (an arc with a Z move as a helix).
double MotionLength(const TGcodePoint& from, const TGcodeMotion& motion);
