// Reading the URI list of a drop.
#include "platform/forms/DroppedFiles.h"

#include <unistd.h>

#include <cctype>
#include <climits>
#include <optional>
#include <string>

namespace {

// Turns the text of a drop into local paths. LocalFilesOf cuts it into lines, LocalPathOf takes an
// absolute path as it stands or strips scheme and host from a file: URI, and Unescaped decodes
// what is left. A line that fails a step is skipped without costing the others.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path with its %XX escapes decoded; nothing when an escape is malformed or decodes to a NUL.
std::optional<std::string> Unescaped(std::string_view path) {
  std::string decoded;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '%') {
      decoded += path[i];
      continue;
    }
    // Both digits must lie inside the path: a trailing "%4" gives -1 and is refused, while "%41"
    // gives 4 * 16 + 1 = 65, an 'A'.
    const int high = i + 2 < path.size() ? HexDigit(path[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(path[i + 2]) : -1;
    if (low < 0 || (high == 0 && low == 0)) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

bool IsThisMachine(std::string_view host) {
  if (host.empty() || host == "localhost") return true;
  // One char longer than the size passed on and zeroed, so the name stays terminated however long
  // it is.
  char name[HOST_NAME_MAX + 1] = {};
  return gethostname(name, sizeof name - 1) == 0 && host == name;
}

// The local path of one line of the list, if it names one.
std::optional<std::string> LocalPathOf(std::string_view line) {
  if (line.empty() || line[0] == '#') return std::nullopt;
  if (line[0] == '/') return std::string(line);
  constexpr std::string_view scheme = "file://";
  if (line.size() < scheme.size()) return std::nullopt;
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != scheme[i]) return std::nullopt;
  line.remove_prefix(scheme.size());
  const size_t slash = line.find('/');
  if (slash == std::string_view::npos || !IsThisMachine(line.substr(0, slash))) return std::nullopt;
  return Unescaped(line.substr(slash));
}

}  // namespace

std::vector<AnsiString> LocalFilesOf(std::string_view text) {
  std::vector<AnsiString> files;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a line feed end is npos, and end + 1 would wrap to 0 and loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\0')) line.remove_suffix(1);
    if (std::optional<std::string> path = LocalPathOf(line)) files.push_back(*path);
  }
  return files;
}
