// The section scan: the header's units, the block definitions, and the entities of the first
// ENTITIES section read into records in file order, each insert expanded where it stands.
#include "drawing/DxfReader.h"

#include <string_view>
#include <utility>

#include "drawing/BlockInsert.h"
#include "drawing/CurveRecords.h"
#include "drawing/CutPath.h"
#include "drawing/DxfEntityLoops.h"
#include "drawing/SkippedKinds.h"

namespace {

// Entity records reserved up front: one per this many bytes of the file, more than real files
// hold, so that the list does not grow by copying itself. Reserved memory that stays unused is
// never touched and costs no physical memory.
constexpr size_t kFileBytesPerEntity = 100;

// $INSUNITS codes for $MEASUREMENT 0 (imperial) and 1 (metric).
constexpr int kInches = 1, kMillimetres = 4;

void Widen(TDrawingExtents& extents, const TCadData& e) {
  switch (e.Kind) {
    case ekLine:
      extents.WidenX(e.X1);
      extents.WidenY(e.Y1);
      extents.WidenX(e.X2);
      extents.WidenY(e.Y2);
      break;
    case ekCircle:
    case ekArc:
      extents.WidenX(e.CenterX);
      extents.WidenY(e.CenterY);
      break;
    default:
      for (const TPolyline& v : e.Vertices) {
        extents.WidenX(v.X);
        extents.WidenY(v.Y);
      }
      break;
  }
}

// The drawing itself: records widen the extents and join the list, curves are fitted, inserts
// expanded.
class TModelSpace final : public TEntitySink {
 public:
  TModelSpace(TDxfDrawing& drawing, TBlockTable& blocks, const TDxfPairReader& reader,
              const TDxfReaderProfile& profile)
      : drawing_(drawing), blocks_(blocks), reader_(reader), profile_(profile), skipped_(drawing.Skipped) {}
  void Record(TCadData&& e) override {
    if (profile_.CountNoExtent && HasNoExtent(e)) skipped_.Add(NoExtentKind(e));
    Widen(drawing_.Extents, e);
    drawing_.Entities.push_back(std::move(e));
  }
  void Skipped(std::string_view kind, int count) override { skipped_.Add(kind, count); }
  void Insert(TInsert&& insert, TEntityStyle style) override {
    blocks_.Expand(insert, style, *this, reader_);
  }
  void Ellipse(TEllipse&& ellipse, TEntityStyle style) override {
    TStyledOut styled(*this, style);
    RecordEllipse(ellipse, profile_, "ELLIPSE", styled);
  }
  void Spline(TSpline&& spline, TEntityStyle style) override {
    TStyledOut styled(*this, style);
    RecordSpline(spline, profile_, styled);
  }
  void StyledPoint(TDrawnPoint&& point, TEntityStyle style) override {
    point.Layer = style.Layer;
    Point(std::move(point));
  }
  void Point(TDrawnPoint&& point) override { drawing_.Points.push_back(point); }
  bool InDrawing() const override { return true; }

 private:
  TDxfDrawing& drawing_;
  TBlockTable& blocks_;
  const TDxfPairReader& reader_;
  const TDxfReaderProfile& profile_;
  TSkippedCounter skipped_;
};

// A block definition's contents, kept as read until the block is inserted.
class TBlockContents final : public TEntitySink {
 public:
  explicit TBlockContents(TBlock& block) : block_(block), skipped_(block.Skipped) {}
  void Record(TCadData&& e) override {
    const TEntityStyle style{e.Layer, e.Colour};
    block_.Items.push_back(TBlockItem{std::move(e), style});
  }
  void Insert(TInsert&& insert, TEntityStyle style) override {
    block_.Items.push_back(TBlockItem{std::move(insert), style});
  }
  void Ellipse(TEllipse&& ellipse, TEntityStyle style) override {
    block_.Items.push_back(TBlockItem{std::move(ellipse), style});
  }
  void Spline(TSpline&& spline, TEntityStyle style) override {
    block_.Items.push_back(TBlockItem{std::move(spline), style});
  }
  // Kept as read, placed by each insert (and counted as left out by each, as the block's records of
  // kinds not cut are).
  void StyledPoint(TDrawnPoint&& point, TEntityStyle style) override {
    block_.Items.push_back(TBlockItem{std::move(point), style});
  }
  // Points come into a block only as read, with their style.
  void Point(TDrawnPoint&& point) override { StyledPoint(std::move(point), {point.Layer, kColourByLayer}); }
  bool InDrawing() const override { return false; }
  // Attribute definitions are templates for the attributes of inserts, not shown in them.
  void Skipped(std::string_view kind, int count) override {
    if (kind != "ATTDEF") skipped_.Add(kind, count);
  }

 private:
  TBlock& block_;
  TSkippedCounter skipped_;
};

class TSectionScan {
 public:
  TSectionScan(TDxfPairReader& reader, const TDxfReaderProfile& profile, TDxfDrawing& drawing)
      : reader_(reader),
        profile_(profile),
        drawing_(drawing),
        layers_(drawing.Layers),
        blocks_(profile, layers_),
        loops_(reader, profile, layers_) {}

  void Run() {
    more_ = reader_.Next();
    while (more_) {
      if (!AtGroupZero("SECTION")) {
        if (AtGroupZero("EOF")) break;
        more_ = reader_.Next();
        continue;
      }
      more_ = reader_.Next();
      const std::string_view name = more_ && reader_.Code() == 2 ? reader_.Value() : std::string_view();
      if (name == "ENTITIES") return ReadEntities();
      if (name == "HEADER") {
        ReadHeader();
      } else if (name == "TABLES") {
        ReadTables();
      } else if (name == "BLOCKS") {
        ReadBlocks();
      } else {
        while (more_ && !AtGroupZero("ENDSEC")) more_ = reader_.Next();
      }
      if (more_) more_ = reader_.Next();  // over ENDSEC
    }
    throw EDxfFileError(reader_.FileName(), "the file has no ENTITIES section");
  }

 private:
  bool AtGroupZero(std::string_view value) const { return reader_.Code() == 0 && reader_.Value() == value; }

  // $INSUNITS, or $MEASUREMENT when there is none; each as the group 70 after its group 9.
  void ReadHeader() {
    int insunits = -1, measurement = -1;
    int* variable = nullptr;
    while ((more_ = reader_.Next()) && !AtGroupZero("ENDSEC")) {
      if (reader_.Code() == 9) {
        const std::string_view name = reader_.Value();
        variable = name == "$INSUNITS" ? &insunits : name == "$MEASUREMENT" ? &measurement : nullptr;
      } else if (reader_.Code() == 70 && variable) {
        *variable = reader_.Integer();
        variable = nullptr;
      }
    }
    if (insunits >= 0)
      drawing_.Units = insunits;
    else if (measurement == 0 || measurement == 1)
      drawing_.Units = measurement == 0 ? kInches : kMillimetres;
  }

  // The LAYER table's entries, each a LAYER with its name (group 2) and colour (62); the other
  // tables are read over.
  void ReadTables() {
    more_ = reader_.Next();
    while (more_ && !AtGroupZero("ENDSEC")) {
      if (AtGroupZero("LAYER"))
        ReadLayer();
      else
        more_ = reader_.Code() == 0 ? loops_.SkipPairs() : reader_.Next();
    }
  }

  void ReadLayer() {
    std::string name;
    bool named = false;
    int colour = kDefaultColour;
    while ((more_ = reader_.Next()) && reader_.Code() != 0) {
      if (reader_.Code() == 2) {
        name = reader_.Value();
        named = true;
      }
      if (reader_.Code() == 62) colour = reader_.IntegerOr(kDefaultColour);
    }
    if (named) layers_.Define(name, colour);
  }

  void ReadBlocks() {
    more_ = reader_.Next();
    while (more_ && !AtGroupZero("ENDSEC")) {
      if (AtGroupZero("BLOCK"))
        ReadBlock();
      else
        more_ = reader_.Code() == 0 ? loops_.SkipPairs() : reader_.Next();
    }
  }

  // A BLOCK with its name and base point, its entities, and ENDBLK.
  void ReadBlock() {
    std::string name;
    TBlock block;
    while ((more_ = reader_.Next()) && reader_.Code() != 0) {
      if (reader_.Code() == 2) name = reader_.Value();
      if (reader_.Code() == 10) block.BaseX = reader_.Real();
      if (reader_.Code() == 20) block.BaseY = reader_.Real();
    }
    TBlockContents contents(block);
    while (more_ && !AtGroupZero("ENDBLK") && !AtGroupZero("ENDSEC")) more_ = loops_.ReadEntity(contents);
    if (more_ && AtGroupZero("ENDBLK")) more_ = loops_.SkipPairs();
    blocks_.Define(name, std::move(block));
  }

  void ReadEntities() {
    drawing_.Entities.reserve(reader_.FileSize() / kFileBytesPerEntity);
    TModelSpace model(drawing_, blocks_, reader_, profile_);
    more_ = reader_.Next();
    while (more_ && !AtGroupZero("ENDSEC") && !AtGroupZero("EOF"))
      more_ = reader_.Code() == 0 ? loops_.ReadEntity(model) : reader_.Next();
    if (!more_ && profile_.RefuseCutShort)
      reader_.Fail(reader_.ValueLine(),
                   "the file ends inside the ENTITIES section, without its ENDSEC: it is cut short");
  }

  TDxfPairReader& reader_;
  const TDxfReaderProfile& profile_;
  TDxfDrawing& drawing_;
  TLayerTable layers_;
  TBlockTable blocks_;
  TEntityLoops loops_;
  bool more_ = false;
};

}  // namespace

TDxfDrawing ReadDxfDrawing(TDxfPairReader& reader, const TDxfReaderProfile& profile) {
  TDxfDrawing drawing;
  TSectionScan(reader, profile, drawing).Run();
  return drawing;
}

TDxfDrawing ReadDxfFile(const std::string& fileName, const TDxfReaderProfile& profile) {
  TDxfPairReader reader(fileName);
  return ReadDxfDrawing(reader, profile);
}
