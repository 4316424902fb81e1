// Tab places: the stretches of each curve where a tab's middle may stand, and the nearest of them to
// each tab's even share of the length.
#include "cam/ops/Tabs.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace cam;

namespace {

constexpr double kCornerDegrees = 30;

struct TRoom {
  double From, To;    // where the tab's middle may stand
  double HalfLength;  // half the tab's length along the path there
};

// Whether the path turns by more than kCornerDegrees where `before` ends and `after` begins.
bool IsCorner(const TCurve& before, const TCurve& after) {
  const TCutPoint in = TangentAt(before, 1), out = TangentAt(after, 0);
  return std::atan2(std::fabs(Cross(in, out)), Dot(in, out)) > kCornerDegrees * kPi / 180;
}

// The length along curve c of a tab `width` wide on the part's edge; none where no tab fits on it.
std::optional<double> TabLength(const TCurve& c, const TTabRequest& request) {
  if (!c.IsArc) return request.Width;
  // The part's edge runs beside the path on the side away from the waste; the arc's centre is on its
  // left when it turns counter-clockwise.
  const bool centreOnPartSide = (c.Sweep > 0) != request.WasteLeft;
  const double edgeRadius = centreOnPartSide ? c.Radius - request.Radius : c.Radius + request.Radius;
  if (edgeRadius <= 0 || edgeRadius * std::fabs(c.Sweep) < request.Width) return std::nullopt;
  return request.Width * c.Radius / edgeRadius;
}

std::vector<TRoom> RoomsOf(const TMeasuredPath& path, const TTabRequest& request) {
  std::vector<TRoom> rooms;
  const std::vector<TCurve>& curves = path.Curves();
  const size_t n = curves.size();
  const double cornerClearance = request.Width / 2 + request.Radius;
  for (size_t i = 0; i < n; ++i) {
    const std::optional<double> length = TabLength(curves[i], request);
    if (!length) continue;
    const double half = *length / 2;
    const double before =
        IsCorner(curves[(i + n - 1) % n], curves[i]) ? std::max(half, cornerClearance) : half;
    const double after = IsCorner(curves[i], curves[(i + 1) % n]) ? std::max(half, cornerClearance) : half;
    const double from = path.StartOf(i) + before, to = path.StartOf(i + 1) - after;
    if (from <= to) rooms.push_back({from, to, half});
  }
  return rooms;
}

// The distance from a to b round a loop of `length`.
double LoopDistance(double a, double b, double length) {
  const double d = std::fmod(std::fabs(a - b), length);
  return std::min(d, length - d);
}

}  // namespace

size_t TabCount(double length, std::optional<int> count, std::optional<double> spacing) {
  if (count) return static_cast<size_t>(*count);
  if (!spacing) return 0;
  return std::max<size_t>(2, static_cast<size_t>(std::floor(length / *spacing + 1e-9)));
}

std::vector<TTab> PlaceTabs(const TMeasuredPath& path, const TTabRequest& request) {
  const double length = path.Length();
  std::vector<TRoom> rooms = RoomsOf(path, request);
  std::vector<TTab> tabs;
  // No more than the path holds side by side, however many are asked: each tab keeps its width and a
  // tool's diameter from the next.
  const double room = length / (request.Width + 2 * request.Radius);
  const size_t most = std::min(request.Count, static_cast<size_t>(std::min(room, 1e6)) + 1);
  for (size_t k = 0; k < most && !rooms.empty(); ++k) {
    const double wanted = (static_cast<double>(k) + 0.5) * length / static_cast<double>(most);
    // The place allowed nearest the tab's share of the length, kept a tab's length and a tool's
    // diameter away from the tabs placed already.
    std::optional<double> best;
    double bestHalf = 0, bestDistance = INFINITY;
    for (const TRoom& room : rooms) {
      std::vector<std::pair<double, double>> free{{room.From, room.To}};
      for (const TTab& tab : tabs) {
        const double middle = (tab.From + tab.To) / 2;
        const double keep = (tab.To - tab.From) / 2 + room.HalfLength + 2 * request.Radius;
        std::vector<std::pair<double, double>> left;
        for (const auto& [a, b] : free) {
          // The tab's middle may lie a lap away.
          double lo = a, hi = b;
          for (const double m : {middle - length, middle, middle + length}) {
            if (m + keep <= lo || m - keep >= hi) continue;
            if (m - keep > lo) left.emplace_back(lo, std::min(hi, m - keep));
            lo = std::max(lo, m + keep);
          }
          if (lo <= hi) left.emplace_back(lo, hi);
        }
        free = std::move(left);
      }
      for (const auto& [a, b] : free) {
        for (const double w : {wanted - length, wanted, wanted + length}) {
          const double at = std::clamp(w, a, b);
          const double distance = LoopDistance(at, wanted, length);
          if (distance < bestDistance) best = at, bestDistance = distance, bestHalf = room.HalfLength;
        }
      }
    }
    if (!best) break;
    tabs.push_back({*best - bestHalf, *best + bestHalf});
  }
  std::sort(tabs.begin(), tabs.end(), [](const TTab& a, const TTab& b) { return a.From < b.From; });
  return tabs;
}
