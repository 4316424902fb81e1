// Fuzz target: the input as a job file. It is read or refused with one line naming the file; a job
// that reads is written and read back as the same job, in the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cam/job/JobFile.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TJob job;
  try {
    job = ParseJob(text, "fuzz.toml");
  } catch (const EJobFileError& e) {
    const std::string_view message = e.what();
    Require(message.starts_with("fuzz.toml:"), "an error names the file");
    Require(message.find('\n') == std::string_view::npos, "an error is one line");
    return 0;
  }
  const std::string written = JobFileText(job);
  try {
    const TJob readBack = ParseJob(written, "written.toml");
    Require(readBack == job, "a written job reads back as the same job");
    Require(JobFileText(readBack) == written, "a job read back is written as the same text");
  } catch (const EJobFileError&) {
    Require(false, "a written job reads back");
  }
  return 0;
}
