// TLabel: a line of text on a form.
#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Font.h"
#include "platform/vcl/AnsiString.h"

class TLabel : public TControl {
 public:
  TLabel(TForm* owner, int left, int top, int width, int height, const AnsiString& caption);

  AnsiString Caption() const;
  void SetCaption(const AnsiString& caption);
  void SetFont(const TFont& font);
};
