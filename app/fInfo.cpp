// The about window: a fixed 348 x 173 client area holding the 342 x 167 picture.
#include "app/fInfo.h"

#include "app/AboutPicture.h"

// Puts one embedded picture in a window and sends clicks on either, and the Escape and Return
// keys, to the same closing call.
TFrmInformation* FrmInformation = nullptr;

TFrmInformation::TFrmInformation() : TForm(348, 173) {
  SetCaption("Information");
  Image1 = new TImage(this, 3, 3, 342, 167);
  Image1->AutoSize = true;
  Image1->LoadPng(kAboutPicture, kAboutPictureSize);
  OnKeyDown = [this](WORD& key) { FormKeyDown(key); };
  OnClick = [this] { FormClick(); };
  // The picture leaves a margin of only 3 pixels, so most clicks land on it.
  Image1->OnClick = [this] { FormClick(); };
}

void TFrmInformation::FormKeyDown(WORD& Key) {
  if (Key != VK_ESCAPE && Key != VK_RETURN) return;
  Key = 0;
  Close();
}

void TFrmInformation::FormClick() { Close(); }
