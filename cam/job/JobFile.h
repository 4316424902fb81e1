// The job file: a job in TOML ([machine], [[tool]] and [[operation]] tables), read with every value
// checked by the command line's rules, and written back in the same form.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "cam/job/Job.h"

// Why a job file cannot be read or written, in one line: "FILE:LINE:COLUMN: what is wrong", or
// "FILE: what is wrong" where no place in it applies.
class EJobFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The job in file `fileName`. Throws EJobFileError.
TJob ReadJobFile(const std::string& fileName);
// The job in `text`, its errors naming `fileName`. Throws EJobFileError.
TJob ParseJob(std::string_view text, const std::string& fileName);

// The job file of `job`: ParseJob reads it back as the same job.
std::string JobFileText(const TJob& job);
// Writes the job file of `job` to `fileName`. Throws EJobFileError.
void WriteJobFile(const std::string& fileName, const TJob& job);
