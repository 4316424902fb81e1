// The files of a drop: a file manager hands them over as a URI list (one file: URI a line), a few
// programs as plain absolute paths.
#pragma once

#include <string_view>
#include <vector>

#include "platform/vcl/AnsiString.h"

// The local paths named by `text`, in order: file: URIs of this machine with their %XX escapes
// decoded, and lines that are absolute paths. Comments (#), other schemes, other hosts and malformed
// escapes are left out.
std::vector<AnsiString> LocalFilesOf(std::string_view text);
