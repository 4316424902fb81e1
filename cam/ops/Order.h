// The order in which a machine program cuts its contours.
#pragma once

#include <cstddef>
#include <vector>

#include "cam/geometry/Contour.h"
#include "cam/program/MachineSettings.h"

// The contours' indices in cutting order. File: as they come. InsideFirst: the open contours first, as
// they come; then the closed ones, each only once every closed contour inside it (see NestContours)
// has been cut, so that a part's holes and islands are cut before the outline that frees it from the
// sheet; among the contours free to be cut, the one that starts nearest to where the tool stands
// goes next (the tool starts where the open contours leave it, or at the origin).
std::vector<size_t> OrderContours(const std::vector<TContour>& contours, TCutOrder order);
