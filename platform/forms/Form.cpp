// Forms on FLTK double-buffered windows.
#include "platform/forms/Form.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>

#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/forms/Component.h"

class FormWindow : public Fl_Double_Window {
 public:
  FormWindow(TForm* form, int width, int height) : Fl_Double_Window(width, height), form_(form) {
    callback(Close);
  }

  int handle(int event) override {
    // The wheel is the form's, wherever the mouse is over it; the control below still scrolls.
    if (event == FL_MOUSEWHEEL && Fl::event_dy() != 0)
      form_->MouseWheel(-120 * Fl::event_dy(), Fl::event_x_root(), Fl::event_y_root());
    return Fl_Double_Window::handle(event);
  }

 private:
  // Only the close box closes a form; Escape does not.
  static void Close(Fl_Widget* window, void*) {
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    window->hide();
  }

  TForm* form_;
};

namespace {

// The window manager's frame around a shown window: left border and title bar.
struct Frame {
  int left, top;
};
Frame FrameOf(FormWindow& window) {
  if (!window.shown()) return {0, 0};
  const int left = (window.decorated_w() - window.w()) / 2;
  return {left, window.decorated_h() - window.h() - left};
}

}  // namespace

TForm::TForm(int clientWidth, int clientHeight)
    : window_(std::make_unique<FormWindow>(this, clientWidth, clientHeight)),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight) {
  window_->size_range(clientWidth, clientHeight, clientWidth, clientHeight);
  client_ = new Fl_Group(0, 0, clientWidth, clientHeight);
  client_->end();
  window_->end();
}

TForm::~TForm() {
  // Hidden first: deleting widgets of a shown window makes FLTK send the others events, whose
  // handlers would meet controls already gone.
  window_->hide();
  while (!components_.empty()) delete components_.back();
}

AnsiString TForm::Caption() const { return window_->label() ? window_->label() : ""; }

void TForm::SetCaption(const AnsiString& caption) { window_->copy_label(caption.c_str()); }

int TForm::Left() const { return window_->x() - FrameOf(*window_).left; }
int TForm::Top() const { return window_->y() - FrameOf(*window_).top; }
int TForm::Width() const { return window_->shown() ? window_->decorated_w() : window_->w(); }
int TForm::Height() const { return window_->shown() ? window_->decorated_h() : window_->h(); }

void TForm::SetPosition(int left, int top) {
  const Frame frame = FrameOf(*window_);
  window_->position(left + frame.left, top + frame.top);
  placed_ = true;
}

void TForm::Show() {
  if (window_->shown() && window_->visible()) return;
  if (!placed_ && Position == poScreenCenter)
    SetPosition(Fl::x() + (Fl::w() - Width()) / 2, Fl::y() + (Fl::h() - Height()) / 2);
  placed_ = true;
  window_->show();
  if (OnShow) Guarded(OnShow);
}

void TForm::Hide() { window_->hide(); }

bool TForm::Visible() const { return window_->shown() && window_->visible(); }

void TForm::ShowModal() {
  window_->set_modal();
  Show();
  while (Visible()) Fl::wait();
  window_->set_non_modal();
}

void TForm::SetMenuBar(Fl_Widget* bar, int height) {
  menuHeight_ = height;
  window_->size_range(clientWidth_, clientHeight_ + height, clientWidth_, clientHeight_ + height);
  window_->size(clientWidth_, clientHeight_ + height);
  window_->insert(*bar, 0);
  bar->resize(0, 0, clientWidth_, height);
  client_->position(0, height);
}

void TForm::Adopt(TComponent* component) { components_.push_back(component); }

void TForm::Release(TComponent* component) { std::erase(components_, component); }

void TForm::MouseWheel(int delta, int screenX, int screenY) {
  if (OnMouseWheel) Guarded([&] { OnMouseWheel(delta, screenX, screenY); });
}
