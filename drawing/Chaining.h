// Entity chaining: reorders entity records into connected cutting chains, turning round the
// records that continue a chain backwards. Shared by the program and the G-code library.
#pragma once

#include <cmath>
#include <vector>

#include "drawing/Dxf_class.h"

// Two points meet when their x and their y each differ by less than this.
inline constexpr double kChainTolerance = 0.001;

inline bool PointsMeet(double ax, double ay, double bx, double by) {
  return std::fabs(ax - bx) < kChainTolerance && std::fabs(ay - by) < kChainTolerance;
}

// Rewrites `entities` in cutting order, every record once, each with Used set.
void ChainEntities(std::vector<TCadData>& entities);

// Turns a record round: end points and arc angles exchanged; a polyline's outline vertices in
// reverse order, their bulge data moved so that each vertex again describes the segment that
// follows it (the same arcs, run the other way).
void ReverseEntity(TCadData& entity);
