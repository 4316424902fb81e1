// AnsiString: the 8-bit text type that the tool set's interfaces pass around.
// A thin std::string with the few members the system's code calls.
#pragma once

#include <string>
#include <string_view>

class __attribute__((visibility("default"))) AnsiString : public std::string {
public:
  using std::string::string;
  AnsiString() = default;
  AnsiString(const std::string& s) : std::string(s) {}
  AnsiString(std::string&& s) : std::string(std::move(s)) {}
  AnsiString(std::string_view s) : std::string(s) {}

  int Length() const { return static_cast<int>(size()); }
  bool IsEmpty() const { return empty(); }
};
