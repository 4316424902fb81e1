// Tiles of the drawing and their display lists per zoom band.
#include "app/ViewTiles.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "app/LayerColours.h"
#include "app/ViewStrips.h"
#include "drawing/CutPath.h"

namespace {

// About this many entities a tile, in at most this many tiles each way.
constexpr double kEntitiesPerTile = 128;
constexpr int kMaxTilesPerSide = 128;
// Compiled vertices kept over the bands not in use; beyond, the longest unused band goes.
constexpr size_t kKeptVertexBudget = 4'000'000;

struct TBounds {
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -minX, maxY = -minX;
  void Add(double x, double y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  void AddCircle(TCutPoint centre, double radius) {
    Add(centre.X - radius, centre.Y - radius);
    Add(centre.X + radius, centre.Y + radius);
  }
  bool Finite() const {
    return std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY);
  }
};

// A box that holds the entity's cut path: an arc is taken as its whole circle.
TBounds BoundsOf(const TCadData& e) {
  TBounds bounds;
  ForEachCutSegment(e, [&](const TCutSegment& s) {
    bounds.Add(s.Start.X, s.Start.Y);
    bounds.Add(s.End.X, s.End.Y);
    if (s.IsArc) bounds.AddCircle(s.Center, std::hypot(s.Start.X - s.Center.X, s.Start.Y - s.Center.Y));
  });
  return bounds;
}

bool Overlap(double aMin, double aMax, double bMin, double bMax) { return aMin <= bMax && bMin <= aMax; }

}  // namespace

TViewArea CurrentViewArea() {
  GLint viewport[4];
  GLdouble modelView[16], projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  // The plane's point (x, y, 0) reaches window pixel (a x + b y + e, c x + d y + f) under an
  // orthographic projection (w stays 1).
  double m[4][4];
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      m[row][col] = 0;
      for (int k = 0; k < 4; ++k) m[row][col] += projection[k * 4 + row] * modelView[col * 4 + k];
    }
  const double sx = viewport[2] / 2.0, sy = viewport[3] / 2.0;
  const double a = m[0][0] * sx, b = m[0][1] * sx, e = (m[0][3] + 1) * sx + viewport[0];
  const double c = m[1][0] * sy, d = m[1][1] * sy, f = (m[1][3] + 1) * sy + viewport[1];
  // The largest stretch of the map (its largest singular value): pixels per drawing unit.
  const double p = a * a + c * c, q = b * b + d * d, r = a * b + c * d;
  const double stretch = std::sqrt((p + q) / 2 + std::sqrt((p - q) * (p - q) / 4 + r * r));
  TViewArea area;
  area.Pixel = stretch > 0 ? 1 / stretch : std::numeric_limits<double>::infinity();
  const double det = a * d - b * c;
  if (!(std::fabs(det) > 1e-12 * stretch * stretch) || !std::isfinite(det)) {
    const double inf = std::numeric_limits<double>::infinity();
    area.MinX = area.MinY = -inf;
    area.MaxX = area.MaxY = inf;
    return area;
  }
  area.MinX = area.MinY = std::numeric_limits<double>::infinity();
  area.MaxX = area.MaxY = -area.MinX;
  for (const double wx : {static_cast<double>(viewport[0]), static_cast<double>(viewport[0] + viewport[2])})
    for (const double wy :
         {static_cast<double>(viewport[1]), static_cast<double>(viewport[1] + viewport[3])}) {
      const double x = (d * (wx - e) - b * (wy - f)) / det, y = (a * (wy - f) - c * (wx - e)) / det;
      area.MinX = std::min(area.MinX, x), area.MaxX = std::max(area.MaxX, x);
      area.MinY = std::min(area.MinY, y), area.MaxY = std::max(area.MaxY, y);
    }
  return area;
}

TViewTiles::~TViewTiles() { Forget(); }

void TViewTiles::Forget() {
  for (auto& [number, band] : bands_) glDeleteLists(band.Base, static_cast<GLsizei>(band.Compiled.size()));
  bands_.clear();
  keptVertices_ = 0;
}

void TViewTiles::Index(const std::vector<TCadData>& entities, std::vector<unsigned> layerColours) {
  Forget();
  entities_ = &entities;
  layerColours_ = std::move(layerColours);
  order_.clear();
  boxes_.clear();
  tiles_.clear();

  // The boxes of the entities that are drawn, and the box of them all.
  std::vector<TBox> boxes(entities.size());
  std::vector<uint8_t> drawn(entities.size());
  TBounds all;
  size_t count = 0;
  for (size_t i = 0; i < entities.size(); ++i) {
    const TBounds b = BoundsOf(entities[i]);
    if (!b.Finite()) continue;
    drawn[i] = 1;
    ++count;
    boxes[i] = {ViewFloat(b.minX), ViewFloat(b.minY), ViewFloat(b.maxX), ViewFloat(b.maxY)};
    all.Add(b.minX, b.minY);
    all.Add(b.maxX, b.maxY);
  }
  if (count == 0) return;

  // A square grid over that box; an entity goes to the tile of its box's centre.
  const int side =
      std::clamp(static_cast<int>(std::ceil(std::sqrt(count / kEntitiesPerTile))), 1, kMaxTilesPerSide);
  const double width = all.maxX - all.minX, height = all.maxY - all.minY;
  const auto cell = [&](double at, double from, double size) {
    const double share = (at - from) / size * side;  // not a number when the size overflows
    if (!(share > 0)) return 0;
    return static_cast<int>(std::min(share, side - 1.0));
  };
  std::vector<uint32_t> tileOf(entities.size());
  tiles_.resize(static_cast<size_t>(side) * side);
  for (size_t i = 0; i < entities.size(); ++i) {
    if (!drawn[i]) continue;
    const TBox& b = boxes[i];
    const int column = cell((static_cast<double>(b.MinX) + b.MaxX) / 2, all.minX, width);
    const int row = cell((static_cast<double>(b.MinY) + b.MaxY) / 2, all.minY, height);
    tileOf[i] = static_cast<uint32_t>(row * side + column);
    ++tiles_[tileOf[i]].Count;
  }
  // Counting sort: the entities of each tile stay in cutting order.
  uint32_t first = 0;
  for (TTile& tile : tiles_) {
    tile.First = first;
    first += tile.Count;
    tile.Count = 0;
    tile.Box = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  }
  order_.resize(count);
  boxes_.resize(count);
  for (size_t i = 0; i < entities.size(); ++i) {
    if (!drawn[i]) continue;
    TTile& tile = tiles_[tileOf[i]];
    const uint32_t at = tile.First + tile.Count++;
    order_[at] = static_cast<uint32_t>(i);
    const TBox& b = boxes_[at] = boxes[i];
    tile.Box = {std::min(tile.Box.MinX, b.MinX), std::min(tile.Box.MinY, b.MinY),
                std::max(tile.Box.MaxX, b.MaxX), std::max(tile.Box.MaxY, b.MaxY)};
  }
}

TViewTiles::TBand& TViewTiles::BandFor(int number) {
  auto found = bands_.find(number);
  if (found != bands_.end()) return found->second;
  // Room first: the bands longest unused go while the kept lists are over the budget.
  while (keptVertices_ > kKeptVertexBudget && !bands_.empty()) {
    auto oldest = std::min_element(bands_.begin(), bands_.end(), [](const auto& x, const auto& y) {
      return x.second.LastUsed < y.second.LastUsed;
    });
    glDeleteLists(oldest->second.Base, static_cast<GLsizei>(oldest->second.Compiled.size()));
    keptVertices_ -= oldest->second.Vertices;
    bands_.erase(oldest);
  }
  TBand& band = bands_[number];
  band.Base = glGenLists(static_cast<GLsizei>(tiles_.size()));
  band.Compiled.assign(band.Base ? tiles_.size() : 0, 0);
  return band;
}

std::vector<unsigned> TViewTiles::ListsFor(const TViewArea& area) {
  std::vector<unsigned> lists;
  if (tiles_.empty() || !(area.Pixel > 0) || !std::isfinite(area.Pixel)) return lists;
  // Bands of a factor two: the chords are those of the band's smallest pixel, fine enough for all of
  // it.
  const int number = std::ilogb(area.Pixel);
  const double pixel = std::ldexp(1.0, number);
  TBand& band = BandFor(number);
  band.LastUsed = ++frames_;
  if (band.Compiled.empty()) return lists;
  for (size_t t = 0; t < tiles_.size(); ++t) {
    const TTile& tile = tiles_[t];
    if (tile.Count == 0 || !Overlap(tile.Box.MinX, tile.Box.MaxX, area.MinX, area.MaxX) ||
        !Overlap(tile.Box.MinY, tile.Box.MaxY, area.MinY, area.MaxY))
      continue;
    const unsigned list = band.Base + static_cast<unsigned>(t);
    if (!band.Compiled[t]) Compile(tile, list, pixel, band);
    band.Compiled[t] = 1;
    lists.push_back(list);
  }
  return lists;
}

void TViewTiles::Compile(const TTile& tile, unsigned list, double pixel, TBand& band) {
  // An entity on a layer the drawing does not list is drawn as one of colour 7 would be.
  const auto colourOf = [this](uint32_t entity) -> std::optional<unsigned> {
    if (layerColours_.empty()) return std::nullopt;
    const uint32_t layer = (*entities_)[entity].Layer;
    return layer < layerColours_.size() ? layerColours_[layer] : LayerColour(7);
  };
  const float small = ViewFloat(pixel / 2);
  size_t vertices = 0;
  glNewList(list, GL_COMPILE);
  // Runs of entities of one colour, each with strips of its own; without colours the tile is one run.
  for (uint32_t k = tile.First, end = tile.First + tile.Count; k < end;) {
    const std::optional<unsigned> colour = colourOf(order_[k]);
    TStripBuilder strips(pixel);
    for (; k < end && colourOf(order_[k]) == colour; ++k) {
      const TBox& b = boxes_[k];
      strips.AddEntity((*entities_)[order_[k]], b.MaxX - b.MinX < small && b.MaxY - b.MinY < small);
    }
    strips.EndStrip();
    if (colour) glColor3ub(*colour >> 16 & 0xff, *colour >> 8 & 0xff, *colour & 0xff);
    for (size_t s = 0; s < strips.First.size(); ++s) {
      glBegin(GL_LINE_STRIP);
      const float* v = strips.Vertices.data() + 2 * static_cast<size_t>(strips.First[s]);
      for (int i = 0; i < strips.Count[s]; ++i, v += 2) glVertex2f(v[0], v[1]);
      glEnd();
    }
    if (!strips.Points.empty()) {
      glBegin(GL_POINTS);
      for (size_t i = 0; i < strips.Points.size(); i += 2) glVertex2f(strips.Points[i], strips.Points[i + 1]);
      glEnd();
    }
    vertices += (strips.Vertices.size() + strips.Points.size()) / 2;
  }
  glEndList();
  band.Vertices += vertices;
  keptVertices_ += vertices;
}
