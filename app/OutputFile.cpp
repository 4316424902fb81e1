// The output file: mkstemp(3) beside the target, the permissions a new file would get, rename(2)
// into place.
#include "app/OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

// Open writes to a dot-named temporary file in the target's own folder, and Close renames it over
// the target. `temporary_` is set only while such a file awaits its rename; empty, it makes Remove
// do nothing, as for a target written in place. Destruction without Close discards the temporary
// file.
TOutputFile::~TOutputFile() {
  if (file_) std::fclose(file_);
  Remove();
}

std::FILE* TOutputFile::Open(const std::string& name) {
  name_ = name;
  struct stat status;
  if (::stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
    return file_ = std::fopen(name.c_str(), "w");
  const size_t slash = name.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  std::string temporary = name.substr(0, base) + "." + name.substr(base) + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return nullptr;
  temporary_ = temporary;
  // mkstemp creates the file with mode 0600, and umask can only be read by setting it, hence the
  // two calls. A mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  file_ = ::fdopen(fd, "w");
  if (!file_) {
    const int error = errno;
    ::close(fd);
    Remove();
    errno = error;
  }
  return file_;
}

bool TOutputFile::Close(bool complete) {
  const bool closed = !file_ || std::fclose(file_) == 0;
  file_ = nullptr;
  if (temporary_.empty()) return closed;
  const int error = errno;
  if (closed && complete && std::rename(temporary_.c_str(), name_.c_str()) == 0) {
    temporary_.clear();
    return true;
  }
  const bool renameFailed = closed && complete;
  // Kept aside because the unlink in Remove may overwrite errno.
  const int reason = renameFailed ? errno : error;
  Remove();
  errno = reason;
  return !renameFailed && closed;
}

void TOutputFile::Remove() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}
