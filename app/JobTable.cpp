// The rows of the job table and the edit of one row's operation in the job.
#include "app/JobTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>

#include "cam/program/MachineSettings.h"
#include "drawing/CutPath.h"

namespace {

// Layer names compare as CAD programs compare them: ASCII letters in either case.
bool SameLayer(std::string_view a, std::string_view b) {
  // With both ends given, equal also compares lengths, so "CUT" is not "cut1". The casts are
  // needed because tolower is undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool IsPattern(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

bool NamesLayer(const TJobOperation& operation, const std::string& layer) {
  return std::any_of(operation.Layers.begin(), operation.Layers.end(),
                     [&](const std::string& pattern) { return LayerMatches(pattern, layer); });
}

// Indices in job order. JobRows shows the first as the row's operation and SetRowChoice edits the
// first, so both must go through here. Erasing an operation makes later indices stale.
std::vector<size_t> OperationsOf(const TJob& job, const std::string& layer) {
  std::vector<size_t> found;
  for (size_t o = 0; o < job.Operations.size(); ++o)
    if (NamesLayer(job.Operations[o], layer)) found.push_back(o);
  return found;
}

// The pointer goes into `options` and holds only until that vector changes.
const TJobOption* FindOption(const std::vector<TJobOption>& options, std::string_view name) {
  const auto found =
      std::find_if(options.begin(), options.end(), [&](const TJobOption& o) { return o.Name == name; });
  return found == options.end() ? nullptr : &*found;
}

// Sets option `name` to `value` (empty: takes it away): where the operation has it, or else in
// kMachineOptions' order among the others.
void SetOption(std::vector<TJobOption>& options, std::string_view name, const std::string& value) {
  const auto held =
      std::find_if(options.begin(), options.end(), [&](const TJobOption& o) { return o.Name == name; });
  if (held != options.end()) {
    if (value.empty())
      options.erase(held);
    else
      held->Value = value;
    return;
  }
  if (value.empty()) return;
  // A name that is not in kMachineOptions ranks behind all that are.
  const auto rank = [](std::string_view option) {
    return std::find(std::begin(kMachineOptions), std::end(kMachineOptions), option) -
           std::begin(kMachineOptions);
  };
  // Inserts before the first option of higher rank: rank 5 goes between ranks 2 and 7. The order
  // matters because SameSettings compares the option lists element by element.
  const auto after = std::find_if(options.begin(), options.end(),
                                  [&](const TJobOption& o) { return rank(o.Name) > rank(name); });
  options.insert(after, {std::string(name), value});
}

// `text` as machine option `name` takes it, in its own words ("6.0" is "6"); an empty text for an empty
// text. Sets `reason` when the value is refused.
std::string OptionValue(std::string_view name, const std::string& text, std::string& reason) {
  if (text.empty()) return "";
  // Fresh settings, so the text is judged by itself. The trip through the settings also gives
  // equal values equal text, without which SameSettings would tell "6.0" from "6".
  TMachineSettings settings;
  reason = SetMachineOption(settings, name, text);
  return reason.empty() ? MachineOptionText(settings, name) : "";
}

// Takes `layer` out of operation `index`; a pattern that named it gives way to the names of the
// drawing's other layers it named. True when the operation named nothing else and went.
bool Detach(TJob& job, size_t index, const std::vector<TLayer>& layers, const std::string& layer) {
  TJobOperation& operation = job.Operations[index];
  std::vector<std::string> kept;
  // Looks at what is kept so far, patterns included, so that a layer already covered is not listed
  // again by name.
  const auto keeps = [&](const std::string& name) {
    return std::any_of(kept.begin(), kept.end(), [&](const std::string& p) { return LayerMatches(p, name); });
  };
  for (const std::string& pattern : operation.Layers) {
    if (!LayerMatches(pattern, layer)) {
      kept.push_back(pattern);
    } else if (IsPattern(pattern)) {
      // With layers A1, A2 and A3, taking A2 out of "A*" leaves A1 and A3. The names come from
      // this drawing only, so the operation no longer takes in other layers that the pattern would
      // match.
      for (const TLayer& other : layers)
        if (!SameLayer(other.Name, layer) && LayerMatches(pattern, other.Name) && !keeps(other.Name))
          kept.push_back(other.Name);
    }
  }
  if (kept.empty()) {
    // Ends the reference `operation` and moves later operations down by one index.
    job.Operations.erase(job.Operations.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
  }
  operation.Layers = std::move(kept);
  return false;
}

// Whether two operations cut alike: all but their names, layers and places in a file.
bool SameSettings(const TJobOperation& a, const TJobOperation& b) {
  return a.Kind == b.Kind && a.Tool == b.Tool && a.Options == b.Options && a.Power == b.Power &&
         a.Passes == b.Passes;
}

// `base` in lower case, or with a number after it where the job has an operation of that name.
std::string UniqueName(const TJob& job, const std::string& base) {
  std::string lower = base;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string name = lower;
  // Numbers start at 2: "cut", then "cut 2", then "cut 3".
  for (int n = 2; std::any_of(job.Operations.begin(), job.Operations.end(),
                              [&](const TJobOperation& o) { return o.Name == name; });
       ++n)
    name = lower + " " + std::to_string(n);
  return name;
}

}  // namespace

const char* OperationKindName(TOperationKind kind) {
  switch (kind) {
    case TOperationKind::Engrave:
      return "engrave";
    case TOperationKind::Ignore:
      return "ignore";
    case TOperationKind::Drill:
      return "drill";
    case TOperationKind::Pocket:
      return "pocket";
    case TOperationKind::Profile:
      break;
  }
  return "profile";
}

std::vector<TJobRow> JobRows(const TDxf_Class& drawing, const TJob& job) {
  std::vector<size_t> counts(drawing.Layers.size(), 0);
  // Entities without extent, or with a layer index beyond the table, count for no row; a layer
  // left with zero gets none.
  for (const TCadData& e : drawing.Entities)
    if (e.Layer < counts.size() && !HasNoExtent(e)) ++counts[e.Layer];
  std::vector<TJobRow> rows;
  for (size_t l = 0; l < counts.size(); ++l) {
    if (counts[l] == 0) continue;
    TJobRow row{drawing.Layers[l].Name, drawing.Layers[l].Colour, counts[l], std::nullopt, 0};
    const std::vector<size_t> operations = OperationsOf(job, row.Layer);
    if (!operations.empty()) {
      row.Operation = operations.front();
      // Three operations naming the layer give 2 here; RowChoice and SetRowChoice deal with the
      // first alone.
      row.FurtherOperations = operations.size() - 1;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

TRowChoice RowChoice(const TJob& job, const TJobRow& row) {
  TRowChoice choice;
  if (!row.Operation) return choice;
  const TJobOperation& operation = job.Operations[*row.Operation];
  choice.Kind = operation.Kind;
  if (operation.Tool) {
    choice.Tool = std::to_string(*operation.Tool);
    // A tool number that the job does not list leaves the diameter empty.
    if (const TJobTool* tool = job.FindTool(*operation.Tool)) {
      TMachineSettings settings;
      settings.ToolDiameter = tool->Diameter;
      choice.Diameter = MachineOptionText(settings, "tool-diameter");
    }
  }
  if (const TJobOption* depth = FindOption(operation.Options, "depth")) choice.Depth = depth->Value;
  // One text per entry of kRowProfileOptions, matched by index here and in SetRowChoice. An option
  // the operation lacks stays empty, which SetRowChoice reads as "take it away".
  choice.Profile.resize(std::size(kRowProfileOptions));
  for (size_t k = 0; k < std::size(kRowProfileOptions); ++k)
    if (const TJobOption* option = FindOption(operation.Options, kRowProfileOptions[k].Option))
      choice.Profile[k] = option->Value;
  return choice;
}

std::string SetRowChoice(TJob& job, const std::vector<TLayer>& layers, const std::string& layer,
                         const TRowChoice& choice) {
  // All edits go to a copy, and `job` is assigned only on success, so a refused choice leaves it
  // as it was.
  TJob edited = job;
  const std::vector<size_t> operations = OperationsOf(edited, layer);
  const std::optional<size_t> at =
      operations.empty() ? std::nullopt : std::optional<size_t>(operations.front());
  // No kind takes the layer out of its first operation only; if another one names it too, that one
  // becomes the row's.
  if (!choice.Kind) {
    if (at) Detach(edited, *at, layers, layer);
    job = std::move(edited);
    return "";
  }

  // Starts from the present operation so that what the row does not set, such as its power, passes
  // and other options, carries over.
  TJobOperation operation = at ? edited.Operations[*at] : TJobOperation{};
  operation.Kind = *choice.Kind;
  operation.Line = 0;
  if (operation.Kind == TOperationKind::Ignore) {
    // It cuts nothing: nothing of how it would cut is kept, so that the layers left alone share it.
    operation.Tool.reset();
    operation.Options.clear();
    operation.Power.reset();
    operation.Passes = 1;
  } else {
    std::string reason;
    const std::string depth = OptionValue("depth", choice.Depth, reason);
    if (!reason.empty()) return "Depth: " + reason;
    if (edited.Laser && !depth.empty()) return "Depth: a laser job has none (it cuts in passes)";
    const std::string diameter = OptionValue("tool-diameter", choice.Diameter, reason);
    if (!reason.empty()) return "Diameter: " + reason;
    // An empty tool text leaves the operation without a tool; the diameter is then checked but not
    // stored.
    operation.Tool.reset();
    if (!choice.Tool.empty()) {
      int number = 0;
      const char* end = choice.Tool.data() + choice.Tool.size();
      const auto [stop, error] = std::from_chars(choice.Tool.data(), end, number);
      // The test of `stop` refuses "3a", which from_chars would read as 3; a number too large for
      // int sets `error`.
      if (error != std::errc() || stop != end || number < 1) return "Tool: must be a whole number from 1";
      operation.Tool = number;
      const auto tool = std::find_if(edited.Tools.begin(), edited.Tools.end(),
                                     [&](const TJobTool& t) { return t.Number == number; });
      TMachineSettings settings;
      // An empty diameter gets here too, but ToolDiameter is read below only when it is not empty.
      SetMachineOption(settings, "tool-diameter", diameter);
      if (tool != edited.Tools.end()) {
        // Tools are shared by number, so this changes the diameter for each operation that uses
        // this one.
        if (!diameter.empty()) tool->Diameter = settings.ToolDiameter;
      } else if (diameter.empty()) {
        return "Diameter: tool " + choice.Tool + " is new to the job: give its diameter";
      } else {
        edited.Tools.push_back({number, settings.ToolDiameter, ""});
      }
    }
    SetOption(operation.Options, "depth", depth);
    if (operation.Kind == TOperationKind::Profile) {
      // Options beyond the end of a shorter choice.Profile keep their present values.
      for (size_t k = 0; k < std::size(kRowProfileOptions) && k < choice.Profile.size(); ++k) {
        const std::string value = OptionValue(kRowProfileOptions[k].Option, choice.Profile[k], reason);
        if (!reason.empty()) return std::string(kRowProfileOptions[k].Caption).append(": ").append(reason);
        SetOption(operation.Options, kRowProfileOptions[k].Option, value);
      }
    }
    // Read after the edits above, so it sees the side the operation will really have. With no side
    // given, or "on", a profile may go without a tool.
    const TJobOption* side = FindOption(operation.Options, "side");
    if (operation.Kind == TOperationKind::Profile && side && side->Value != "on" && !operation.Tool)
      return "Tool: a profile " + side->Value + " the lines needs a tool, for its diameter";
    if (operation.Kind == TOperationKind::Pocket && !operation.Tool)
      return "Tool: a pocket needs a tool, for its diameter";
  }

  // Name and position are taken before Detach, which may erase the operation.
  const std::string formerName = at ? edited.Operations[*at].Name : "";
  const size_t position = at ? *at : edited.Operations.size();
  // Comes before the search for equal settings, so an operation about to go cannot be found. If A
  // and B share one and A is saved unchanged, A is taken out, B's operation matches, and A joins
  // it again.
  const bool alone = at && Detach(edited, *at, layers, layer);
  operation.Layers = {layer};
  const auto same = std::find_if(edited.Operations.begin(), edited.Operations.end(),
                                 [&](const TJobOperation& o) { return SameSettings(o, operation); });
  if (same != edited.Operations.end()) {
    same->Layers.push_back(layer);
  } else {
    // An operation that was this layer's alone keeps its name; one split off or new is named after
    // the layer.
    operation.Name = alone ? formerName : UniqueName(edited, layer);
    // The position is still valid after an erase. Editing the middle one of a, b, c gives a, new,
    // c if b went, or a, new, b, c if b still has other layers.
    edited.Operations.insert(edited.Operations.begin() + static_cast<std::ptrdiff_t>(position),
                             std::move(operation));
  }
  job = std::move(edited);
  return "";
}
