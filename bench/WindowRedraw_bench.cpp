// The cost of one frame of the drawing view: drawn from the compiled display list (a redraw after a
// drag or a wheel step), and compiled afresh first (after an import). Run under an X server
// (xvfb-run); the drawing is a grid of small squares, circles, arcs and closed polylines with a bulge.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/fInfo.h"
#include "app/fMain.h"
#include "platform/forms/Application.h"

namespace {

// `count` entities in cells of 10 units: four lines of a square, a circle, an arc of 270 degrees or a
// closed four-vertex polyline whose second segment bulges, in turn.
std::vector<TCadData> Grid(int count) {
  std::vector<TCadData> entities;
  const int side = static_cast<int>(std::sqrt(count)) + 1;
  for (int cell = 0; static_cast<int>(entities.size()) < count; ++cell) {
    const double x = cell % side * 10.0, y = cell / side * 10.0;
    TCadData e;
    switch (cell % 4) {
      case 0: {
        const double corners[5][2] = {{x, y}, {x + 6, y}, {x + 6, y + 6}, {x, y + 6}, {x, y}};
        for (int i = 0; i < 4 && static_cast<int>(entities.size()) < count; ++i) {
          TCadData line;
          line.Kind = ekLine;
          line.X1 = corners[i][0], line.Y1 = corners[i][1], line.X2 = corners[i + 1][0],
          line.Y2 = corners[i + 1][1];
          entities.push_back(line);
        }
        continue;
      }
      case 1:
        e.Kind = ekCircle;
        e.CenterX = x + 3, e.CenterY = y + 3, e.Radius = 3;
        break;
      case 2:
        e.Kind = ekArc;
        e.CenterX = x + 3, e.CenterY = y + 3, e.Radius = 3, e.StartAngle = 30, e.EndAngle = 300;
        e.X1 = e.CenterX + 3 * std::cos(30 * M_PI / 180), e.Y1 = e.CenterY + 3 * std::sin(30 * M_PI / 180);
        break;
      default:
        e.Kind = ekPolyline;
        e.PolylineFlag = 1;
        e.Vertices = {{x, y}, {x + 6, y, x + 6, y + 3, 87.2, 0.4, 3.4}, {x + 6, y + 6}, {x, y + 6}};
        e.VertexCount = 4;
        break;
    }
    entities.push_back(e);
  }
  return entities;
}

// The main window shown once for the whole program, with its view ready.
TFrmMain& Window() {
  static std::unique_ptr<TFrmMain> window = [] {
    Application->Initialize();
    auto main = std::make_unique<TFrmMain>();
    main->Show();
    main->TmOpenGL->SetEnabled(false);
    return main;
  }();
  return *window;
}

void Load(TFrmMain& window, int count) {
  window.Dxf->Entities = Grid(count);
  const int side = static_cast<int>(std::sqrt(count)) + 1;
  window.Dxf->MinX = window.Dxf->MinY = 0;
  window.Dxf->MaxX = window.Dxf->MaxY = side * 10.0;
  window.ImportDrawing("");
  window.DrawScene();
  glFinish();
}

// A frame after a drag step: the list as compiled, moved.
void BM_RedrawAfterDrag(benchmark::State& state) {
  TFrmMain& window = Window();
  Load(window, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    window.DragX += 0.01;
    window.DrawScene();
    glFinish();
  }
  state.counters["entities"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RedrawAfterDrag)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A frame after an import: the list compiled again, then drawn (every tick did this before).
void BM_RedrawWithCompile(benchmark::State& state) {
  TFrmMain& window = Window();
  Load(window, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    window.ListOutdated = true;
    window.DrawScene();
    glFinish();
  }
  state.counters["entities"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RedrawWithCompile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
