// The machine options' values: read and checked from their texts, and written back as such.
#include "cam/program/MachineSettings.h"

#include <charconv>
#include <cmath>

#include "cam/program/Choices.h"
#include "platform/vcl/NumberText.h"

namespace {

constexpr TChoice<TPost> kPosts[] = {
    {"linuxcnc", TPost::LinuxCNC}, {"grbl", TPost::Grbl}, {"grbl-laser", TPost::GrblLaser}};
constexpr TChoice<TUnitsChoice> kUnits[] = {{"mm", TUnitsChoice::Mm}, {"inch", TUnitsChoice::Inch}};
constexpr TChoice<TCutOrder> kOrders[] = {{"file", TCutOrder::File},
                                          {"inside-first", TCutOrder::InsideFirst}};
constexpr TChoice<TToolSide> kSides[] = {
    {"outside", TToolSide::Outside}, {"inside", TToolSide::Inside}, {"on", TToolSide::On}};

// What a number must be to be taken.
enum class TRange { AboveZero, NotNegative, AtLeastNumberStep };

std::string SetNumber(double& field, std::string_view value, TRange range) {
  double number = 0;
  try {
    number = StrToFloat(value);
  } catch (const EConvertError&) {
    return "not a number";
  }
  if (!std::isfinite(number)) return "not a number";
  switch (range) {
    case TRange::AboveZero:
      if (number <= 0) return "must be above 0";
      break;
    case TRange::NotNegative:
      if (number < 0) return "must not be negative";
      break;
    case TRange::AtLeastNumberStep:
      // Finer passes would not show in the program's numbers.
      if (number < 0.0001) return "must be at least 0.0001";
      break;
  }
  field = number;
  return "";
}

std::string SetOptionalNumber(std::optional<double>& field, std::string_view value, TRange range) {
  double number = 0;
  std::string reason = SetNumber(number, value, range);
  if (reason.empty()) field = number;
  return reason;
}

// The shortest text that reads back as the same number, with "." whatever the locale.
std::string NumberText(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string NumberText(const std::optional<double>& value) { return value ? NumberText(*value) : ""; }

}  // namespace

std::string SetMachineOption(TMachineSettings& settings, std::string_view name, std::string_view value) {
  if (name == "post") return SetChoice(settings.Post, kPosts, value);
  if (name == "units") return SetChoice(settings.Units, kUnits, value);
  if (name == "order") return SetChoice(settings.Order, kOrders, value);
  if (name == "safe-z") return SetNumber(settings.SafeZ, value, TRange::AboveZero);
  if (name == "feed") return SetNumber(settings.Feed, value, TRange::AboveZero);
  if (name == "plunge-feed") return SetOptionalNumber(settings.PlungeFeed, value, TRange::AboveZero);
  if (name == "depth") return SetNumber(settings.Depth, value, TRange::NotNegative);
  if (name == "step-down") return SetOptionalNumber(settings.StepDown, value, TRange::AtLeastNumberStep);
  if (name == "spindle") return SetOptionalNumber(settings.Spindle, value, TRange::AboveZero);
  if (name == "tool-diameter") return SetNumber(settings.ToolDiameter, value, TRange::AboveZero);
  if (name == "side") return SetChoice(settings.Side, kSides, value);
  if (name == "rapid-rate") return SetNumber(settings.RapidRate, value, TRange::AboveZero);
  if (name == "accel") return SetNumber(settings.Accel, value, TRange::AboveZero);
  if (name == "tool-change-time") return SetNumber(settings.ToolChangeTime, value, TRange::NotNegative);
  return "unknown option";
}

std::string MachineOptionText(const TMachineSettings& settings, std::string_view name) {
  if (name == "post") return ChoiceText(settings.Post, kPosts);
  if (name == "units") return ChoiceText(settings.Units, kUnits);
  if (name == "order") return ChoiceText(settings.Order, kOrders);
  if (name == "safe-z") return NumberText(settings.SafeZ);
  if (name == "feed") return NumberText(settings.Feed);
  if (name == "plunge-feed") return NumberText(settings.PlungeFeed);
  if (name == "depth") return NumberText(settings.Depth);
  if (name == "step-down") return NumberText(settings.StepDown);
  if (name == "spindle") return NumberText(settings.Spindle);
  if (name == "tool-diameter") return settings.ToolDiameter > 0 ? NumberText(settings.ToolDiameter) : "";
  if (name == "side") return ChoiceText(settings.Side, kSides);
  if (name == "rapid-rate") return NumberText(settings.RapidRate);
  if (name == "accel") return NumberText(settings.Accel);
  if (name == "tool-change-time") return NumberText(settings.ToolChangeTime);
  return "";
}

std::optional<TMachineConflict> FindMachineConflict(const TMachineSettings& settings) {
  if (settings.Side != TToolSide::On && settings.ToolDiameter <= 0)
    return TMachineConflict{"side", "tool-diameter"};
  return std::nullopt;
}

std::string MachineSettingsConflict(const TMachineSettings& settings) {
  const std::optional<TMachineConflict> conflict = FindMachineConflict(settings);
  if (!conflict) return "";
  // Appended: GCC 12 at -O3 flags a text literal + a temporary std::string with a false -Werror=restrict.
  return std::string("--")
      .append(conflict->Option)
      .append(" ")
      .append(MachineOptionText(settings, conflict->Option))
      .append(" needs --")
      .append(conflict->Needs);
}
