// The about window of Draftlux: a picture of the program, shown modally from "About".
#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"

class TFrmInformation : public TForm {
 public:
  TFrmInformation();

  TImage* Image1;
};

extern TFrmInformation* FrmInformation;
