// The drawing as the view draws it: its entities sorted into a grid of tiles, so that a frame sends
// only the tiles that reach into the view, and each tile compiled into a display list per zoom band
// (a size of a pixel, in steps of two) when a frame first needs it there. Lists are kept while their
// band is in use, so that panning and zooming within a band compile nothing again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "drawing/Dxf_class.h"

// What a frame shows of the drawing plane: a box in drawing units that holds the view, and the size of
// a pixel there (in drawing units, the largest along any direction).
struct TViewArea {
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  double Pixel = 0;
};

// The area that the current OpenGL viewport, projection and model-view matrix show of the plane z = 0.
// A view that sees the plane edge on shows all of it.
TViewArea CurrentViewArea();

class TViewTiles {
 public:
  TViewTiles() = default;
  ~TViewTiles();
  TViewTiles(const TViewTiles&) = delete;
  TViewTiles& operator=(const TViewTiles&) = delete;

  // Sorts the entities into tiles afresh and forgets every compiled list. `entities` must stay as
  // they are while the tiles are used. With `layerColours` (0xRRGGBB by layer index) each entity is
  // drawn in its layer's colour; without, the lists set no colour and draw in the one current.
  void Index(const std::vector<TCadData>& entities, std::vector<unsigned> layerColours = {});
  // The display lists of the tiles that reach into `area`, compiled for its band where they are not
  // yet; compiling needs the rendering context current.
  std::vector<unsigned> ListsFor(const TViewArea& area);

  // Vertices held in compiled lists, over every band kept.
  size_t KeptVertices() const { return keptVertices_; }

 private:
  struct TBox {
    float MinX, MinY, MaxX, MaxY;
  };
  struct TTile {
    uint32_t First = 0, Count = 0;  // its entities in order_
    TBox Box{};                     // the union of theirs
  };
  struct TBand {
    unsigned Base = 0;              // list of tile t: Base + t
    std::vector<uint8_t> Compiled;  // per tile
    size_t Vertices = 0;
    uint64_t LastUsed = 0;
  };

  TBand& BandFor(int band);
  void Compile(const TTile& tile, unsigned list, double pixel, TBand& band);
  void Forget();

  const std::vector<TCadData>* entities_ = nullptr;
  std::vector<unsigned> layerColours_;
  std::vector<uint32_t> order_;  // entity numbers, tile by tile, in cutting order within a tile
  std::vector<TBox> boxes_;      // the box of each entity in order_
  std::vector<TTile> tiles_;
  std::map<int, TBand> bands_;
  size_t keptVertices_ = 0;
  uint64_t frames_ = 0;
};
