// TForm: a top-level window of fixed size. Its client area holds the controls at their designed places;
// a main menu takes the top rows of the window and the client area moves down by its height.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/vcl/AnsiString.h"

class Fl_Group;
class Fl_Widget;
class FormWindow;
class TComponent;

enum TPosition { poDesigned, poScreenCenter };

class TForm {
 public:
  // A hidden form whose client area (below any menu bar) is clientWidth x clientHeight pixels.
  TForm(int clientWidth, int clientHeight);
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  AnsiString Caption() const;
  void SetCaption(const AnsiString& caption);

  // The outer frame on the screen, the window manager's frame included when there is one.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetPosition(int left, int top);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  // Where the form goes when it is first shown.
  TPosition Position = poDesigned;

  // Shows the form; OnShow runs each time it goes from hidden to shown.
  void Show();
  void Hide();
  bool Visible() const;
  // Shows the form and dispatches events (timers included) until it is closed; other forms get no input
  // meanwhile. Closing hides the form.
  void ShowModal();

  std::function<void()> OnShow;
  // Run by the application just before it deletes the form.
  std::function<void()> OnDestroy;
  // The mouse wheel turned over the form: delta in 120ths of a notch (positive away from the user),
  // the mouse position in screen pixels.
  std::function<void(int delta, int screenX, int screenY)> OnMouseWheel;

  // For the controls of this layer.
  Fl_Group* ClientArea() const { return client_; }
  void SetMenuBar(Fl_Widget* bar, int height);
  void Adopt(TComponent* component);
  void Release(TComponent* component);
  void MouseWheel(int delta, int screenX, int screenY);

 private:
  std::unique_ptr<FormWindow> window_;
  Fl_Group* client_;
  int clientWidth_, clientHeight_;
  int menuHeight_ = 0;
  bool placed_ = false;
  std::vector<TComponent*> components_;
};
