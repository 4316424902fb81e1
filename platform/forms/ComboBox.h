// TComboBox: a drop-down list to choose one of its items from (the csDropDownList style).
#pragma once

#include <vector>

#include "platform/forms/Control.h"
#include "platform/vcl/AnsiString.h"

class TComboBox : public TControl {
 public:
  TComboBox(TForm* owner, int left, int top, int width, int height);

  // Appends an item; the first one added is chosen.
  void AddItem(const AnsiString& item);
  int Count() const;
  // The chosen item, from 0; -1 with no items.
  int ItemIndex() const;
  // Chooses item `index`; an index outside the items changes nothing.
  void SetItemIndex(int index);
};
