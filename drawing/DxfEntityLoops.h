// The entity loops of the DXF reader: each reads one entity's pairs, up to the group 0 that starts
// the next, into a record, and hands it (or the fact that it was left out) to a sink. The ENTITIES
// section and the block definitions both read through them.
#pragma once

#include <string_view>

#include "drawing/BlockInsert.h"
#include "drawing/DxfPairReader.h"
#include "drawing/DxfRecords.h"
#include "drawing/LayerTable.h"

// What the loops read: records in the coordinates of their container (the drawing or a block),
// block references, ellipses and splines, and the kinds left out. Each comes with its layer and
// colour (a record's in its Layer and Colour): settled in the drawing itself, as read in a block.
class TEntitySink : public TRecordOut {
 public:
  virtual void Insert(TInsert&& insert, TEntityStyle style) = 0;
  virtual void Ellipse(TEllipse&& ellipse, TEntityStyle style) = 0;
  virtual void Spline(TSpline&& spline, TEntityStyle style) = 0;
  // A POINT of the container, at its place in it, with its layer and colour as the container takes
  // them (settled in the drawing, as read in a block).
  virtual void StyledPoint(TDrawnPoint&& point, TEntityStyle style) = 0;
  // Whether the container is the drawing itself, rather than a block.
  virtual bool InDrawing() const = 0;
};

class TEntityLoops {
 public:
  TEntityLoops(TDxfPairReader& reader, const TDxfReaderProfile& profile, TLayerTable& layers)
      : reader_(reader), profile_(profile), layers_(layers) {}

  // Reads the entity whose group 0 is the reader's current pair and hands it to `sink`. Returns
  // false when the file ended inside it; else the reader stands on the group 0 after it.
  bool ReadEntity(TEntitySink& sink);
  // Reads over the pairs up to the next group 0; false when the file ends first.
  bool SkipPairs();

 private:
  struct TCommon;
  bool ReadLine(TEntitySink& sink);
  bool ReadCircle(TEntitySink& sink, bool arc);
  bool ReadLwPolyline(TEntitySink& sink);
  bool ReadPolyline(TEntitySink& sink);
  bool ReadVertex(TCadData& polyline);
  bool ReadInsert(TEntitySink& sink);
  bool ReadEllipse(TEntitySink& sink);
  bool ReadSpline(TEntitySink& sink);
  bool ReadPoint(TEntitySink& sink);
  bool ReadOther(TEntitySink& sink, std::string_view kind);
  void Common(TCommon& common) const;
  // Whether an entity read with `common` is cut: one in paper space, or (when `planar`) in another
  // plane than the drawing's, is counted as a `kind` left out.
  bool Kept(const TCommon& common, std::string_view kind, bool planar, TEntitySink& sink) const;
  // Hands a record read with `common` to `sink`, or counts it as left out.
  void Place(TCadData&& record, const TCommon& common, std::string_view kind, TEntitySink& sink) const;
  // The layer and colour of an entity read with `common`, as `sink` takes them.
  TEntityStyle Style(const TCommon& common, const TEntitySink& sink) const;

  TDxfPairReader& reader_;
  const TDxfReaderProfile& profile_;
  TLayerTable& layers_;
};
