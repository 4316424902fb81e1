// The status bar: an FLTK group of sunken boxes.
#include "platform/forms/StatusBar.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>

namespace {

Fl_Group* NewBar() {
  auto* bar = new Fl_Group(0, 0, 1, 1);
  bar->end();
  bar->box(FL_FLAT_BOX);
  return bar;
}

}  // namespace

TStatusPanel::TStatusPanel(Fl_Box* box, int width) : box_(box), width_(width) {}

void TStatusPanel::SetText(const AnsiString& text) {
  if (text == text_) return;
  text_ = text;
  box_->copy_label(text_.c_str());
  box_->redraw();
}

TStatusBar::TStatusBar(TForm* owner, int left, int top, int width, int height)
    : TControl(owner, NewBar(), left, top, width, height) {}

TStatusBar::~TStatusBar() = default;

TStatusPanel* TStatusBar::AddPanel(int width, TAlignment alignment) {
  auto* bar = static_cast<Fl_Group*>(widget_);
  int x = bar->x();
  for (const auto& panel : panels_) x += panel->Width();
  if (bar->children() > 0) {  // the panel before is no longer the last: back to its own width
    Fl_Widget* last = bar->child(bar->children() - 1);
    last->size(panels_.back()->Width(), last->h());
  }
  auto* box = new Fl_Box(FL_THIN_DOWN_BOX, x, bar->y(), bar->x() + bar->w() - x, bar->h(), nullptr);
  box->labelsize(11);
  box->align(FL_ALIGN_INSIDE | FL_ALIGN_CLIP |
             (alignment == taCenter        ? FL_ALIGN_CENTER
              : alignment == taLeftJustify ? FL_ALIGN_LEFT
                                           : FL_ALIGN_RIGHT));
  bar->add(box);
  bar->resizable(box);  // the last panel takes what a wider bar gains
  panels_.push_back(std::make_unique<TStatusPanel>(box, width));
  return panels_.back().get();
}
