// TStatusBar: a bar of text panels; the last one reaches to the bar's right end, also when the bar is
// resized.
#pragma once

#include <memory>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/vcl/AnsiString.h"

enum TAlignment { taLeftJustify, taCenter, taRightJustify };

class Fl_Box;

class TStatusPanel {
 public:
  TStatusPanel(Fl_Box* box, int width);
  AnsiString Text() const { return text_; }
  // Repaints only when the text changes.
  void SetText(const AnsiString& text);
  int Width() const { return width_; }

 private:
  Fl_Box* box_;
  int width_;
  AnsiString text_;
};

class TStatusBar : public TControl {
 public:
  TStatusBar(TForm* owner, int left, int top, int width, int height);
  ~TStatusBar() override;

  TStatusPanel* AddPanel(int width, TAlignment alignment);
  TStatusPanel* Panels(int index) { return panels_.at(static_cast<size_t>(index)).get(); }
  int PanelCount() const { return static_cast<int>(panels_.size()); }

 private:
  std::vector<std::unique_ptr<TStatusPanel>> panels_;
};
