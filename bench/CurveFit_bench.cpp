// The curve fitting of 10,000 splines and of 10,000 ellipses as drawings hold them: smooth
// cubics of 4 to 12 control points and ellipses, whole and partial, from 5 to 200 units across.
// Reports the time per batch and the elements per curve.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "drawing/CurveFit.h"

namespace {

constexpr int kCurves = 10000;

// The logarithm is what is uniform, so equal ratios are equally likely: between 5 and 200, half of
// the draws fall below 31.6, the square root of 5 * 200. `low` must be above zero.
double LogUniform(std::mt19937& random, double low, double high) {
  return std::exp(std::uniform_real_distribution<double>(std::log(low), std::log(high))(random));
}

// Control points that walk forward and sway, as splines traced along a part's outline do.
std::vector<TSpline> Splines() {
  std::mt19937 random(7);
  std::vector<TSpline> splines;
  for (int i = 0; i < kCurves; ++i) {
    TSpline s;
    const int points = std::uniform_int_distribution<int>(4, 12)(random);
    const double size = LogUniform(random, 5, 200);
    // The walk takes one step fewer than there are points: a size of 120 with 6 points gives steps
    // of 20 and a path of 100.
    const double step = size / points;
    double x = 0, y = 0, heading = std::uniform_real_distribution<double>(0, 6.28)(random);
    for (int k = 0; k < points; ++k) {
      s.Control.push_back({1000 + x, 500 + y});
      heading += std::uniform_real_distribution<double>(-1.2, 1.2)(random);
      x += step * std::cos(heading);
      y += step * std::sin(heading);
    }
    // Clamped knots, `points` + 4 of them as a cubic needs: 6 points give 0 0 0 0 1 2 3 3 3 3, and
    // 4 points have no inner knots.
    s.Knots.assign(4, 0);
    for (int k = 1; k + 3 < points; ++k) s.Knots.push_back(k);
    s.Knots.insert(s.Knots.end(), 4, points - 3);
    splines.push_back(s);
  }
  return splines;
}

std::vector<TEllipse> Ellipses() {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<TEllipse> ellipses;
  for (int i = 0; i < kCurves; ++i) {
    // Half the length, so 2.5 to 100 here makes 5 to 200 across.
    const double major = LogUniform(random, 2.5, 100), angle = 6.28 * unit(random);
    const bool whole = unit(random) < 0.5;
    ellipses.push_back({{100 * unit(random), 100 * unit(random)},
                        {major * std::cos(angle), major * std::sin(angle)},
                        0.1 + 0.9 * unit(random),
                        whole ? 0 : 6.28 * unit(random),
                        whole ? 6.283185307179586 : 6.28 * unit(random)});
  }
  return ellipses;
}

template <typename Curve, typename Fit>
void FitAll(benchmark::State& state, const std::vector<Curve>& curves, Fit fit) {
  size_t elements = 0;
  for (auto _ : state) {
    // Reset in each pass, so that the counter below reports one batch and not the sum over the
    // iterations.
    elements = 0;
    for (const Curve& c : curves) {
      const std::vector<TPolyline> vertices = fit(c);
      // n vertices bound n - 1 elements; the test for empty keeps the unsigned subtraction from
      // wrapping round.
      elements += vertices.empty() ? 0 : vertices.size() - 1;
    }
    benchmark::DoNotOptimize(elements);
  }
  state.counters["elements_per_curve"] = static_cast<double>(elements) / static_cast<double>(curves.size());
  // The inverted rate comes out as seconds per curve: a batch of 20 ms over 10,000 curves shows 2
  // us.
  state.counters["time_per_curve"] =
      benchmark::Counter(static_cast<double>(curves.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FitSplines(benchmark::State& state) {
  // Static, so made once and outside the timed loop, even when the library calls this function
  // again to settle the iteration count.
  static const std::vector<TSpline> splines = Splines();
  FitAll(state, splines, [](const TSpline& s) { return FitSpline(s); });
}
BENCHMARK(BM_FitSplines)->Unit(benchmark::kMillisecond);

void BM_FitEllipses(benchmark::State& state) {
  static const std::vector<TEllipse> ellipses = Ellipses();
  FitAll(state, ellipses, [](const TEllipse& e) { return FitEllipse(e); });
}
BENCHMARK(BM_FitEllipses)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
