// TForm: a top-level window, of fixed size unless made sizeable. Its client area holds the controls at
// their designed places, which follow their anchors when the form is resized; a main menu takes the top
// rows of the window and the client area moves down by its height.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/vcl/AnsiString.h"
#include "platform/win/WinTypes.h"

class Fl_Group;
class Fl_Widget;
class FormWindow;
class TComponent;
class TControl;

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
  // The client area as it is now (as designed until the form is resized).
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  // Where the form goes when it is first shown.
  TPosition Position = poDesigned;
  // Lets the user resize the form, its client area down to minClientWidth x minClientHeight; the
  // controls then follow their anchors and OnResize runs.
  void SetSizeable(int minClientWidth, int minClientHeight);
  // Sets the client area's size, as the user does by resizing a sizeable form (no smaller than it lets).
  void SetClientSize(int clientWidth, int clientHeight);

  // Shows the form; OnShow runs each time it goes from hidden to shown.
  void Show();
  void Hide();
  bool Visible() const;
  // Shows the form and dispatches events (timers included) until it is closed; other forms get no input
  // meanwhile. Closing hides the form.
  void ShowModal();
  // As the window manager's close box does: hides the form, which ends ShowModal.
  void Close();

  std::function<void()> OnShow;
  // Run by the application just before it deletes the form.
  std::function<void()> OnDestroy;
  // The mouse wheel turned over the form: delta in 120ths of a notch (positive away from the user),
  // the mouse position in screen pixels.
  std::function<void(int delta, int screenX, int screenY)> OnMouseWheel;
  // The client area changed its size; the controls are already where their anchors put them.
  std::function<void()> OnResize;
  // A key went down while the form has the keyboard and no control of it took the key. Only Escape and
  // Return are told (VK_ESCAPE, VK_RETURN; the keypad's Enter is Return); a handler that has used the
  // key sets it to 0.
  std::function<void(WORD& key)> OnKeyDown;
  // A click on the form where no control takes the mouse.
  std::function<void()> OnClick;
  // Files dropped on the form from a file manager, as local paths in the order given, once the drop is
  // over. While it is set the whole form takes drops; a drop that names no local file does nothing.
  std::function<void(const std::vector<AnsiString>& files)> OnDropFiles;

  // For the controls of this layer.
  Fl_Group* ClientArea() const { return client_; }
  void SetMenuBar(Fl_Widget* bar, int height);
  void Adopt(TComponent* component);
  void Release(TComponent* component);
  void MouseWheel(int delta, int screenX, int screenY);
  // The window's new size: the menu bar, the client area and the controls follow it.
  void WindowResized(int width, int height);

 private:
  void ApplySizeRange();

  std::unique_ptr<FormWindow> window_;
  Fl_Group* client_;
  Fl_Widget* menuBar_ = nullptr;
  int clientWidth_, clientHeight_;
  int minClientWidth_, minClientHeight_;
  bool sizeable_ = false;
  int menuHeight_ = 0;
  bool placed_ = false;
  std::vector<TComponent*> components_;
};
