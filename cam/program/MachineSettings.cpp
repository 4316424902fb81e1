// The machine options' values: read and checked from their texts, and written back as such.
#include "cam/program/MachineSettings.h"

#include <charconv>
#include <cmath>

#include "cam/program/Choices.h"
#include "platform/vcl/NumberText.h"

namespace {

// Turns option texts into checked settings and settings back into texts, and finds settings that
// do not go together. SetMachineOption picks a setter by name; the setter writes the field only
// when the text is accepted, and otherwise returns the reason, an empty text meaning success.
// MachineOptionText goes the other way and shares the keyword tables, so a word changed in a table
// changes for both. A value without an entry, such as TPost::None here, is written as an empty
// text and cannot be chosen by a word. The conflict checks compare several options, so they belong
// after the last one is set.
constexpr TChoice<TPost> kPosts[] = {
    {"linuxcnc", TPost::LinuxCNC}, {"grbl", TPost::Grbl}, {"grbl-laser", TPost::GrblLaser}};
constexpr TChoice<TUnitsChoice> kUnits[] = {{"mm", TUnitsChoice::Mm}, {"inch", TUnitsChoice::Inch}};
constexpr TChoice<TCutOrder> kOrders[] = {{"file", TCutOrder::File},
                                          {"inside-first", TCutOrder::InsideFirst}};
constexpr TChoice<TToolSide> kSides[] = {{"outside", TToolSide::Outside},
                                         {"inside", TToolSide::Inside},
                                         {"on", TToolSide::On},
                                         {"pocket", TToolSide::Pocket}};
// TCutDirection::Drawn has no word, so once climb or conventional is set, no option text leads
// back to it. The start point's Drawn, below, does have one.
constexpr TChoice<TCutDirection> kDirections[] = {{"climb", TCutDirection::Climb},
                                                  {"conventional", TCutDirection::Conventional}};
constexpr TChoice<TStartPoint> kStarts[] = {{"drawn", TStartPoint::Drawn},
                                            {"longest-edge", TStartPoint::LongestEdge}};
constexpr TChoice<TTabsOn> kTabsOn[] = {{"outlines", TTabsOn::Outlines}, {"all", TTabsOn::All}};
// "none" is a word of its own here, so a lead that is switched off is written as "none" and not as
// the empty text of an option that is not set.
constexpr TChoice<TLeadKind> kLeads[] = {
    {"arc", TLeadKind::Arc}, {"line", TLeadKind::Line}, {"none", TLeadKind::None}};
constexpr TChoice<TCornerRelief> kCorners[] = {
    {"dogbone", TCornerRelief::Dogbone}, {"tbone", TCornerRelief::TBone}, {"none", TCornerRelief::None}};

// What a number must be to be taken.
enum class TRange { AboveZero, NotNegative, AtLeastNumberStep, Angle, Stepover };

// Reads into a local number and assigns the field as the last step, after every check, so that a
// refused text leaves the old value standing. The range decides both the limits and the wording of
// the refusal.
std::string SetNumber(double& field, std::string_view value, TRange range) {
  double number = 0;
  try {
    number = StrToFloat(value);
  } catch (const EConvertError&) {
    return "not a number";
  }
  // Must come before the ranges: comparisons with NaN are false, so NaN would pass each of the
  // tests below and land in the field.
  if (!std::isfinite(number)) return "not a number";
  switch (range) {
    case TRange::AboveZero:
      if (number <= 0) return "must be above 0";
      break;
    case TRange::NotNegative:
      if (number < 0) return "must not be negative";
      break;
    case TRange::Angle:
      // Both ends are left out because AppendProfilePasses takes the tangent as the ramp's slope:
      // 0 degrees would give slope 0, which it treats as no ramp, and the tangent has no finite
      // value at 90.
      if (number <= 0 || number >= 90) return "must be above 0 and below 90";
      break;
    case TRange::Stepover:
      // A fraction of the tool's diameter: at 0.9 a tool 10 wide moves over by 9, so neighbouring
      // passes still overlap by 1.
      if (number <= 0 || number > 0.9) return "must be above 0 and at most 0.9";
      break;
    case TRange::AtLeastNumberStep:
      // Finer passes would not show in the program's numbers.
      if (number < 0.0001) return "must be at least 0.0001";
      break;
  }
  field = number;
  return "";
}

// A flag: "1" sets it, "0" clears it.
std::string SetFlag(bool& field, std::string_view value) {
  // The text is compared as it stands, so "true" or "01" is refused and the flag keeps its value.
  if (value != "1" && value != "0") return "must be 1 or 0";
  field = value == "1";
  return "";
}

// Goes through a local number because the field may be empty: a refused value must leave it empty,
// not holding a 0 that would count as given.
std::string SetOptionalNumber(std::optional<double>& field, std::string_view value, TRange range) {
  double number = 0;
  std::string reason = SetNumber(number, value, range);
  if (reason.empty()) field = number;
  return reason;
}

// The shortest text that reads back as the same number, with "." whatever the locale.
std::string NumberText(double value) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough and the error code
  // needs no look. to_chars writes no terminating zero, hence the string built from the two ends.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string NumberText(const std::optional<double>& value) { return value ? NumberText(*value) : ""; }

// A count of one or more; setting it clears `other`, the other way of giving the same thing.
std::string SetCount(std::optional<int>& field, std::optional<double>& other, std::string_view value) {
  double number = 0;
  const std::string reason = SetNumber(number, value, TRange::AboveZero);
  if (!reason.empty()) return reason;
  // The range check has let fractions through: 0.5 and 2.5 are above 0 but differ from their
  // floor. The upper limit also keeps the cast to int below within its range.
  if (number != std::floor(number) || number > 1e6) return "must be a whole number from 1 to 1000000";
  field = static_cast<int>(number);
  // Cleared only now that the count is accepted; a refused count leaves an earlier spacing in
  // force.
  other.reset();
  return "";
}

// Tabs per contour or the spacing of tabs: the one given last holds.
std::string SetSpacing(TProfileSettings& profile, std::string_view value) {
  // The count has to go once a spacing is accepted, because TabCount looks at the count first:
  // with "tabs" 4 followed by "tab-spacing" 50, a count left behind would win over the spacing
  // given last.
  const std::string reason = SetOptionalNumber(profile.TabSpacing, value, TRange::AboveZero);
  if (reason.empty()) profile.Tabs.reset();
  return reason;
}

}  // namespace

// Hands the text to the setter that fits the option's field and returns that setter's answer. The
// names are repeated in MachineOptionText and listed in kMachineOptions or kMachineFlags, so a new
// option has to be added in all these places: one known only here could be set but would be
// written back as an empty text.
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
  if (name == "ramp-angle") return SetOptionalNumber(settings.RampAngle, value, TRange::Angle);
  if (name == "direction") return SetChoice(settings.Direction, kDirections, value);
  TProfileSettings& profile = settings.Profile;
  if (name == "start") return SetChoice(profile.Start, kStarts, value);
  // The spacing is passed along because accepting a count clears it; "tab-spacing" does the same
  // to the count, so the order in which the two are given matters.
  if (name == "tabs") return SetCount(profile.Tabs, profile.TabSpacing, value);
  if (name == "tab-spacing") return SetSpacing(profile, value);
  if (name == "tab-width") return SetOptionalNumber(profile.TabWidth, value, TRange::AboveZero);
  if (name == "tab-height") return SetOptionalNumber(profile.TabHeight, value, TRange::AboveZero);
  if (name == "tabs-on") return SetChoice(profile.TabsOn, kTabsOn, value);
  if (name == "lead-in") return SetChoice(profile.LeadIn, kLeads, value);
  if (name == "lead-out") return SetChoice(profile.LeadOut, kLeads, value);
  if (name == "lead-radius") return SetOptionalNumber(profile.LeadRadius, value, TRange::AboveZero);
  if (name == "lead-length") return SetOptionalNumber(profile.LeadLength, value, TRange::AboveZero);
  if (name == "overcut") return SetNumber(profile.Overcut, value, TRange::NotNegative);
  if (name == "corners") return SetChoice(profile.Corners, kCorners, value);
  if (name == "stepover") return SetNumber(settings.Stepover, value, TRange::Stepover);
  if (name == "finish-allowance") return SetNumber(settings.FinishAllowance, value, TRange::NotNegative);
  if (name == "drill") return SetFlag(settings.Drill, value);
  if (name == "drill-circles") return SetOptionalNumber(settings.DrillCircles, value, TRange::AboveZero);
  if (name == "retract-z") return SetNumber(settings.RetractZ, value, TRange::AboveZero);
  if (name == "peck") return SetOptionalNumber(settings.Peck, value, TRange::AtLeastNumberStep);
  if (name == "dwell") return SetOptionalNumber(settings.Dwell, value, TRange::AboveZero);
  if (name == "rapid-rate") return SetNumber(settings.RapidRate, value, TRange::AboveZero);
  if (name == "accel") return SetNumber(settings.Accel, value, TRange::AboveZero);
  if (name == "tool-change-time") return SetNumber(settings.ToolChangeTime, value, TRange::NotNegative);
  return "unknown option";
}

// The counterpart of SetMachineOption, name by name. An unknown name gives an empty text, the same
// answer as an option that is not set, so a caller cannot tell the two apart from the result.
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
  // 0 stands for a diameter that was not given. It is written as empty because SetMachineOption
  // would refuse "0" as not above 0; a depth of 0, in contrast, is written as "0" and accepted
  // again.
  if (name == "tool-diameter") return settings.ToolDiameter > 0 ? NumberText(settings.ToolDiameter) : "";
  if (name == "side") return ChoiceText(settings.Side, kSides);
  if (name == "ramp-angle") return NumberText(settings.RampAngle);
  if (name == "direction") return ChoiceText(settings.Direction, kDirections);
  const TProfileSettings& profile = settings.Profile;
  if (name == "start") return ChoiceText(profile.Start, kStarts);
  if (name == "tabs") return profile.Tabs ? std::to_string(*profile.Tabs) : "";
  if (name == "tab-spacing") return NumberText(profile.TabSpacing);
  if (name == "tab-width") return NumberText(profile.TabWidth);
  if (name == "tab-height") return NumberText(profile.TabHeight);
  if (name == "tabs-on") return ChoiceText(profile.TabsOn, kTabsOn);
  if (name == "lead-in") return ChoiceText(profile.LeadIn, kLeads);
  if (name == "lead-out") return ChoiceText(profile.LeadOut, kLeads);
  if (name == "lead-radius") return NumberText(profile.LeadRadius);
  if (name == "lead-length") return NumberText(profile.LeadLength);
  if (name == "overcut") return NumberText(profile.Overcut);
  if (name == "corners") return ChoiceText(profile.Corners, kCorners);
  if (name == "stepover") return NumberText(settings.Stepover);
  if (name == "finish-allowance") return NumberText(settings.FinishAllowance);
  // A cleared flag gives an empty text rather than "0", like other options that are not set.
  if (name == "drill") return settings.Drill ? "1" : "";
  if (name == "drill-circles") return NumberText(settings.DrillCircles);
  if (name == "retract-z") return NumberText(settings.RetractZ);
  if (name == "peck") return NumberText(settings.Peck);
  if (name == "dwell") return NumberText(settings.Dwell);
  if (name == "rapid-rate") return NumberText(settings.RapidRate);
  if (name == "accel") return NumberText(settings.Accel);
  if (name == "tool-change-time") return NumberText(settings.ToolChangeTime);
  return "";
}

std::optional<TMachineConflict> FindMachineConflict(const TMachineSettings& settings) {
  // Tests for anything but On, so Pocket needs a diameter just as Outside and Inside do. The names
  // returned view string literals and stay valid after the settings are gone.
  if (settings.Side != TToolSide::On && settings.ToolDiameter <= 0)
    return TMachineConflict{"side", "tool-diameter"};
  return std::nullopt;
}

std::string TabWidthRefusal(const TMachineSettings& settings) {
  const std::optional<double> width = settings.Profile.TabWidth;
  // The bridge left in the middle of the cut is the tab's width less the tool's diameter.
  if (!width || *width > settings.ToolDiameter) return "";
  return std::string("must be above the tool diameter ").append(NumberText(settings.ToolDiameter));
}

std::string MachineSettingsConflict(const TMachineSettings& settings) {
  // One message at a time, the tab width first. With a width of 5 and a tool of 6 the text is
  // "--tab-width 5: must be above the tool diameter 6". Widths set through SetMachineOption are
  // above 0, so a refusal here means that a diameter is given, and the missing-diameter conflict
  // below cannot hold as well.
  if (const std::string refusal = TabWidthRefusal(settings); !refusal.empty())
    return std::string("--tab-width ")
        .append(NumberText(settings.Profile.TabWidth))
        .append(": ")
        .append(refusal);
  // The current value is put into the message, so a pocket without a tool reads "--side pocket
  // needs --tool-diameter".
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
