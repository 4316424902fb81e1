// The grid's cells: about as many as boxes, and not smaller than a box on average, so that a box
// is filed under a few cells and a cell holds a few boxes.
#include "cam/geometry/BoxGrid.h"

namespace cam {

namespace {
constexpr size_t kMostCellsAcross = 4096;
}

TBoxGrid::TBoxGrid(std::vector<TBox> boxes) : boxes_(std::move(boxes)) {
  if (boxes_.empty()) return;
  bounds_ = boxes_[0];
  double sides = 0;
  for (const TBox& b : boxes_) {
    bounds_ = {std::min(bounds_.MinX, b.MinX), std::min(bounds_.MinY, b.MinY), std::max(bounds_.MaxX, b.MaxX),
               std::max(bounds_.MaxY, b.MaxY)};
    sides += std::max(b.MaxX - b.MinX, b.MaxY - b.MinY);
  }
  const double width = bounds_.MaxX - bounds_.MinX, height = bounds_.MaxY - bounds_.MinY;
  const double count = static_cast<double>(boxes_.size());
  side_ = std::max(std::sqrt(std::max(width, 1e-9) * std::max(height, 1e-9) / count), sides / count);
  side_ = std::max({side_, width / kMostCellsAcross, height / kMostCellsAcross, 1e-9});
  // Extents beyond the range of double (a drawing with absurd coordinates) give one cell.
  const auto across = [&](double extent) {
    const double cells = extent / side_;
    return cells >= 0 && cells <= kMostCellsAcross ? static_cast<size_t>(cells) + 1 : size_t{1};
  };
  columns_ = across(width);
  rows_ = across(height);

  starts_.assign(columns_ * rows_ + 1, 0);
  const auto forEachCell = [&](const TBox& b, auto&& take) {
    for (size_t y = Row(b.MinY), y1 = Row(b.MaxY); y <= y1; ++y)
      for (size_t x = Column(b.MinX), x1 = Column(b.MaxX); x <= x1; ++x) take(y * columns_ + x);
  };
  for (const TBox& b : boxes_) forEachCell(b, [&](size_t cell) { ++starts_[cell + 1]; });
  for (size_t c = 1; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
  entries_.resize(starts_.back());
  std::vector<uint32_t> filled(starts_.begin(), starts_.end() - 1);
  for (size_t i = 0; i < boxes_.size(); ++i)
    forEachCell(boxes_[i], [&](size_t cell) { entries_[filled[cell]++] = static_cast<uint32_t>(i); });
}

}  // namespace cam
