// The G-code reader on its own: the text forms of a line all read as the same move, and what it does
// not follow refused with the file, the line and the word.
#include "cam/gcode/GcodeReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GcodeReader, EveryTextFormOfALineIsTheSameMove) {
  // Blanks between the characters of a word do not count, so `X1 0.5` is X10.5. The forms with a
  // leading slash are read like the others: block delete does not make the reader skip the line.
  const char* const forms[] = {
      "G0 X10.5 Y2 Z3",
      "g0x10.5y2z3",
      "G00 X1 0.5 Y 2 Z 3.",
      "N120 G0 X10.5 Y+2 Z3.000",
      "/G0 X10.5 Y2 Z3",
      "/ n5 G0 X10.5 Y2 Z3",
      "G0 X10.5 (a comment) Y2 Z3 ; and another",
      "  G0\tX10.5 Y2 Z3\r",
      "(before) G0 X10.5Y2Z3 (after)",
  };
  for (const char* form : forms) {
    SCOPED_TRACE(form);
    // The comment line puts the move on the second line of the text. Neither that comment nor the
    // closing M2 yields a motion, so exactly one is expected from every form.
    const TGcodeProgram program = ReadGcode(std::string("(first)\n") + form + "\nM2\n", "p.ngc");
    ASSERT_EQ(program.Motions.size(), 1u);
    const TGcodeMotion& move = program.Motions[0];
    EXPECT_EQ(move.Kind, TGcodeMotionKind::Traverse);
    // The coordinates are compared exactly; 10.5, 2 and 3 have exact binary values, so no
    // tolerance is needed.
    EXPECT_EQ(move.To, (TGcodePoint{10.5, 2, 3}));
    // A motion counts its lines from 0, so the second line is 1. The messages of EGcodeError count
    // from 1; take care when turning one into the other.
    EXPECT_EQ(move.Line, 1u);
  }
}

TEST(GcodeReader, TheProgramEndsAtItsEndWordOrItsClosingPercent) {
  struct Case {
    const char* text;
    // `lines` runs up to and including the line that ends the program, blank lines included. A
    // line break at the very end of the text opens no further line, so the text with two leading
    // blank lines has 5.
    size_t motions, lines;
    // Set by M2, M30 or a closing percent sign. What follows the end is not parsed, so even text
    // that is no G-code raises no error there; an opening percent sign without its partner leaves
    // this false.
    bool ended;
  } cases[] = {
      {"G0 X1\nM2\nG0 X2\n", 1, 2, true},
      {"G0 X1\nM30\nG0 X2\n", 1, 2, true},
      {"%\nG0 X1\n%\nG0 X2 this is no G-code\n", 1, 3, true},
      {"\n\n%\nG0 X1\nG0 X2\n", 2, 5, false},
      {"G0 X1\nG0 X2", 2, 2, false},  // no end at all, as the original program of a drawing
      {"", 0, 0, false},
  };
  for (const Case& c : cases) {
    const TGcodeProgram program = ReadGcode(c.text, "p.ngc");
    EXPECT_EQ(program.Motions.size(), c.motions) << c.text;
    EXPECT_EQ(program.Lines, c.lines) << c.text;
    EXPECT_EQ(program.Ended, c.ended) << c.text;
  }
}

TEST(GcodeReader, WhatItDoesNotFollowItNamesByFileLineAndWord) {
  struct Case {
    const char* text;
    // The whole message is compared: file name, line counted from 1, the offending word, then the
    // reason. The word is given in upper case, as `o100` shows by coming back as O100.
    const char* error;
  } cases[] = {
      {"G21\nG18 G2 X1 Z1 I1", "p.ngc:2: G18: only the XY plane (G17) is read"},
      {"G91.1", "p.ngc:1: G91.1: arc centres are read only as offsets from the arc's start (the default)"},
      {"G41 D1", "p.ngc:1: G41: the controller's tool-radius compensation is not read"},
      {"G92 X0", "p.ngc:1: G92: coordinate offsets and machine positions are not read"},
      {"G33 Z-1 K1", "p.ngc:1: G33: this G code is not read"},
      {"o100 sub", "p.ngc:1: O100: O-words (subroutines, loops) are not read"},
      {"#1 = 5", "p.ngc:1: #: parameters are not read"},
      {"G0 X#1", "p.ngc:1: X#: parameters and expressions are not read"},
      {"G0 X[1+2]", "p.ngc:1: X[: parameters and expressions are not read"},
      {"G0 X1.2.3", "p.ngc:1: X1.2.3: not a number"},
      {"G0 X", "p.ngc:1: X: not a number"},
      {"G0 A5", "p.ngc:1: A5: this word is not read"},
      {"M98 P100", "p.ngc:1: M98: this M code is not read"},
      {"G0 X1 X2", "p.ngc:1: X2: given twice on one line"},
      {"G0 G1 X1 F5", "p.ngc:1: G1: a second G code of its group on one line"},
      {"M3 M4", "p.ngc:1: M4: a second M code of its group on one line"},
      {"G0 X1 N5", "p.ngc:1: N5: a line number must start its line"},
      {"G0 X1 (open", "p.ngc:1: (: comment not closed on its line"},
      {"X5", "p.ngc:1: X: axis words without a motion (G0, G1, G2, G3 or a drilling cycle)"},
      {"G81 X1 Z-1 R1 F5\nG80 X2", "p.ngc:2: G80: no axis words with the end of a cycle"},
      {"G1 X5", "p.ngc:1: G1: no feed rate (F) in force"},
      {"G1 X1 F100\nG94\nG1 X2", "p.ngc:3: G1: no feed rate (F) in force"},  // G94 sets it to 0
      {"G1 X5 F-1", "p.ngc:1: F: a feed rate must not be negative"},
      {"G2 X10 F100", "p.ngc:1: G2: an arc needs its centre (I, J) or its radius (R)"},
      {"G2 X10 Y1 I5 F100", "p.ngc:1: G2: the radius to the arc's end differs from the radius to its start"},
      {"G2 X10 R2 F100", "p.ngc:1: R: the radius is too small to reach the arc's end"},
      {"G2 X0 Y0 R2 F100", "p.ngc:1: R: a whole circle cannot be given by its radius"},
      {"G2 X10 R5 I5 F100", "p.ngc:1: R: an arc is given by its radius or by its centre, not both"},
      {"G2 X10 I5 P2 F100", "p.ngc:1: P: arcs of more than one turn are not read"},
      {"G1 X10 I5 F100", "p.ngc:1: I: used only by G2 and G3"},
      {"G81 X1 Y1 Z-1 F100", "p.ngc:1: G81: the first cycle of a series needs its R plane (R)"},
      {"G81 X1 Y1 R1 F100", "p.ngc:1: G81: the first cycle of a series needs its bottom (Z)"},
      {"G83 X1 Z-1 R1 F100", "p.ngc:1: G83: pecks need their depth (Q)"},
      {"G82 X1 Z-1 R1 F100", "p.ngc:1: G82: a dwell at the bottom needs its seconds (P)"},
      {"G81 X1 Z1 R-1 F100", "p.ngc:1: R: the R plane is below the cycle's bottom (Z)"},
      {"G4", "p.ngc:1: G4: a dwell needs its seconds as P, 0 or more"},
      {"G21\nG0 X1\nG20",
       "p.ngc:3: G20: the units change after the first move: one unit per program is read"},
      {"G0 X1\n%\n", "p.ngc:2: %: a '%' line only opens the program or closes one it opened"},
      {"T1.5 M6", "p.ngc:1: T: a tool number is a whole number, 0 or more"},
  };
  // Arcs start at the origin unless a move comes first. `G2 X10 Y1 I5` has its centre at (5, 0): 5
  // from the start but about 5.1 from the end, so it is refused. `G2 X10 R2` spans 10 with a
  // radius of 2, which reaches only 4.
  for (const Case& c : cases) {
    try {
      ReadGcode(c.text, "p.ngc");
      // Reached only when the text was read without an error. An exception of another type is not
      // caught below and fails the test as well.
      ADD_FAILURE() << "read: " << c.text;
    } catch (const EGcodeError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
}

TEST(GcodeReader, AFileThatCannotBeReadIsNamed) {
  // The reasons are the operating system's own texts, and the message carries no line, as no line
  // was read. A directory is a case of its own because on Linux it can be opened for reading and
  // fails only when it is read.
  for (const auto& [name, error] :
       {std::pair<const char*, const char*>{"/nonexistent/part.ngc", "No such file or directory"},
        {"/", "Is a directory"}}) {
    try {
      ReadGcodeFile(name);
      ADD_FAILURE() << name;
    } catch (const EGcodeError& e) {
      EXPECT_EQ(std::string(e.what()), std::string(name).append(": cannot read: ").append(error));
    }
  }
}

}  // namespace
