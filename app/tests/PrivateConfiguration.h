// A configuration folder of the test's own: XDG_CONFIG_HOME points into a fresh temporary folder for
// the life of the object, so that the window's preferences neither come from nor go to the user's.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "drawing/tests/DxfText.h"

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class PrivateConfiguration {
 public:
  const dxftext::TempFolder& Folder() const { return folder_; }

 private:
  dxftext::TempFolder folder_;
  ScopedEnvironment xdg_{"XDG_CONFIG_HOME", folder_.Path().string()};
};
