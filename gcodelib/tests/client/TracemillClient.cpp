// An outside program built the way a user of the library builds one: the folder of Tracemill.h on
// the include path and -lTracemill, nothing of this project's build. Converts the drawing named on
// the command line and prints its lines; exits 1 when the library answers wrongly.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "Tracemill.h"

static int failures = 0;

static void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "outside client: %s\n", what);
    ++failures;
  }
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.dxf\n", argv[0]);
    return 2;
  }
  const std::string fileName = argv[1];

  std::vector<AnsiString> lines{"(outside client)"};
  Tracemill(fileName, lines);
  Check(lines.size() > 2 && lines[0] == "(outside client)", "the drawing's lines were not appended");
  Check(lines.size() > 1 && lines[1].compare(0, 5, "G01 X") == 0, "the first line is no G01 move");
  const std::vector<AnsiString> once = lines;

  Tracemill(fileName, lines);
  Check(lines.size() == 2 * once.size() - 1 &&
            std::equal(once.begin() + 1, once.end(), lines.begin() + static_cast<long>(once.size())),
        "a second conversion did not append the same lines again");

  const std::string missing = fileName + ".missing";
  try {
    Tracemill(missing, lines);
    Check(false, "a missing file raised no error");
  } catch (const std::runtime_error& error) {
    Check(std::strstr(error.what(), missing.c_str()) != nullptr, "the error does not name the missing file");
  }
  Check(lines.size() == 2 * once.size() - 1, "a missing file appended lines");

  for (size_t i = 1; i < once.size(); ++i) std::puts(once[i].c_str());
  return failures == 0 ? 0 : 1;
}
