// The VRML mesh readers on generated grid meshes: the scanner alone (no GL), and ReadWrl with the
// compile of its display list in a real context (needs an X server, e.g. xvfb-run).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// After the benchmark framework: X11 defines None as a macro.
#include "scenelib/Lumora.h"
#include "scenelib/WrlScan.h"
#include "scenelib/tests/GlTestContext.h"

namespace {

// An n x n grid of squares, two triangles each, in the readers' layout.
std::string GridMesh(int n) {
  std::ostringstream out;
  out << "Material { diffuseColor [ 0.6 0.6 0.7 ] }\npoint [\n";
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i)
      out << i * 0.5 << ' ' << j * 0.5 << ' ' << (i * j % 7) * 0.125 << (i == n && j == n ? "\n" : ",\n");
  out << "]\ncoordIndex [\n";
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
      const bool last = i == n - 1 && j == n - 1;
      out << a << ", " << b << ", " << d << ", -1,\n"
          << a << ", " << d << ", " << c << (last ? ", -1\n" : ", -1,\n");
    }
  out << "]\n";
  return out.str();
}

void BM_ScanWrl(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = GridMesh(n);
  std::vector<cModelVertex> vertices;
  std::vector<cModelNormal> faces;
  for (auto _ : state) {
    std::istringstream in(text);
    WrlScanState scan;
    ScanWrl(in, WrlLayout::Mesh, vertices, faces, scan);
    benchmark::DoNotOptimize(faces.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["faces"] = 2.0 * n * n;
}
BENCHMARK(BM_ScanWrl)->Arg(10)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_ReadWrl(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = "/tmp/wrl_read_bench_" + std::to_string(getpid()) + ".wrl";
  std::ofstream(path) << GridMesh(n);
  GlTestContext context;
  for (auto _ : state) {
    unsigned list = 0;
    int lastPoint = 0, lastFace = 0;
    ReadWrl(path, list, lastPoint, lastFace, true, nullptr);
    state.PauseTiming();
    glDeleteLists(list, 1);
    state.ResumeTiming();
  }
  std::remove(path.c_str());
  state.counters["faces"] = 2.0 * n * n;
}
BENCHMARK(BM_ReadWrl)->Arg(10)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
