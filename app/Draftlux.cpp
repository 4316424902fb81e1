// Start-up of the window program: the application object, the main, the about, the settings and the job
// window, the loop.
#include "app/Draftlux.h"

#include <exception>

#include "app/fInfo.h"
#include "app/fJob.h"
#include "app/fMain.h"
#include "app/fSettings.h"
#include "platform/forms/Application.h"

int RunDraftlux(const AnsiString& drawing) {
  try {
    Application->Initialize();
    Application->CreateForm(FrmMain);
    Application->CreateForm(FrmInformation);
    Application->CreateForm(FrmSettings);
    Application->CreateForm(FrmJob);
    if (!drawing.empty()) {
      FrmMain->Show();
      Guarded([&] { FrmMain->OpenFile(drawing); });
    }
    Application->Run();
  } catch (const std::exception& e) {
    Application->ShowException(e.what());
  } catch (...) {
    Application->ShowException("");
  }
  return 0;
}
