// The machine settings dialog ("Settings > Machine..."): the choices of the command line's machine
// options, for the program that "G CODE" shows and "Save G-code..." writes.
#pragma once

#include <string>
#include <vector>

#include "cam/program/MachineSettings.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

class TFrmSettings : public TForm {
 public:
  TFrmSettings();

  TComboBox* PostBox;
  TComboBox* UnitsBox;
  TEdit* SafeZEdit;
  TEdit* FeedEdit;
  TEdit* PlungeFeedEdit;
  TEdit* DepthEdit;
  TEdit* StepDownEdit;
  TEdit* SpindleEdit;
  TComboBox* OrderBox;
  TEdit* ToolDiameterEdit;
  TComboBox* SideBox;
  // The profile's dressings.
  TEdit* RampAngleEdit;
  TComboBox* DirectionBox;
  TComboBox* StartBox;
  TEdit* TabsEdit;
  TEdit* TabSpacingEdit;
  TEdit* TabWidthEdit;
  TEdit* TabHeightEdit;
  TComboBox* TabsOnBox;
  TComboBox* LeadInBox;
  TComboBox* LeadOutBox;
  TEdit* LeadRadiusEdit;
  TEdit* LeadLengthEdit;
  TEdit* OvercutEdit;
  TComboBox* CornersBox;
  TEdit* StepoverEdit;
  TEdit* FinishAllowanceEdit;
  TComboBox* DrillBox;
  TEdit* DrillCirclesEdit;
  TEdit* RetractZEdit;
  TEdit* PeckEdit;
  TEdit* DwellEdit;
  TEdit* RapidRateEdit;
  TEdit* AccelEdit;
  TEdit* ToolChangeTimeEdit;
  TLabel* ErrorLabel;  // why OK did not close the dialog
  TButton* OkButton;
  TButton* CancelButton;

  // Shows `settings` in the fields, then the dialog, modally. After OK, `settings` takes the fields'
  // values and the result is true; after Cancel (or closing the window) nothing changes.
  bool Execute(TMachineSettings& settings);
  // The fields show `settings`.
  void ShowSettings(const TMachineSettings& settings);
  // The settings the fields hold into `settings`; the empty text, or why a field's value is refused
  // ("Feed: must be above 0") or two do not go together ("Side: outside needs the tool diameter"), and
  // `settings` is then left as it was.
  std::string ReadSettings(TMachineSettings& settings) const;
  // OK: the fields' values are taken and the dialog closes, unless one is refused (ErrorLabel says why).
  void OkButtonClick();
  void CancelButtonClick();

 private:
  // A field and the machine option it sets; a drop-down list offers the option's values as Choices
  // (the option's text of each item), a text field takes the value as typed.
  struct TField {
    std::string_view Option;
    const char* Caption;
    TEdit* Edit = nullptr;
    TComboBox* Box = nullptr;
    std::vector<const char*> Choices;
  };
  // The field of a machine option that has one.
  const TField& Field(std::string_view option) const;

  std::vector<TField> fields_;
  TMachineSettings result_;
  bool accepted_ = false;
};

extern TFrmSettings* FrmSettings;
