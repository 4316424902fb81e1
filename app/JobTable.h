// The job table's model, apart from its widgets: the drawing's layers with entities, each with the job's
// operation that cuts it, and the edit of one row, which gives that layer an operation of its own (or
// a share of one with the same settings) without touching what the job does to the other layers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cam/job/Job.h"
#include "drawing/Dxf_class.h"

struct TJobRow {
  std::string Layer;
  int Colour = 7;
  size_t Entities = 0;  // those that are cut
  // The job's first operation that names the layer; none: the layer is one of no operation.
  std::optional<size_t> Operation;
  // More operations name it after that one.
  size_t FurtherOperations = 0;
};

// A row for each layer of the drawing that has entities to cut, in the order of its layers.
std::vector<TJobRow> JobRows(const TDxf_Class& drawing, const TJob& job);

// The options of a profile that the table's fields set beside its depth, with their captions.
struct TRowOption {
  std::string_view Option;
  const char* Caption;
};
inline constexpr TRowOption kRowProfileOptions[] = {
    {"side", "Side"},           {"direction", "Direction"},  {"start", "Start"},
    {"ramp-angle", "Ramp angle"}, {"tabs", "Tabs"},          {"tab-spacing", "Tab spacing"},
    {"tab-width", "Tab width"}, {"tab-height", "Tab height"}, {"tabs-on", "Tabs on"},
    {"lead-in", "Lead-in"},     {"lead-out", "Lead-out"},    {"lead-radius", "Lead radius"},
    {"lead-length", "Lead length"}, {"overcut", "Overcut"},  {"corners", "Corners"}};

// What the table's fields set for a row's layer.
struct TRowChoice {
  std::optional<TOperationKind> Kind;  // none: the layer leaves its operation
  std::string Tool;                    // a tool number as typed; empty: no tool
  std::string Diameter;                // the tool's diameter as typed; empty: as the job has it
  std::string Depth;                   // as typed; empty: the depth of the machine settings
  // A profile's options, one a kRowProfileOptions, as typed or chosen (an empty one: as the machine
  // settings have it); none at all: the operation's are left as they are.
  std::vector<std::string> Profile = {};
};

// The choice that shows `row` of `job`.
TRowChoice RowChoice(const TJob& job, const TJobRow& row);

// Gives layer `layer` of a drawing whose layers are `layers` the operation `choice` describes: the
// row's operation changed in place when it cuts that layer alone; otherwise one of the layer's own,
// cut where that operation was, and the others keep theirs (a pattern that also named this layer
// becomes the names of the drawing's other layers it named). An operation of the same settings takes
// the layer instead of a new one. A tool the job lacks is added with the diameter given; a diameter
// given for a tool it has becomes that tool's. Returns why the choice is refused ("Depth: not a
// number"), the job then left as it was, or the empty text.
std::string SetRowChoice(TJob& job, const std::vector<TLayer>& layers, const std::string& layer,
                         const TRowChoice& choice);

// "profile", "engrave", "ignore".
const char* OperationKindName(TOperationKind kind);
