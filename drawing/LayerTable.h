// The layers of a drawing as the reader meets them: the LAYER table's names and colours, layers
// first used by entities, and the layer and colour that an entity takes where it is placed (in the
// drawing itself, or by the insert of its block).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drawing/Dxf_class.h"

// Values of group 62 that name no colour of their own.
inline constexpr int kColourByBlock = 0, kColourByLayer = 256;
// The colour of a layer that the LAYER table does not colour, and of BYBLOCK in the drawing itself.
inline constexpr int kDefaultColour = 7;
// No layer index: an entity without group 8, before it is put on layer "0".
inline constexpr uint32_t kNoLayer = UINT32_MAX;

// An entity's layer (an index into the table) and colour: as read, or settled once placed.
struct TEntityStyle {
  uint32_t Layer = kNoLayer;
  int Colour = kColourByLayer;
};

inline void SetStyle(TCadData& record, TEntityStyle style) {
  record.Layer = style.Layer;
  record.Colour = static_cast<int16_t>(style.Colour);
}

// An entity's group 62: a value out of the colour numbers' range counts as BYLAYER.
inline int EntityColour(int group62) {
  return group62 >= kColourByBlock && group62 <= kColourByLayer ? group62 : kColourByLayer;
}

// A name as CAD programs compare the names of layers and blocks: ASCII letters in upper case.
std::string NameKey(std::string_view name);

// Settling an entity's style runs once per entity read: inline, so that it costs a few compares.
class TLayerTable {
 public:
  // The layers go into `layers`, in the order of the LAYER table, then of first use.
  explicit TLayerTable(std::vector<TLayer>& layers) : layers_(layers) {}

  // A LAYER table entry: its name (the spelling kept) and group 62, negative for a layer that is
  // off; a colour out of range gives kDefaultColour.
  void Define(std::string_view name, int group62);
  // The index of the layer `name`, added with kDefaultColour when it is new.
  uint32_t Index(std::string_view name);
  // The index of layer "0".
  uint32_t Zero();

  // The layer and colour of an entity of the drawing itself: BYLAYER its layer's colour, BYBLOCK
  // kDefaultColour. `read` names its layer.
  TEntityStyle InDrawing(TEntityStyle read) const {
    if (read.Colour == kColourByBlock) read.Colour = kDefaultColour;
    if (read.Colour == kColourByLayer) read.Colour = layers_[read.Layer].Colour;
    return read;
  }
  // The layer and colour of a block's entity where an insert of settled style `insert` places it:
  // on layer "0" it takes the insert's layer, BYBLOCK the insert's colour, BYLAYER the colour of
  // the layer it ends on.
  TEntityStyle Placed(TEntityStyle read, TEntityStyle insert) const {
    if (read.Layer == zero_) read.Layer = insert.Layer;
    if (read.Colour == kColourByBlock) read.Colour = insert.Colour;
    return InDrawing(read);
  }

 private:
  std::vector<TLayer>& layers_;
  std::unordered_map<std::string, uint32_t> indices_;  // by NameKey
  uint32_t zero_ = kNoLayer;
  // The name last looked up, as it was spelt: entities mostly come in runs on one layer.
  std::string lastName_;
  uint32_t lastIndex_ = kNoLayer;
};
