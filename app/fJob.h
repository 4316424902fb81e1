// The job dialog ("Settings > Job..."): the drawing's layers in a table with the operation, tool and
// depth the job gives each, the fields that set them for the row chosen, and the job's file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/JobTable.h"
#include "cam/job/Job.h"
#include "cam/program/MachineSettings.h"
#include "drawing/Dxf_class.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/StringGrid.h"

class TFrmJob : public TForm {
 public:
  TFrmJob();

  TStringGrid* Grid;
  TComboBox* KindBox;  // none, profile, engrave, ignore
  TEdit* ToolEdit;
  TEdit* DiameterEdit;
  TEdit* DepthEdit;
  // A profile's side and dressings, one a kRowProfileOptions: a drop-down list of the option's values
  // (Choices, after an empty item) or a text field.
  struct TProfileField {
    TEdit* Edit;
    TComboBox* Box;
    std::vector<const char*> Choices;
  };
  std::vector<TProfileField> ProfileFields;
  TButton* SetButton;
  TComboBox* UnassignedBox;  // layers of no operation: cut with the machine settings, or not cut
  TLabel* ErrorLabel;        // why Set did not take the fields
  TButton* LoadButton;
  TButton* SaveButton;
  TButton* OkButton;
  TButton* CancelButton;

  // Shows the layers of `drawing` (read from `drawingFile`) with `job`, modally; without a job, a new
  // one on the machine of `settings`. After OK, `job` is the job edited (none when it has no
  // operations) and the result true; after Cancel nothing changes. OK refuses, in a message box, a job
  // that makes no program of the drawing with `settings`.
  bool Execute(const TDxf_Class& drawing, const AnsiString& drawingFile, const TMachineSettings& settings,
               std::optional<TJob>& job);
  // The table shows `job` for `drawing`; no row is chosen.
  void ShowJob(const TDxf_Class& drawing, const TJob& job);
  // The job as edited so far.
  const TJob& Job() const { return job_; }
  // The row chosen: its operation in the fields.
  void GridSelect();
  // The chosen row's layer takes the fields' operation; ErrorLabel says why it does not.
  void SetButtonClick();
  // Reads the job in `fileName` into the table; one that cannot be read is told in a message box, and
  // the table keeps the job it had.
  void LoadJob(const AnsiString& fileName);
  // Writes the job to `fileName`; a failure is told in a message box.
  void SaveJob(const AnsiString& fileName);
  void LoadButtonClick();
  void SaveButtonClick();
  void OkButtonClick();
  void CancelButtonClick();

 private:
  void ShowRows();
  // The job takes the choice of UnassignedBox.
  void ReadUnassigned();

  const TDxf_Class* drawing_ = nullptr;
  AnsiString drawingFile_;
  AnsiString jobFile_;  // the file the job was read from or saved to last
  TMachineSettings settings_;
  TJob job_;
  std::vector<TJobRow> rows_;
  bool accepted_ = false;
};

extern TFrmJob* FrmJob;
