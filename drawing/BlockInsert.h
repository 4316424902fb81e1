// Blocks and their inserts: the block definitions a drawing holds, and an INSERT (MINSERT rows and
// columns, nested blocks) expanded in place into records transformed to where it puts them.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "drawing/CurveFit.h"
#include "drawing/DxfPairReader.h"
#include "drawing/DxfRecords.h"
#include "drawing/Dxf_class.h"
#include "drawing/LayerTable.h"

// Where records go once they are in drawing coordinates, and what was left out.
class TRecordOut {
 public:
  virtual ~TRecordOut() = default;
  virtual void Record(TCadData&& record) = 0;
  virtual void Skipped(std::string_view kind, int count) = 0;
  // A POINT, placed as records are, on its layer.
  virtual void Point(TDrawnPoint&& point) = 0;
};

// Records into `out` on the layer and in the colour of the entity they are made of (a curve's
// fitted polyline, an insert's copies).
class TStyledOut final : public TRecordOut {
 public:
  TStyledOut(TRecordOut& out, TEntityStyle style) : out_(out), style_(style) {}
  void Record(TCadData&& record) override {
    SetStyle(record, style_);
    out_.Record(std::move(record));
  }
  void Skipped(std::string_view kind, int count) override { out_.Skipped(kind, count); }
  void Point(TDrawnPoint&& point) override {
    point.Layer = style_.Layer;
    out_.Point(std::move(point));
  }

 private:
  TRecordOut& out_;
  TEntityStyle style_;
};

// A block reference. The block's base point goes to (X, Y); its contents are scaled, then turned
// by Rotation, then placed; MINSERT copies are spaced along the insert's turned axes, unscaled.
struct TInsert {
  std::string Block;
  double X = 0, Y = 0;
  double ScaleX = 1, ScaleY = 1;
  double Rotation = 0;  // degrees, counter-clockwise
  int Columns = 1, Rows = 1;
  double ColumnSpacing = 0, RowSpacing = 0;
  bool Mirrored = false;  // extrusion (0, 0, -1): the placed block is mirrored in x
  size_t Line = 0;        // of the INSERT, for messages
};

// x' = A x + B y + X, y' = C x + D y + Y.
struct TAffine {
  double A = 1, B = 0, C = 0, D = 1, X = 0, Y = 0;
  // This map applied after `inner`.
  TAffine After(const TAffine& inner) const;
};

// An entity of a block as read: a record in block coordinates, or a curve or an insert, which
// become records only once the map of an insert is known; with its layer and colour as read, which
// each insert settles.
struct TBlockItem {
  std::variant<TCadData, TInsert, TEllipse, TSpline, TDrawnPoint> Shape;
  TEntityStyle Style;
};

struct TBlock {
  double BaseX = 0, BaseY = 0;
  std::vector<TBlockItem> Items;      // in file order, in block coordinates
  std::vector<TSkippedKind> Skipped;  // left out of every insert of the block
  bool Expanding = false;             // an insert of it is being expanded
};

// What the expansion of inserts may make at the most (records, vertices and copies visited): a
// few hundred megabytes of records. A hostile file of nested MINSERTs would make far more.
inline constexpr size_t kMostInsertedElements = 4'000'000;
// How deep blocks may be nested in each other.
inline constexpr int kDeepestNesting = 16;

class TBlockTable {
 public:
  TBlockTable(const TDxfReaderProfile& profile, const TLayerTable& layers)
      : profile_(profile), layers_(layers) {}
  // A definition under `name` (names are compared without regard to case); a later one of the same
  // name replaces it.
  void Define(std::string_view name, TBlock block);
  // Hands the records of `insert`'s block to `out`, in drawing coordinates, copy after copy and in
  // the block's order, nested inserts expanded in their place, each on the layer and in the colour
  // that the insert of settled `style` gives it. Raises EDxfFileError through `reader` for a block
  // that is not defined, that inserts itself, that is nested deeper than kDeepestNesting, or whose
  // expansion makes more than kMostInsertedElements.
  void Expand(const TInsert& insert, TEntityStyle style, TRecordOut& out, const TDxfPairReader& reader) {
    ExpandAt(insert, style, TAffine{}, 0, out, reader);
  }

 private:
  void ExpandAt(const TInsert& insert, TEntityStyle style, const TAffine& outer, int depth, TRecordOut& out,
                const TDxfPairReader& reader);

  const TDxfReaderProfile& profile_;
  const TLayerTable& layers_;
  std::map<std::string, TBlock, std::less<>> blocks_;
  size_t elements_ = 0;
};

// `record` mapped by `map` into `out`: one record, the fitted ellipse of a circle, an arc or a
// polyline's bulges under a map that does not keep shapes, or none (counted as skipped) under a map
// that flattens it.
void TransformRecord(const TCadData& record, const TAffine& map, const TDxfReaderProfile& profile,
                     TRecordOut& out);
