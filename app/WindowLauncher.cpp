// Finds the window program beside the running program (/proc/self/exe, never a search path or the
// working folder) and runs it in this process's place.
#include "app/WindowLauncher.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

int CannotStart(const std::string& path, int error) {
  std::fprintf(stderr, "draftlux: cannot start the window: %s: %s\n", path.c_str(), std::strerror(error));
  return 1;
}

}  // namespace

int RunWindowProgram(const std::string& drawing) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return CannotStart("/proc/self/exe", error.value());
  const std::string window = (program.parent_path() / kWindowProgramName).string();
  // execv does not write to the arguments; its signature only keeps C's old form.
  const char* const arguments[] = {window.c_str(), drawing.empty() ? nullptr : drawing.c_str(), nullptr};
  execv(window.c_str(), const_cast<char* const*>(arguments));
  return CannotStart(window, errno);
}
