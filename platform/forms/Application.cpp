// The application object on FLTK.
#include "platform/forms/Application.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

#include <cerrno>
#include <cstdio>
#include <exception>

#include "platform/win/MessageBox.h"

namespace {
TApplication theApplication;
}
TApplication* const Application = &theApplication;

// Does nothing after Run, which has already emptied the list; it matters when the program ends
// without Run.
TApplication::~TApplication() { DestroyForms(); }

void TApplication::Initialize() {
  fl_open_display();
  if (Title.empty()) Title = program_invocation_short_name;
  SetMessageBoxSink([](HWND, const char* text, const char* caption, UINT type) {
    fl_message_title(caption);
    // fl_choice returns the button's index, and Escape gives 0, so dismissing the question answers
    // No.
    if ((type & MB_YESNO) == MB_YESNO) return fl_choice("%s", "No", "Yes", nullptr, text) == 1 ? IDYES : IDNO;
    fl_alert("%s", text);
    return IDOK;
  });
}

void TApplication::Run() {
  if (TForm* main = MainForm()) {
    main->Show();
    while (main->Visible()) Fl::wait(1e20);
  }
  DestroyForms();
}

void TApplication::ProcessMessages() { Fl::check(); }

void TApplication::ShowException(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", Title.c_str(), message.c_str());
  fl_message_title(Title.c_str());
  fl_alert("%s", message.c_str());
}

void TApplication::HandleException() {
  std::string message;
  try {
    // Rethrows the exception being handled to learn its type; with none active this would end the
    // program through std::terminate.
    throw;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  if (OnException)
    OnException(message);
  else
    ShowException(message);
}

void TApplication::DestroyForms() {
  while (!forms_.empty()) {
    // The form is still in the list while its handler runs, so MainForm() stays valid there, even
    // for the last form.
    if (forms_.back()->OnDestroy) Guarded(forms_.back()->OnDestroy);
    forms_.pop_back();
  }
}
