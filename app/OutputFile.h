// The output file of a command: written under a temporary name beside it and renamed over it once
// whole, so that a run that fails leaves no partial file and an older file of that name untouched.
#pragma once

#include <cstdio>
#include <string>

class TOutputFile {
 public:
  TOutputFile() = default;
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // The stream to write `name` through; nullptr (errno telling why) when it cannot be made. A
  // name that is no regular file (/dev/null, a pipe) is written in place.
  std::FILE* Open(const std::string& name);
  // Closes the stream. When `complete`, the file takes its name; else it is removed. False, errno
  // telling why, when closing or renaming failed (the file is then removed too).
  bool Close(bool complete);

 private:
  void Remove();

  std::FILE* file_ = nullptr;
  std::string name_, temporary_;
};
