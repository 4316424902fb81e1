// TApplication: the program's application object. It owns the forms it creates, runs the message
// loop until the main form closes, and shows exceptions that escape event handlers in its exception box.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/vcl/AnsiString.h"

class TApplication {
 public:
  ~TApplication();

  // Opens the display connection and lets message boxes show as dialogs.
  void Initialize();
  // Creates a hidden form of type T; the first one created is the main form.
  template <class T>
  void CreateForm(T*& reference) {
    auto form = std::make_unique<T>();
    reference = form.get();
    forms_.push_back(std::move(form));
  }
  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
  // Shows the main form and dispatches events until it is closed; then deletes the forms, last created
  // first, each after its OnDestroy.
  void Run();
  // Dispatches the events that are waiting, without blocking.
  void ProcessMessages();

  // The exception box: the message in an alert captioned with Title, and on standard error.
  void ShowException(const std::string& message);
  // Called inside a catch block: shows the exception being handled (an exception of another kind as an
  // exception with an empty message), or hands its message to OnException when that is set.
  void HandleException();
  std::function<void(const std::string& message)> OnException;
  AnsiString Title;

 private:
  void DestroyForms();
  std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* const Application;

// Runs an event handler; an exception that escapes it goes to the application's exception box and
// the program carries on.
template <class Handler>
void Guarded(Handler&& handler) noexcept {
  try {
    handler();
  } catch (...) {
    Application->HandleException();
  }
}
