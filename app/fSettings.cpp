// The machine settings dialog: one row a machine option, its caption left, its field right.
#include "app/fSettings.h"

#include <algorithm>
#include <cctype>

TFrmSettings* FrmSettings = nullptr;

namespace {

// Two columns: the machine, its cut, pockets and drilling on the left, the profile's dressings on the right.
constexpr int kColumnWidth = 400, kClientWidth = 2 * kColumnWidth, kClientHeight = 660;
// In a column of 400 the field runs from 140 to 388, leaving 12 pixels at the right; the caption,
// 120 wide from 12, ends 8 pixels before the field.
constexpr int kRowHeight = 30, kFieldLeft = 140, kFieldWidth = 248;

}  // namespace

// Each row is recorded in fields_ with its option name, and ShowSettings and ReadSettings simply
// walk that list: a new option needs a row here and no code there. The member pointers give direct
// access to the same controls.
TFrmSettings::TFrmSettings() : TForm(kClientWidth, kClientHeight) {
  SetCaption("Machine settings");
  Position = poScreenCenter;

  // The row builder takes both by reference: it moves `top` down after each row, and setting
  // `left` starts the other column.
  int top = 12, left = 0;
  // Without items the row gets a text field, with them a combo box. Each item pairs the option's
  // text, as the settings know it, with the words shown to the user.
  const auto row = [&](std::string_view option, const char* caption,
                       std::vector<std::pair<const char*, const char*>> items) {
    new TLabel(this, left + 12, top, kFieldLeft - 20, 22, caption);
    TField field{option, caption, nullptr, nullptr, {}};
    if (items.empty()) {
      field.Edit = new TEdit(this, left + kFieldLeft, top, kFieldWidth, 22);
    } else {
      field.Box = new TComboBox(this, left + kFieldLeft, top, kFieldWidth, 22);
      for (const auto& [text, item] : items) {
        field.Box->AddItem(item);
        // Added in step with the box's items, so that an item's index finds its option text in
        // Choices.
        field.Choices.push_back(text);
      }
    }
    fields_.push_back(field);
    top += kRowHeight;
    return fields_.back();
  };
  // The first item of a box is also what ShowSettings falls back on for a text it does not find.
  PostBox =
      row("post", "Post", {{"", "None: the original program"}, {"linuxcnc", "LinuxCNC"}, {"grbl", "GRBL"}})
          .Box;
  UnitsBox = row("units", "Units", {{"", "The drawing's"}, {"mm", "mm"}, {"inch", "inch"}}).Box;
  SafeZEdit = row("safe-z", "Safe Z", {}).Edit;
  FeedEdit = row("feed", "Feed", {}).Edit;
  PlungeFeedEdit = row("plunge-feed", "Plunge feed", {}).Edit;
  DepthEdit = row("depth", "Depth", {}).Edit;
  StepDownEdit = row("step-down", "Step-down", {}).Edit;
  SpindleEdit = row("spindle", "Spindle (RPM)", {}).Edit;
  OrderBox = row("order", "Order", {{"file", "As in the file"}, {"inside-first", "Inside first"}}).Box;
  ToolDiameterEdit = row("tool-diameter", "Tool diameter", {}).Edit;
  SideBox = row("side", "Side",
                {{"on", "On the lines"},
                 {"outside", "Outside: parts keep their size"},
                 {"inside", "Inside: cut-outs keep theirs"},
                 {"pocket", "Pocket: clear the area inside"}})
                .Box;
  StepoverEdit = row("stepover", "Pocket stepover", {}).Edit;
  FinishAllowanceEdit = row("finish-allowance", "Finish allowance", {}).Edit;
  DrillBox = row("drill", "Drill", {{"", "No"}, {"1", "At the points, before the cuts"}}).Box;
  DrillCirclesEdit = row("drill-circles", "Drill circles up to", {}).Edit;
  RetractZEdit = row("retract-z", "Retract Z", {}).Edit;
  PeckEdit = row("peck", "Peck", {}).Edit;
  DwellEdit = row("dwell", "Dwell (s)", {}).Edit;
  // The hints go under the left column, whose end must be noted before `top` returns for the right
  // one. Its 18 rows end at 12 + 18 * 30 = 552, the error label at 552 + 44 + 22 = 618, just above
  // the buttons at 622; another row on the left needs a taller window.
  const int hint = top;
  top = 12, left = kColumnWidth;
  RampAngleEdit = row("ramp-angle", "Ramp angle", {}).Edit;
  DirectionBox =
      row("direction", "Direction", {{"", "As drawn"}, {"climb", "Climb"}, {"conventional", "Conventional"}})
          .Box;
  StartBox =
      row("start", "Start", {{"drawn", "As drawn"}, {"longest-edge", "Middle of the longest edge"}}).Box;
  TabsEdit = row("tabs", "Tabs per chain", {}).Edit;
  TabSpacingEdit = row("tab-spacing", "Tab spacing", {}).Edit;
  TabWidthEdit = row("tab-width", "Tab width", {}).Edit;
  TabHeightEdit = row("tab-height", "Tab height", {}).Edit;
  TabsOnBox =
      row("tabs-on", "Tabs on", {{"outlines", "The parts' outlines"}, {"all", "Every closed chain"}}).Box;
  const std::vector<std::pair<const char*, const char*>> leads{
      {"none", "None"}, {"arc", "Arc"}, {"line", "Line"}};
  LeadInBox = row("lead-in", "Lead-in", leads).Box;
  LeadOutBox = row("lead-out", "Lead-out", leads).Box;
  LeadRadiusEdit = row("lead-radius", "Lead radius", {}).Edit;
  LeadLengthEdit = row("lead-length", "Lead length", {}).Edit;
  OvercutEdit = row("overcut", "Overcut", {}).Edit;
  CornersBox =
      row("corners", "Corners", {{"none", "As cut"}, {"dogbone", "Dogbone"}, {"tbone", "T-bone"}}).Box;
  // The machine's limits, for the time estimate: millimetres whatever the program's units.
  RapidRateEdit = row("rapid-rate", "Rapid rate (mm/min)", {}).Edit;
  // The two escaped bytes are the UTF-8 form of the superscript two.
  AccelEdit = row("accel", "Accel (mm/s\xc2\xb2)", {}).Edit;
  ToolChangeTimeEdit = row("tool-change-time", "Tool change (s)", {}).Edit;
  new TLabel(this, 12, hint, kColumnWidth - 24, 22,
             "Left empty: plunge at the feed, one pass, no spindle, no tool, no pecks");
  new TLabel(this, 12, hint + 22, kColumnWidth - 24, 22,
             "Ramp, tabs, leads: empty for none; their sizes by the tool");
  ErrorLabel = new TLabel(this, 12, hint + 44, kClientWidth - 24, 22, "");
  ErrorLabel->SetFont({11, 0xc00000, true});
  OkButton = new TButton(this, kClientWidth - 184, kClientHeight - 38, 80, 26, "OK");
  CancelButton = new TButton(this, kClientWidth - 92, kClientHeight - 38, 80, 26, "Cancel");
  OkButton->OnClick = [this] { OkButtonClick(); };
  CancelButton->OnClick = [this] { CancelButtonClick(); };
}

// `settings` is written only after OK with fields that passed every check; a dialog left in
// another way returns false and changes nothing.
bool TFrmSettings::Execute(TMachineSettings& settings) {
  ShowSettings(settings);
  ErrorLabel->SetCaption("");
  // The dialog object serves many calls, so an earlier OK must not count for this one.
  accepted_ = false;
  ShowModal();
  if (accepted_) settings = result_;
  return accepted_;
}

void TFrmSettings::ShowSettings(const TMachineSettings& settings) {
  for (TField& field : fields_) {
    // The text has the form that SetMachineOption reads back, which lets a setting go through its
    // field and return.
    const std::string text = MachineOptionText(settings, field.Option);
    if (field.Edit) {
      field.Edit->SetText(text);
      continue;
    }
    // A setting without a post has an empty text, which matches the first Post item; a text that
    // is none of the choices selects index 0 too.
    const auto chosen = std::find(field.Choices.begin(), field.Choices.end(), text);
    field.Box->SetItemIndex(chosen == field.Choices.end() ? 0
                                                          : static_cast<int>(chosen - field.Choices.begin()));
  }
}

// Returns an empty string when all is well, else the message for the error label. Fields are read
// in row order and the first refusal ends the reading; the checks across several options come
// after, when all values are in.
std::string TFrmSettings::ReadSettings(TMachineSettings& settings) const {
  // Filled from the defaults and not from the settings shown, so emptying a field takes its old
  // value away.
  TMachineSettings read;
  const TMachineSettings defaults;
  for (const TField& field : fields_) {
    // ShowSettings has selected an item in every box, so the index is valid for Choices.
    const std::string text =
        field.Edit ? field.Edit->Text() : field.Choices[static_cast<size_t>(field.Box->ItemIndex())];
    // An option whose default has no text (no post, no spindle, ...) may be left empty.
    if (text.empty() && MachineOptionText(defaults, field.Option).empty()) continue;
    const std::string reason = SetMachineOption(read, field.Option, text);
    if (!reason.empty()) return std::string(field.Caption) + ": " + reason;
  }
  // Checked on the whole of the settings, so it has to wait until the loop has read every field.
  if (const std::string refusal = TabWidthRefusal(read); !refusal.empty())
    return std::string(Field("tab-width").Caption) + ": " + refusal;
  if (const std::optional<TMachineConflict> conflict = FindMachineConflict(read)) {
    // "Side: outside needs the tool diameter"
    std::string needs = Field(conflict->Needs).Caption;
    // The caption now stands inside a sentence: "Tool diameter" becomes "tool diameter". The cast
    // is there because tolower must not be given a negative char.
    needs[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(needs[0])));
    return std::string(Field(conflict->Option).Caption) + ": " + MachineOptionText(read, conflict->Option) +
           " needs the " + needs;
  }
  // The only write to the caller's settings, past every return with a message.
  settings = read;
  return "";
}

// The option must be one of the rows, since the search result is dereferenced unchecked. That
// holds for the options FindMachineConflict names as well: each needs a row above.
const TFrmSettings::TField& TFrmSettings::Field(std::string_view option) const {
  return *std::find_if(fields_.begin(), fields_.end(), [&](const TField& f) { return f.Option == option; });
}

void TFrmSettings::OkButtonClick() {
  // A refused reading leaves result_ as it was and the dialog open, for the user to correct the
  // field named in the label; a good one clears an earlier message.
  const std::string error = ReadSettings(result_);
  ErrorLabel->SetCaption(error);
  if (!error.empty()) return;
  accepted_ = true;
  // Ends the ShowModal in Execute, which then looks at accepted_; the flag has to be set by then.
  Hide();
}

// accepted_ is still false from Execute, so hiding is enough to drop the edits.
void TFrmSettings::CancelButtonClick() { Hide(); }
