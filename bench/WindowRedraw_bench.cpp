// The cost of a frame of the drawing view on the import benchmark's drawings (10,000 to 1,000,000
// lines, arcs and bulged polylines): a redraw after a pan step, after a wheel notch, and at a zoom
// band not drawn before, at the fit and zoomed in by wheel notches. The times are the CPU time of the whole
// process (the software renderer's threads too). Run under an X server (xvfb-run); the first frame's cost is
// the import benchmark's (BM_WindowFirstFrame).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/ViewZoom.h"
#include "app/fInfo.h"
#include "app/fMain.h"
#include "bench/DrawingGenerator.h"
#include "platform/forms/Application.h"
#include "scenelib/Lumora.h"

namespace {

TGeneratedDrawings drawings;

// The main window shown once for the whole program, its timer stopped: the benchmark draws.
TFrmMain& Window() {
  static std::unique_ptr<TFrmMain> window = [] {
    // A configuration folder of its own: the drawings opened here are not the user's recent files.
    setenv("XDG_CONFIG_HOME", drawings.Scratch("config").c_str(), 1);
    Application->Initialize();
    auto main = std::make_unique<TFrmMain>();
    main->Show();
    main->TmOpenGL->SetEnabled(false);
    return main;
  }();
  return *window;
}

void Frame(TFrmMain& window) {
  window.DrawScene();
  glFinish();
}

// The drawing of `count` entities imported (unless it is already), fitted, zoomed in by `notches` and
// drawn once.
TFrmMain& Loaded(size_t count, int notches) {
  static size_t loaded = 0;
  TFrmMain& window = Window();
  if (loaded != count) window.ImportDrawing(drawings.File(count));
  loaded = count;
  window.PanX = window.PanY = 0;
  window.Zoom = FittedZoom(*window.Dxf, window.Zoom);
  for (int i = 0; i < notches; ++i) window.Zoom = WheelZoom(window.Zoom, 1, true);
  ReSizeWindows_wh(window.Zoom, window.POpenGL->Width(), window.POpenGL->Height());
  Frame(window);
  return window;
}

void Report(benchmark::State& state, TFrmMain& window) {
  state.counters["entities"] = static_cast<double>(state.range(0));
  state.counters["notches_in"] = static_cast<double>(state.range(1));
  state.counters["kept_vertices"] = static_cast<double>(window.ViewTiles.KeptVertices());
}

// A frame after a drag step of a few pixels, back and forth.
void BM_PanRedraw(benchmark::State& state) {
  TFrmMain& window = Loaded(static_cast<size_t>(state.range(0)), static_cast<int>(state.range(1)));
  const double step = 4 * 2.0 * window.Zoom / window.POpenGL->Height();
  for (auto _ : state) {
    window.DragX = window.DragX > 0 ? 0 : step;
    window.ViewChanged = true;
    Frame(window);
  }
  window.DragX = 0;
  Report(state, window);
}

// A frame after a wheel notch, in and out in turn (so the lists of both zooms are kept after the first).
void BM_WheelZoomRedraw(benchmark::State& state) {
  TFrmMain& window = Loaded(static_cast<size_t>(state.range(0)), static_cast<int>(state.range(1)));
  bool in = true;
  for (auto _ : state) {
    window.WheelSteps = 1;
    (in ? window.ZoomInRequest : window.ZoomOutRequest) = true;
    window.TmOpenGLTimer();
    glFinish();
    in = !in;
  }
  Report(state, window);
}

// A frame at a zoom band that has no lists yet, as after a wheel notch into it: the tiles in view
// compiled for the band, then drawn.
void BM_NewBandRedraw(benchmark::State& state) {
  TFrmMain& window = Loaded(static_cast<size_t>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    window.ViewTiles.Index(window.Dxf->Entities);
    window.ViewChanged = true;
    state.ResumeTiming();
    Frame(window);
  }
  Report(state, window);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const int count : {10000, 100000, 1000000})
    for (const int notches : {0, 30}) b->Args({count, notches});
  b->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PanRedraw)->Apply(Sizes);
BENCHMARK(BM_WheelZoomRedraw)->Apply(Sizes);
BENCHMARK(BM_NewBandRedraw)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
