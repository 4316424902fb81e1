// window_idle [ENTITIES] [SECONDS]: the CPU the window takes while nobody uses it. Starts draftlux on a
// generated drawing of ENTITIES entities (100,000 unless given) on the X server of DISPLAY, waits until
// its start-up has settled, then reports the CPU time (user + system) the program used over SECONDS
// (10 unless given) as a share of one core. A measurement, not a test: the view's timer still ticks
// 64 times a second and must find nothing to draw.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/DrawingGenerator.h"

namespace {

// User + system CPU seconds of process `pid` so far, from /proc.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The fields after the command's name, which ends with the last ')'.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stoull(field);
    if (i == 15) system = std::stoull(field);
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
  const size_t entities = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
  const double seconds = argc > 2 ? std::strtod(argv[2], nullptr) : 10;
  if (!std::getenv("DISPLAY")) {
    std::fputs("window_idle: needs an X server (DISPLAY)\n", stderr);
    return 2;
  }
  TGeneratedDrawings drawings;
  const std::string file = drawings.File(entities);
  // A home of its own: the program's recent files are not the user's.
  const std::string home = drawings.Scratch("home");
  std::filesystem::create_directories(home);
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    execl(DRAFTLUX_BINARY, DRAFTLUX_BINARY, file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Start-up: reading, listing and the first frames; then nothing happens.
  double before = -1;
  for (int i = 0; i < 120; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double now = CpuSeconds(pid);
    if (now - before < 0.01) break;  // settled: under 2 % over half a second
    before = now;
  }
  const double start = CpuSeconds(pid);
  const auto wallStart = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double used = CpuSeconds(pid) - start;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  std::printf("window idle on %zu entities: %.3f s CPU over %.1f s = %.2f %% of a core\n", entities, used,
              wall, 100 * used / wall);
  return 0;
}
