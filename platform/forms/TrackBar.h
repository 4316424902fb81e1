// TTrackBar: a horizontal slider over a range of whole positions; the keys Left and Right step it by
// one while it has the keyboard.
#pragma once

#include <functional>

#include "platform/forms/Control.h"

class TTrackBar : public TControl {
 public:
  TTrackBar(TForm* owner, int left, int top, int width, int height);

  int Min() const { return min_; }
  int Max() const { return max_; }
  // The range; the position is kept inside it.
  void SetRange(int min, int max);
  int Position() const;
  // Moves the thumb without telling OnChange.
  void SetPosition(int position);
  // Takes the keyboard, so that Left and Right step the position.
  void SetFocus();
  // The user moved the thumb (by mouse or key): OnChange, guarded.
  void Change();
  std::function<void()> OnChange;

 private:
  int min_ = 0, max_ = 0;
};
