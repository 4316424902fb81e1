// The job dialog: a table of the drawing's layers above the fields of the chosen row's operation, the
// job's file below.
#include "app/fJob.h"

#include <filesystem>
#include <memory>

#include "app/LayerColours.h"
#include "cam/job/JobFile.h"
#include "cam/program/ProgramPlan.h"
#include "platform/forms/OpenDialog.h"
#include "platform/forms/SaveDialog.h"
#include "platform/win/MessageBox.h"

// Edits a private copy of a job through a table with a row for each entry that JobRows makes of
// the drawing and the job. Execute fills the copy, shows the form modally and hands the copy back
// only after OK. Choosing a row carries its operation from the copy into the fields; Set carries
// the fields back through SetRowChoice and rebuilds the table. The box for layers without an
// operation is read only when the job is saved or accepted. OK first makes a trial plan, so a job
// that gives no program keeps the dialog open.
TFrmJob* FrmJob = nullptr;

namespace {

constexpr int kClientWidth = 720, kClientHeight = 576;
// The order must match the columns given to SetColumns in the constructor, since ShowRows
// addresses cells by these numbers.
enum TColumnIndex {
  kLayerColumn,
  kColourColumn,
  kEntitiesColumn,
  kOperationColumn,
  kToolColumn,
  kDepthColumn
};
// The kinds of KindBox, after "none".
constexpr TOperationKind kKinds[] = {TOperationKind::Profile, TOperationKind::Engrave, TOperationKind::Ignore,
                                     TOperationKind::Drill};

// The row holds an index into job.Operations, so it must come from this same job in its present
// state.
std::string OperationText(const TJob& job, const TJobRow& row) {
  if (!row.Operation)
    return job.Unassigned == TUnassignedLayers::Cut ? "none: machine settings" : "none: not cut";
  const TJobOperation& operation = job.Operations[*row.Operation];
  std::string text = std::string(OperationKindName(operation.Kind)) + " (" + operation.Name + ")";
  if (row.FurtherOperations > 0) text += " +" + std::to_string(row.FurtherOperations);
  return text;
}

// A tool that is not found or has no name is described by its diameter: tool "3" with diameter "6"
// gives "T3: diameter 6".
std::string ToolText(const TJob& job, const TJobRow& row, const TRowChoice& choice) {
  if (!row.Operation || choice.Tool.empty()) return "";
  const TJobTool* tool = job.FindTool(*job.Operations[*row.Operation].Tool);
  return "T" + choice.Tool + ": " +
         (tool && !tool->Name.empty() ? tool->Name : "diameter " + choice.Diameter);
}

// The values of a profile option offered in a list; none for a number, typed.
std::vector<const char*> ProfileChoices(std::string_view option) {
  // These strings are both the items shown and the values exchanged with the job, so their
  // spelling must match what RowChoice returns.
  if (option == "side") return {"outside", "inside", "on"};
  if (option == "direction") return {"climb", "conventional"};
  if (option == "lead-in" || option == "lead-out") return {"arc", "line", "none"};
  if (option == "corners") return {"dogbone", "tbone", "none"};
  if (option == "start") return {"drawn", "longest-edge"};
  if (option == "tabs-on") return {"outlines", "all"};
  return {};
}

}  // namespace

TFrmJob::TFrmJob() : TForm(kClientWidth, kClientHeight) {
  SetCaption("Job");
  Position = poScreenCenter;

  Grid = new TStringGrid(this, 12, 12, kClientWidth - 24, 250);
  Grid->SetColumns(
      {{"Layer", 150}, {"Colour", 64}, {"Entities", 64}, {"Operation", 160}, {"Tool", 110}, {"Depth", 60}});
  Grid->OnSelect = [this] { GridSelect(); };

  int left = 12;
  // Puts a caption at the current position, moves on by the width and a gap of 10, and returns the
  // position before the move: the first call returns 12 and leaves 152 for the next.
  const auto field = [&](const char* caption, int width) {
    new TLabel(this, left, 272, width, 18, caption);
    const int at = left;
    left += width + 10;
    return at;
  };
  KindBox = new TComboBox(this, field("Operation", 130), 290, 130, 22);
  KindBox->AddItem("None");
  // Item 0 is "None", so item i stands for kKinds[i - 1]; GridSelect and SetButtonClick both count
  // on this shift.
  for (const TOperationKind kind : kKinds) KindBox->AddItem(OperationKindName(kind));
  ToolEdit = new TEdit(this, field("Tool number", 80), 290, 80, 22);
  DiameterEdit = new TEdit(this, field("Tool diameter", 90), 290, 90, 22);
  DepthEdit = new TEdit(this, field("Depth", 80), 290, 80, 22);
  SetButton = new TButton(this, left, 289, 80, 24, "Set");
  SetButton->OnClick = [this] { SetButtonClick(); };
  // A profile's side and dressings, a field each in two rows; empty: the machine settings'.
  left = 12;
  int top = 318;
  for (const TRowOption& option : kRowProfileOptions) {
    const int width = 78;
    // Fields stand 88 apart and must end by 708: the eighth starts at 628 and ends at 706, a ninth
    // would start at 716 and so opens the next row. A row takes 46: caption 18, field 22, gap 6.
    if (left + width > kClientWidth - 12) left = 12, top += 46;
    new TLabel(this, left, top, width, 18, option.Caption);
    TProfileField field{nullptr, nullptr, {}};
    const std::vector<const char*> choices = ProfileChoices(option.Option);
    if (choices.empty()) {
      field.Edit = new TEdit(this, left, top + 18, width, 22);
    } else {
      field.Box = new TComboBox(this, left, top + 18, width, 22);
      field.Box->AddItem("");
      for (const char* choice : choices) field.Box->AddItem(choice);
      field.Choices = choices;
    }
    // Fields are added in the order of kRowProfileOptions, and their index is also the index into
    // TRowChoice::Profile.
    ProfileFields.push_back(field);
    left += width + 10;
  }
  new TLabel(this, 12, 410, kClientWidth - 24, 18,
             "Choose a layer, then its operation; Set gives it. Empty depth or profile field: the machine "
             "settings'.");

  new TLabel(this, 12, 438, 160, 22, "Layers of no operation");
  UnassignedBox = new TComboBox(this, 172, 438, 250, 22);
  UnassignedBox->AddItem("Cut with the machine settings");
  UnassignedBox->AddItem("Not cut");

  ErrorLabel = new TLabel(this, 12, 470, kClientWidth - 24, 22, "");
  ErrorLabel->SetFont({11, 0xc00000, true});

  LoadButton = new TButton(this, 12, kClientHeight - 38, 100, 26, "Load job...");
  SaveButton = new TButton(this, 120, kClientHeight - 38, 100, 26, "Save job...");
  OkButton = new TButton(this, kClientWidth - 184, kClientHeight - 38, 80, 26, "OK");
  CancelButton = new TButton(this, kClientWidth - 92, kClientHeight - 38, 80, 26, "Cancel");
  LoadButton->OnClick = [this] { LoadButtonClick(); };
  SaveButton->OnClick = [this] { SaveButtonClick(); };
  OkButton->OnClick = [this] { OkButtonClick(); };
  CancelButton->OnClick = [this] { CancelButtonClick(); };
}

// The dialog works on job_, and the caller's job is assigned only after acceptance, so a cancelled
// dialog leaves it as it was even when Set has been used.
bool TFrmJob::Execute(const TDxf_Class& drawing, const AnsiString& drawingFile,
                      const TMachineSettings& settings, std::optional<TJob>& job) {
  drawingFile_ = drawingFile;
  settings_ = settings;
  TJob shown;
  if (job) {
    shown = *job;
  } else {
    // A new job runs on the machine of the settings; GRBL has no tool changer.
    for (const char* option : {"post", "units"}) {
      const std::string value = MachineOptionText(settings, option);
      // An option without a text is left out of the new job instead of being stored empty.
      if (!value.empty()) shown.Machine.push_back({option, value});
    }
    if (settings.Post == TPost::Grbl || settings.Post == TPost::GrblLaser)
      shown.ToolChange = TToolChange::Pause;
    shown.Laser = settings.Post == TPost::GrblLaser;
  }
  ShowJob(drawing, shown);
  // Cleared before each showing, since the same form can be shown again after an earlier OK; only
  // OkButtonClick sets it.
  accepted_ = false;
  ShowModal();
  if (!accepted_) return false;
  job = job_.Operations.empty() ? std::nullopt : std::optional<TJob>(job_);
  return true;
}

// Keeps only the address of the drawing, which must therefore outlive the dialog's use of it, but
// copies the job.
void TFrmJob::ShowJob(const TDxf_Class& drawing, const TJob& job) {
  drawing_ = &drawing;
  job_ = job;
  UnassignedBox->SetItemIndex(job.Unassigned == TUnassignedLayers::Ignore ? 1 : 0);
  ErrorLabel->SetCaption("");
  // Emptied before it is filled, so that a row chosen for the job before does not stay chosen;
  // GridSelect then finds no row, blanks the fields and disables them.
  Grid->SetRowCount(0);
  ShowRows();
  GridSelect();
}

// Grid row r shows rows_[r]. GridSelect and SetButtonClick index rows_ by the grid's row, so the
// two must be refilled together.
void TFrmJob::ShowRows() {
  rows_ = JobRows(*drawing_, job_);
  Grid->SetRowCount(static_cast<int>(rows_.size()));
  for (size_t r = 0; r < rows_.size(); ++r) {
    const TJobRow& row = rows_[r];
    const TRowChoice choice = RowChoice(job_, row);
    const int at = static_cast<int>(r);
    Grid->SetCell(kLayerColumn, at, row.Layer);
    Grid->SetCell(kColourColumn, at, std::to_string(row.Colour));
    Grid->SetSwatch(kColourColumn, at, LayerColour(row.Colour));
    Grid->SetCell(kEntitiesColumn, at, std::to_string(row.Entities));
    Grid->SetCell(kOperationColumn, at, OperationText(job_, row));
    Grid->SetCell(kToolColumn, at, ToolText(job_, row, choice));
    Grid->SetCell(kDepthColumn, at, choice.Depth);
  }
}

// Fills the fields from the job, not from the cells' text. Without a chosen row an empty choice
// goes through the same steps, which clears whatever an earlier row left.
void TFrmJob::GridSelect() {
  const int row = Grid->Row();
  for (TControl* field : {static_cast<TControl*>(KindBox), static_cast<TControl*>(ToolEdit),
                          static_cast<TControl*>(DiameterEdit), static_cast<TControl*>(DepthEdit),
                          static_cast<TControl*>(SetButton)})
    field->SetEnabled(row >= 0);
  for (const TProfileField& field : ProfileFields)
    field.Edit ? field.Edit->SetEnabled(row >= 0) : field.Box->SetEnabled(row >= 0);
  const TRowChoice choice = row >= 0 ? RowChoice(job_, rows_[static_cast<size_t>(row)]) : TRowChoice{};
  int kind = 0;
  for (size_t k = 0; k < std::size(kKinds); ++k)
    if (choice.Kind == kKinds[k]) kind = static_cast<int>(k) + 1;
  KindBox->SetItemIndex(kind);
  ToolEdit->SetText(choice.Tool);
  DiameterEdit->SetText(choice.Diameter);
  DepthEdit->SetText(choice.Depth);
  for (size_t k = 0; k < ProfileFields.size(); ++k) {
    const TProfileField& field = ProfileFields[k];
    // The choice may carry fewer profile values than there are fields, as the empty one does; the
    // missing ones show as empty.
    const std::string value = k < choice.Profile.size() ? choice.Profile[k] : "";
    if (field.Edit) {
      field.Edit->SetText(value);
      continue;
    }
    // The list's empty item comes first, so a match at position 1, such as "inside" for the side,
    // selects item 2. An empty or unlisted value selects item 0.
    const auto chosen = std::find(field.Choices.begin(), field.Choices.end(), value);
    field.Box->SetItemIndex(chosen == field.Choices.end() ? 0 : static_cast<int>(chosen - field.Choices.begin()) + 1);
  }
}

void TFrmJob::SetButtonClick() {
  const int row = Grid->Row();
  if (row < 0) return;
  // Built from the fields alone, so a field left blank goes to SetRowChoice as an empty text and
  // not as the row's former value.
  TRowChoice choice;
  if (KindBox->ItemIndex() > 0) choice.Kind = kKinds[static_cast<size_t>(KindBox->ItemIndex() - 1)];
  choice.Tool = ToolEdit->Text();
  choice.Diameter = DiameterEdit->Text();
  choice.Depth = DepthEdit->Text();
  choice.Profile.resize(ProfileFields.size());
  for (size_t k = 0; k < ProfileFields.size(); ++k) {
    const TProfileField& field = ProfileFields[k];
    const int item = field.Box ? field.Box->ItemIndex() : 0;
    // Reverses the shift of GridSelect: item 2 is Choices[1], while item 0, or no item, gives an
    // empty text.
    choice.Profile[k] = field.Edit ? field.Edit->Text() : item > 0 ? field.Choices[static_cast<size_t>(item - 1)] : "";
  }
  const std::string error =
      SetRowChoice(job_, drawing_->Layers, rows_[static_cast<size_t>(row)].Layer, choice);
  // Set on success too, where the empty text removes the message of an earlier attempt. After an
  // error the fields keep what was typed, ready to be corrected.
  ErrorLabel->SetCaption(error);
  if (!error.empty()) return;
  // The rows hold indexes into job_.Operations, so they are derived afresh once the job has
  // changed; the same row is then chosen again.
  ShowRows();
  Grid->SetRow(row);
}

// The box has no handler of its own, so its choice reaches job_ only through this call, which must
// come before the job is written or handed back.
void TFrmJob::ReadUnassigned() {
  job_.Unassigned = UnassignedBox->ItemIndex() == 1 ? TUnassignedLayers::Ignore : TUnassignedLayers::Cut;
}

void TFrmJob::LoadJob(const AnsiString& fileName) {
  try {
    // Read into a local first: when reading throws, job_, the table and the remembered file name
    // are still untouched.
    const TJob read = ReadJobFile(fileName);
    jobFile_ = fileName;
    ShowJob(*drawing_, read);
  } catch (const EJobFileError& e) {
    MessageBox(nullptr, e.what(), "Load job", MB_OK | MB_ICONERROR);
  }
}

void TFrmJob::SaveJob(const AnsiString& fileName) {
  ReadUnassigned();
  try {
    WriteJobFile(fileName, job_);
    // Remembered only after the write has succeeded, so a failed save does not change the name
    // offered next time.
    jobFile_ = fileName;
  } catch (const EJobFileError& e) {
    MessageBox(nullptr, e.what(), "Save job", MB_OK | MB_ICONERROR);
  }
}

void TFrmJob::LoadButtonClick() {
  auto dialog = std::make_unique<TOpenDialog>(this);
  dialog->Filter = "Job (*.toml)";
  if (dialog->Execute()) LoadJob(dialog->FileName);
}

void TFrmJob::SaveButtonClick() {
  auto dialog = std::make_unique<TSaveDialog>(this);
  dialog->Filter = "Job (*.toml)";
  // Offers the job's last file, else the drawing's path with its extension replaced ("part.dxf"
  // gives "part.toml"), else a plain default name.
  dialog->FileName =
      !jobFile_.empty() ? jobFile_
      : drawingFile_.empty()
          ? AnsiString("job.toml")
          : AnsiString(std::filesystem::path(drawingFile_.c_str()).replace_extension(".toml").string());
  if (dialog->Execute()) SaveJob(dialog->FileName);
}

void TFrmJob::OkButtonClick() {
  ReadUnassigned();
  // A job without operations skips the trial, and Execute then returns it as no job at all.
  if (!job_.Operations.empty()) {
    std::vector<std::string> warnings;
    try {
      // Run only to see whether it throws: the plan is discarded, and the warnings collected here
      // are not shown.
      PlanJobProgram(drawing_->Units, drawing_->Layers, settings_, {}, job_, warnings);
    } catch (const EJobPlanError& e) {
      MessageBox(nullptr, (std::string("The job makes no program of the drawing: ") + e.what()).c_str(),
                 "Job", MB_OK | MB_ICONERROR);
      // Returns before the form is hidden, so the dialog stays open with the edits in place.
      return;
    }
  }
  // Set before hiding, because Execute reads it as soon as ShowModal returns.
  accepted_ = true;
  Hide();
}

// accepted_ is still false from Execute, so the edits in job_ are not passed on.
void TFrmJob::CancelButtonClick() { Hide(); }
