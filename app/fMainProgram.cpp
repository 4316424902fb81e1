// The main window's machine program: the program for the machine settings ("G CODE"), the settings
// dialog ("Settings > Machine...") and the saving of the program ("File > Save G-code...").
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/MachinePreferences.h"
#include "app/fMain.h"
#include "app/fSettings.h"
#include "cam/ProgramText.h"
#include "platform/forms/SaveDialog.h"
#include "platform/win/MessageBox.h"

namespace {

[[noreturn]] void CannotWrite(const std::string& fileName, int error) {
  throw std::runtime_error("cannot write \"" + fileName + "\": " + std::generic_category().message(error));
}

// Writes the lines, each ended by '\n', to a temporary file beside `fileName` (with the permissions a
// new file gets), flushed to the disk, then renamed over it.
void WriteLinesWhole(const std::string& fileName, const std::vector<AnsiString>& lines) {
  const size_t slash = fileName.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  std::string temporary = fileName.substr(0, base) + "." + fileName.substr(base) + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) CannotWrite(fileName, errno);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  std::string text;
  for (const AnsiString& line : lines) text.append(line).push_back('\n');
  int error = 0;
  for (size_t written = 0; written < text.size() && error == 0;) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) written += static_cast<size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), fileName.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    CannotWrite(fileName, error);
  }
}

}  // namespace

const std::vector<AnsiString>& TFrmMain::Program() {
  if (WritesOriginalProgram(MachineSettings, ResolveProgramUnits(Dxf->Units, MachineSettings))) {
    UpdateGCode();
    return Dxf->GCode;
  }
  if (MachineProgramOutdated) {
    MachineProgram = ProgramLines(Dxf->Entities, Dxf->Units, MachineSettings);
    MachineProgramOutdated = false;
  }
  return MachineProgram;
}

void TFrmMain::Machine1Click() {
  if (!FrmSettings->Execute(MachineSettings)) return;
  MachineProgramOutdated = true;
  if (MemoShowsProgram) Button1Click();
  if (!SaveMachineSettings(MachineSettings))
    MessageBox(nullptr,
               "The settings hold until draftlux ends: they cannot be kept in the configuration folder.",
               "Settings", MB_OK | MB_ICONWARNING);
}

void TFrmMain::SaveGCode1Click() {
  auto dialog = std::make_unique<TSaveDialog>(this);
  dialog->Filter = "G-code (*.ngc)";
  dialog->FileName = DrawingFile.empty()
                         ? "program.ngc"
                         : std::filesystem::path(DrawingFile.c_str()).replace_extension(".ngc").string();
  if (dialog->Execute()) SaveGCode(dialog->FileName);
}

void TFrmMain::SaveGCode(const AnsiString& FileName) {
  Button1Click();
  WriteLinesWhole(FileName, Program());
}
