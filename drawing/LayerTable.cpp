// The layer table: names compared without regard to case, entries added on first use, and the
// rules by which an entity's layer and colour are settled.
#include "drawing/LayerTable.h"

std::string NameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

void TLayerTable::Define(std::string_view name, int group62) {
  TLayer& layer = layers_[Index(name)];
  layer.Name = name;
  if (group62 >= 1 && group62 <= 255)
    layer.Colour = group62;
  else if (group62 <= -1 && group62 >= -255)
    layer.Colour = -group62;
  else
    layer.Colour = kDefaultColour;
}

uint32_t TLayerTable::Index(std::string_view name) {
  if (lastIndex_ != kNoLayer && name == lastName_) return lastIndex_;
  std::string key = NameKey(name);
  const auto [found, added] = indices_.try_emplace(std::move(key), static_cast<uint32_t>(layers_.size()));
  if (added) {
    layers_.push_back(TLayer{AnsiString(name), kDefaultColour});
    if (found->first == "0") zero_ = found->second;
  }
  lastName_ = name;
  lastIndex_ = found->second;
  return lastIndex_;
}

uint32_t TLayerTable::Zero() { return zero_ != kNoLayer ? zero_ : Index("0"); }
