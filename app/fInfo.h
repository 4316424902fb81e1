// The about window of Draftlux: a picture of the program, shown modally from "About"; Escape, Return or
// a click closes it, as does the window manager's close box.
#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"

class TFrmInformation : public TForm {
 public:
  TFrmInformation();

  TImage* Image1;

  void FormKeyDown(WORD& Key);
  void FormClick();
};

extern TFrmInformation* FrmInformation;
