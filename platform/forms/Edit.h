// TEdit: a one-line text field.
#pragma once

#include "platform/forms/Control.h"
#include "platform/vcl/AnsiString.h"

// Adds text access to TControl without a field, so the widget holds the text.
class TEdit : public TControl {
 public:
  TEdit(TForm* owner, int left, int top, int width, int height);

  AnsiString Text() const;
  void SetText(const AnsiString& text);
};
