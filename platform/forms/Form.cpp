// Forms on FLTK double-buffered windows.
#include "platform/forms/Form.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>

#include <algorithm>
#include <string_view>

#include "platform/forms/Application.h"
#include "platform/forms/Component.h"
#include "platform/forms/Control.h"
#include "platform/forms/DroppedFiles.h"

namespace {

// The virtual-key code of an FLTK key that forms are told of; 0 for the others.
WORD VirtualKeyOf(int key) {
  switch (key) {
    case FL_Escape:
      return VK_ESCAPE;
    case FL_Enter:
    case FL_KP_Enter:
      return VK_RETURN;
    default:
      return 0;
  }
}

}  // namespace

class FormWindow : public Fl_Double_Window {
 public:
  FormWindow(TForm* form, int width, int height) : Fl_Double_Window(width, height), form_(form) {
    callback(Close);
  }
  ~FormWindow() override { Fl::remove_timeout(DeliverDrop, this); }

  int handle(int event) override {
    switch (event) {
      case FL_MOUSEWHEEL:
        // The wheel is the form's, wherever the mouse is over it; the control below still scrolls.
        if (Fl::event_dy() != 0)
          form_->MouseWheel(-120 * Fl::event_dy(), Fl::event_x_root(), Fl::event_y_root());
        break;
      case FL_KEYBOARD:
        if (KeyDown()) return 1;
        break;
      case FL_PUSH:
        if (Fl_Double_Window::handle(event)) return 1;
        clicked_ = static_cast<bool>(form_->OnClick);
        return clicked_ ? 1 : 0;
      case FL_RELEASE:
        if (!clicked_) break;
        clicked_ = false;
        if (Fl::event_inside(0, 0, w(), h())) Guarded(form_->OnClick);
        return 1;
      case FL_DND_ENTER:
      case FL_DND_DRAG:
        // Files are the form's wherever they are dropped, not the text of the control below.
        if (!form_->OnDropFiles) break;
        Fl::belowmouse(this);
        return 1;
      case FL_DND_LEAVE:
        if (!form_->OnDropFiles) break;
        return 1;
      case FL_DND_RELEASE:
        if (!form_->OnDropFiles) break;
        dropping_ = true;
        return 1;
      case FL_PASTE:
        if (!dropping_) break;
        dropping_ = false;
        Dropped(std::string_view(Fl::event_text(), static_cast<size_t>(std::max(Fl::event_length(), 0))));
        return 1;
      default:
        break;
    }
    return Fl_Double_Window::handle(event);
  }

  void resize(int x, int y, int width, int height) override {
    const bool sized = width != w() || height != h();
    Fl_Double_Window::resize(x, y, width, height);
    if (sized) form_->WindowResized(width, height);
  }

 private:
  // Only the close box closes a form; Escape does not, unless the form's OnKeyDown says so.
  static void Close(Fl_Widget* window, void*) {
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    window->hide();
  }

  bool KeyDown() {
    WORD key = VirtualKeyOf(Fl::event_key());
    if (key == 0 || !form_->OnKeyDown) return false;
    Guarded([&] { form_->OnKeyDown(key); });
    return key == 0;
  }

  // The files are handed on once the drop is over: the program that dropped them waits until then, and
  // an error box would keep it waiting.
  void Dropped(std::string_view text) {
    dropped_ = LocalFilesOf(text);
    if (!dropped_.empty()) Fl::add_timeout(0, DeliverDrop, this);
  }
  static void DeliverDrop(void* window) {
    auto* self = static_cast<FormWindow*>(window);
    const std::vector<AnsiString> files = std::move(self->dropped_);
    self->dropped_.clear();
    if (self->form_->OnDropFiles) Guarded([&] { self->form_->OnDropFiles(files); });
  }

  TForm* form_;
  bool clicked_ = false;
  bool dropping_ = false;
  std::vector<AnsiString> dropped_;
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
      clientHeight_(clientHeight),
      minClientWidth_(clientWidth),
      minClientHeight_(clientHeight) {
  client_ = new Fl_Group(0, 0, clientWidth, clientHeight);
  client_->end();
  // The form places its controls itself, by their anchors. (A window without a resizable part would
  // be held at whatever size the program gives it.)
  client_->resizable(nullptr);
  window_->resizable(client_);
  window_->end();
  ApplySizeRange();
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

void TForm::SetSizeable(int minClientWidth, int minClientHeight) {
  sizeable_ = true;
  minClientWidth_ = minClientWidth;
  minClientHeight_ = minClientHeight;
  ApplySizeRange();
}

void TForm::SetClientSize(int clientWidth, int clientHeight) {
  if (sizeable_) {
    clientWidth = std::max(clientWidth, minClientWidth_);
    clientHeight = std::max(clientHeight, minClientHeight_);
  }
  window_->size(clientWidth, clientHeight + menuHeight_);
}

void TForm::ApplySizeRange() {
  if (sizeable_)
    window_->size_range(minClientWidth_, minClientHeight_ + menuHeight_);  // no largest size
  else
    window_->size_range(clientWidth_, clientHeight_ + menuHeight_, clientWidth_, clientHeight_ + menuHeight_);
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

void TForm::Close() { Hide(); }

bool TForm::Visible() const { return window_->shown() && window_->visible(); }

void TForm::ShowModal() {
  window_->set_modal();
  Show();
  // The keys are the modal form's, whichever control of another form had them.
  Fl::focus(window_.get());
  while (Visible()) Fl::wait();
  window_->set_non_modal();
}

void TForm::SetMenuBar(Fl_Widget* bar, int height) {
  menuBar_ = bar;
  menuHeight_ = height;
  ApplySizeRange();
  window_->size(clientWidth_, clientHeight_ + height);
  window_->insert(*bar, 0);
  bar->resize(0, 0, clientWidth_, height);
  client_->position(0, height);
}

void TForm::WindowResized(int width, int height) {
  const int clientWidth = width, clientHeight = std::max(height - menuHeight_, 0);
  if (clientWidth == clientWidth_ && clientHeight == clientHeight_) return;
  clientWidth_ = clientWidth;
  clientHeight_ = clientHeight;
  if (menuBar_) menuBar_->resize(0, 0, width, menuHeight_);
  client_->resize(0, menuHeight_, clientWidth, clientHeight);
  for (TComponent* component : components_)
    if (auto* control = dynamic_cast<TControl*>(component)) control->ClientResized(clientWidth, clientHeight);
  window_->redraw();
  if (OnResize) Guarded(OnResize);
}

void TForm::Adopt(TComponent* component) { components_.push_back(component); }

void TForm::Release(TComponent* component) { std::erase(components_, component); }

void TForm::MouseWheel(int delta, int screenX, int screenY) {
  if (OnMouseWheel) Guarded([&] { OnMouseWheel(delta, screenX, screenY); });
}
