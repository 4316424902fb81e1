// The import of generated drawings of 10,000 to 1,000,000 entities: in this process (read, chain,
// G-code), as the command `draftlux --gcode FILE -o /dev/null` against `LC_ALL=C wc -w FILE` on the
// same file (also for 10,000 block inserts and for 10,000 splines), with the command's peak memory against
// its budget, and as the window's first frame against the command; and `draftlux --estimate` of a
// program of 1,000,000 lines against `wc -w`, and the window's first frame of that program. The programs run
// through measure_child, which reports their CPU time and peak memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/DrawingGenerator.h"
#include "drawing/Dxf_class.h"
#include "drawing/GCodeWriter.h"

extern char** environ;

namespace {

// Memory the command may take beyond the size of the file, per entity.
constexpr double kBudgetBytesPerEntity = 300;

TGeneratedDrawings* drawings = nullptr;

// CPU time (user + system, seconds) and peak resident memory (bytes) of a finished child.
struct TChildUsage {
  double cpuSeconds = 0;
  double peakBytes = 0;
};

// Runs the program through measure_child, with its output (and, when `quiet`, its messages) going
// to /dev/null, and waits for it.
TChildUsage RunChild(std::vector<std::string> args, const std::vector<std::string>& extraEnvironment,
                     bool quiet = false) {
  const std::string report = drawings->Scratch("usage");
  args.insert(args.begin(), {MEASURE_CHILD_BINARY, report});
  std::vector<std::string> environment(extraEnvironment);
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + args[2]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(args[2] + " failed");
  TChildUsage usage;
  double peakKiB = 0;
  std::FILE* in = std::fopen(report.c_str(), "r");
  const bool read = in && std::fscanf(in, "%lf %lf", &usage.cpuSeconds, &peakKiB) == 2;
  if (in) std::fclose(in);
  if (!read) throw std::runtime_error("no usage report from " + args[2]);
  usage.peakBytes = 1024.0 * peakKiB;
  return usage;
}

TChildUsage WordCount(const std::string& file) { return RunChild({"wc", "-w", file}, {"LC_ALL=C"}); }

// Read, chain and G-code in this process; the program is only measured, not kept.
void BM_Import(benchmark::State& state) {
  const std::string& file = drawings->File(static_cast<size_t>(state.range(0)));
  size_t programBytes = 0;
  for (auto _ : state) {
    TDxf_Class dxf;
    dxf.ImportEntities(file);
    WriteGCodeText(dxf.Entities, [&programBytes](std::string_view text) { programBytes += text.size(); });
  }
  benchmark::DoNotOptimize(programBytes);
  state.SetComplexityN(state.range(0));
}

// The command against the word count on `file`: both run once per iteration, the time reported is
// the command's CPU time, "floor" the word count's and "ratio" the quotient of their sums; the budget
// counts `entities` entities.
void MeasureCommand(benchmark::State& state, const std::string& file, size_t entities) {
  double commandSeconds = 0, wordCountSeconds = 0, peakBytes = 0;
  for (auto _ : state) {
    const TChildUsage command = RunChild({DRAFTLUX_BINARY, "--gcode", file, "-o", "/dev/null"}, {});
    wordCountSeconds += WordCount(file).cpuSeconds;
    commandSeconds += command.cpuSeconds;
    peakBytes = std::max(peakBytes, command.peakBytes);
    state.SetIterationTime(command.cpuSeconds);
  }
  const double fileBytes = static_cast<double>(std::filesystem::file_size(file));
  const double iterations = static_cast<double>(state.iterations());
  // What the program takes before it reads anything (libraries, locale), as `draftlux --help`.
  const double startupBytes = RunChild({DRAFTLUX_BINARY, "--help"}, {}).peakBytes;
  state.counters["file_MB"] = fileBytes / 1e6;
  state.counters["floor_s"] = wordCountSeconds / iterations;
  state.counters["ratio"] = commandSeconds / wordCountSeconds;
  state.counters["peak_MB"] = peakBytes / 1e6;
  state.counters["startup_MB"] = startupBytes / 1e6;
  state.counters["budget_MB"] = (fileBytes + kBudgetBytesPerEntity * static_cast<double>(entities)) / 1e6;
}

void BM_Command(benchmark::State& state) {
  const size_t entities = static_cast<size_t>(state.range(0));
  MeasureCommand(state, drawings->File(entities), entities);
  state.SetComplexityN(state.range(0));
}

// The command on a drawing of inserts of a block of ten entities; the budget counts the entities
// cut (ten per insert).
void BM_CommandInserts(benchmark::State& state) {
  const size_t inserts = static_cast<size_t>(state.range(0));
  MeasureCommand(state, drawings->Inserts(inserts), 10 * inserts);
}

// The command on a drawing of splines, each cut as lines and arcs; the budget counts one entity a
// spline.
void BM_CommandSplines(benchmark::State& state) {
  const size_t splines = static_cast<size_t>(state.range(0));
  MeasureCommand(state, drawings->Splines(splines), splines);
}

// The window's first frame on the same drawing against the command: window_first_frame (the window
// program's start, ended after its first frame) and `draftlux --gcode`, once each per iteration. The
// time reported is the window's CPU time; "ratio" is it over the command's, "peak_MB" the window's
// largest resident size and "budget_MB" twice the command's plus 100 MiB (libraries and GL context).
// Needs an X server (xvfb-run).
void BM_WindowFirstFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("the window needs an X server: run under xvfb-run");
    return;
  }
  const std::string& file = drawings->File(static_cast<size_t>(state.range(0)));
  double windowSeconds = 0, commandSeconds = 0, windowPeak = 0, commandPeak = 0;
  for (auto _ : state) {
    // A configuration folder of its own: the drawings opened here are not the user's recent files.
    const TChildUsage window =
        RunChild({WINDOW_FIRST_FRAME_BINARY, file}, {"XDG_CONFIG_HOME=" + drawings->Scratch("config")});
    const TChildUsage command = RunChild({DRAFTLUX_BINARY, "--gcode", file, "-o", "/dev/null"}, {});
    windowSeconds += window.cpuSeconds;
    commandSeconds += command.cpuSeconds;
    windowPeak = std::max(windowPeak, window.peakBytes);
    commandPeak = std::max(commandPeak, command.peakBytes);
    state.SetIterationTime(window.cpuSeconds);
  }
  state.counters["gcode_s"] = commandSeconds / static_cast<double>(state.iterations());
  state.counters["ratio"] = windowSeconds / commandSeconds;
  state.counters["peak_MB"] = windowPeak / 1e6;
  state.counters["gcode_peak_MB"] = commandPeak / 1e6;
  state.counters["budget_MB"] = (2 * commandPeak + 100 * 1048576.0) / 1e6;
}

// Tool-radius compensation: `draftlux --gcode FILE --tool-diameter 6 --side outside` (its warnings
// discarded) against the plain `draftlux --gcode` and against `--post linuxcnc` (the machine program's
// stages without the offset), once each per iteration, on a drawing of closed outlines (about 100,000
// entities, every chain offset) and on the chained drawing of 100,000 entities (random walks, a few of
// them closed). The time reported is the compensated command's CPU time; "ratio" is it over the plain
// command's, "post_ratio" over the post's.
void BM_Compensation(benchmark::State& state, const std::string& (TGeneratedDrawings::*drawing)(size_t)) {
  const std::string& file = ((*drawings).*drawing)(static_cast<size_t>(state.range(0)));
  const std::vector<std::string> plain = {DRAFTLUX_BINARY, "--gcode", file, "-o", "/dev/null"};
  std::vector<std::string> post = plain, compensated = plain;
  post.insert(post.end(), {"--post", "linuxcnc"});
  compensated.insert(compensated.end(), {"--tool-diameter", "6", "--side", "outside"});
  double plainSeconds = 0, postSeconds = 0, compensatedSeconds = 0, peakBytes = 0;
  for (auto _ : state) {
    const TChildUsage run = RunChild(compensated, {}, true);
    plainSeconds += RunChild(plain, {}).cpuSeconds;
    postSeconds += RunChild(post, {}, true).cpuSeconds;
    compensatedSeconds += run.cpuSeconds;
    peakBytes = std::max(peakBytes, run.peakBytes);
    state.SetIterationTime(run.cpuSeconds);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["plain_s"] = plainSeconds / iterations;
  state.counters["post_s"] = postSeconds / iterations;
  state.counters["ratio"] = compensatedSeconds / plainSeconds;
  state.counters["post_ratio"] = compensatedSeconds / postSeconds;
  state.counters["peak_MB"] = peakBytes / 1e6;
}

// A profile dressed with tabs, ramps and leads against the same machine program without them, on the
// face plate (range 0) and on the drawing of 7,380 closed outlines, 100,006 entities (range 1).
void BM_ProfileDressing(benchmark::State& state) {
  const std::string file = state.range(0) == 0 ? std::string(FACE_PLATE) : drawings->Outlines(100000);
  const std::vector<std::string> plain = {DRAFTLUX_BINARY, "--gcode", file,     "-o",     "/dev/null",
                                          "--post",        "linuxcnc", "--tool-diameter", "6",   "--side",
                                          "outside",       "--depth",  "6",     "--step-down",   "2"};
  std::vector<std::string> dressed = plain;
  dressed.insert(dressed.end(), {"--tabs", "4", "--ramp-angle", "5", "--lead-in", "arc", "--lead-out", "arc"});
  double plainSeconds = 0, dressedSeconds = 0, peakBytes = 0;
  for (auto _ : state) {
    const TChildUsage run = RunChild(dressed, {}, true);
    plainSeconds += RunChild(plain, {}, true).cpuSeconds;
    dressedSeconds += run.cpuSeconds;
    peakBytes = std::max(peakBytes, run.peakBytes);
    state.SetIterationTime(run.cpuSeconds);
  }
  state.counters["plain_s"] = plainSeconds / static_cast<double>(state.iterations());
  state.counters["ratio"] = dressedSeconds / plainSeconds;
  state.counters["peak_MB"] = peakBytes / 1e6;
}

// Drilling: `draftlux --gcode FILE --post linuxcnc --drill --depth 3` on a drawing of points in no
// order (their route and one line a hole), against the plain `draftlux --gcode` of the chained drawing
// of as many entities (about one line an entity). "ratio" is the drilling's CPU over the plain
// command's.
void BM_Drill(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  const std::vector<std::string> drill = {
      DRAFTLUX_BINARY, "--gcode", drawings->Points(count), "-o", "/dev/null", "--post", "linuxcnc", "--drill",
      "--depth",       "3"};
  const std::vector<std::string> plain = {DRAFTLUX_BINARY, "--gcode", drawings->File(count), "-o",
                                          "/dev/null"};
  double plainSeconds = 0, drillSeconds = 0, peakBytes = 0;
  for (auto _ : state) {
    const TChildUsage run = RunChild(drill, {}, true);
    plainSeconds += RunChild(plain, {}).cpuSeconds;
    drillSeconds += run.cpuSeconds;
    peakBytes = std::max(peakBytes, run.peakBytes);
    state.SetIterationTime(run.cpuSeconds);
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["plain_s"] = plainSeconds / iterations;
  state.counters["ratio"] = drillSeconds / plainSeconds;
  state.counters["peak_MB"] = peakBytes / 1e6;
}

// Pockets: `draftlux --gcode FILE --post linuxcnc --tool-diameter 3 --side pocket` on 1,000 pockets
// with an island each, against profiling the same chains (`--side inside`). "ratio" is the pockets'
// CPU over the profiles'.
void BM_Pockets(benchmark::State& state) {
  const std::vector<std::string> profile = {DRAFTLUX_BINARY,
                                            "--gcode",
                                            drawings->Pockets(static_cast<size_t>(state.range(0))),
                                            "-o",
                                            "/dev/null",
                                            "--post",
                                            "linuxcnc",
                                            "--tool-diameter",
                                            "3",
                                            "--side",
                                            "inside"};
  std::vector<std::string> pocket = profile;
  pocket.back() = "pocket";
  double profileSeconds = 0, pocketSeconds = 0, peakBytes = 0;
  for (auto _ : state) {
    const TChildUsage run = RunChild(pocket, {}, true);
    profileSeconds += RunChild(profile, {}, true).cpuSeconds;
    pocketSeconds += run.cpuSeconds;
    peakBytes = std::max(peakBytes, run.peakBytes);
    state.SetIterationTime(run.cpuSeconds);
  }
  state.counters["profile_s"] = profileSeconds / static_cast<double>(state.iterations());
  state.counters["ratio"] = pocketSeconds / profileSeconds;
  state.counters["peak_MB"] = peakBytes / 1e6;
}

// A machine program of `lines` lines as CAM programs write them: passes of straight cuts and half
// circles (G2, G3 with I J) at a plunged depth, travels and retracts between them, line numbers and a
// comment now and then.
std::string ProgramFile(size_t lines) {
  const std::string file = drawings->Scratch("program-" + std::to_string(lines) + ".ngc");
  if (std::filesystem::exists(file)) return file;
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) throw std::runtime_error("cannot write " + file);
  std::fputs("G21 G90 G17 G94 F1200\nG64 P0.01\nM3 S12000\n", out);
  double x = 0, y = 0;
  uint32_t seed = 1;
  const auto next = [&seed] { return (seed = seed * 1664525 + 1013904223) >> 8 & 0xffff; };
  for (size_t line = 4; line + 1 < lines; ++line) {
    const uint32_t r = next();
    const double dx = (r & 0xff) / 10.0 - 12.75, dy = (r >> 8) / 10.0 - 12.75;  // never 0
    switch (line % 16) {
      case 0:
        std::fprintf(out, "G00 Z5.000\n");
        break;
      case 1:
        x += 5 * dx, y += 5 * dy;
        std::fprintf(out, "N%zu G00 X%.3f Y%.3f\n", line, x, y);
        break;
      case 2:
        std::fprintf(out, "G01 Z-1.500 F300 (plunge)\n");
        break;
      case 5:
      case 9:
        // A half circle: the centre halfway to the end.
        std::fprintf(out, "G0%d X%.3f Y%.3f I%.3f J%.3f F1200\n", line % 8 == 5 ? 2 : 3, x + dx, y + dy,
                     dx / 2, dy / 2);
        x += dx, y += dy;
        break;
      default:
        x += dx, y += dy;
        std::fprintf(out, "G01 X%.3f Y%.3f\n", x, y);
        break;
    }
  }
  std::fputs("M2\n", out);
  if (std::fclose(out) != 0) throw std::runtime_error("cannot write " + file);
  return file;
}

// `draftlux --estimate PROGRAM` (the G-code reader and the estimate) against `wc -w` on the same file.
void BM_Estimate(benchmark::State& state) {
  const std::string file = ProgramFile(static_cast<size_t>(state.range(0)));
  double commandSeconds = 0, wordCountSeconds = 0, peakBytes = 0;
  for (auto _ : state) {
    const TChildUsage command = RunChild({DRAFTLUX_BINARY, "--estimate", file}, {});
    wordCountSeconds += WordCount(file).cpuSeconds;
    commandSeconds += command.cpuSeconds;
    peakBytes = std::max(peakBytes, command.peakBytes);
    state.SetIterationTime(command.cpuSeconds);
  }
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  state.counters["floor_s"] = wordCountSeconds / static_cast<double>(state.iterations());
  state.counters["ratio"] = commandSeconds / wordCountSeconds;
  state.counters["peak_MB"] = peakBytes / 1e6;
}

// The window opening the same program (File > Open G-code...) until its first frame: CPU and peak,
// against those of the window's first frame of the drawing of as many entities.
void BM_WindowProgram(benchmark::State& state) {
  const std::string file = ProgramFile(static_cast<size_t>(state.range(0)));
  double seconds = 0, peak = 0;
  for (auto _ : state) {
    const TChildUsage window = RunChild({WINDOW_FIRST_FRAME_BINARY, file}, {}, true);
    seconds += window.cpuSeconds;
    peak = std::max(peak, window.peakBytes);
    state.SetIterationTime(window.cpuSeconds);
  }
  const TChildUsage drawing = RunChild({WINDOW_FIRST_FRAME_BINARY, drawings->File(1000000)}, {}, true);
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["drawing_s"] = drawing.cpuSeconds;
  state.counters["drawing_peak_MB"] = drawing.peakBytes / 1e6;
  state.counters["ratio"] = seconds / static_cast<double>(state.iterations()) / drawing.cpuSeconds;
}

BENCHMARK(BM_Import)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Command)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_CommandInserts)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandSplines)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Compensation, outlines, &TGeneratedDrawings::Outlines)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Compensation, chains, &TGeneratedDrawings::File)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileDressing)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drill)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pockets)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFirstFrame)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Estimate)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowProgram)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TGeneratedDrawings files;
  drawings = &files;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
