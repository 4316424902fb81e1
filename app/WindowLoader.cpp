// Finds the window module beside the running program (/proc/self/exe, never a search path or
// the working folder) and runs it.
#include "app/WindowLoader.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

int RunWindowModule(const std::string& drawing) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    std::fprintf(stderr, "draftlux: cannot find the program's folder: %s\n", error.message().c_str());
    return 1;
  }
  const std::string module = (program.parent_path() / kWindowModuleName).string();
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "draftlux: cannot load the window: %s\n", dlerror());
    return 1;
  }
  using TEntry = int (*)(const char*);
  const auto entry = reinterpret_cast<TEntry>(dlsym(handle, kWindowEntryName));
  if (!entry) {
    std::fprintf(stderr, "draftlux: \"%s\" has no window: %s\n", module.c_str(), dlerror());
    return 1;
  }
  // The module stays loaded until the process ends: the window's libraries register handlers
  // that outlive the call.
  return entry(drawing.c_str());
}
