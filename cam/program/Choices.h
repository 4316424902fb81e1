// Keyword values of the machine options and of the job file: each value with the text that names
// it, read with the refusal the user sees ("must be mm or inch") and written back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

template <class T>
struct TChoice {
  std::string_view Text;
  T Value;
};

// Sets `field` to the choice that `value` names; else returns why it is refused.
template <class T, size_t N>
std::string SetChoice(T& field, const TChoice<T> (&choices)[N], std::string_view value) {
  std::string names;
  for (const TChoice<T>& choice : choices) {
    if (choice.Text == value) {
      field = choice.Value;
      return "";
    }
    names.append(names.empty() ? "" : " or ").append(choice.Text);
  }
  return "must be " + names;
}

// The text of `field`'s choice; empty for a value no choice names.
template <class T, size_t N>
std::string ChoiceText(T field, const TChoice<T> (&choices)[N]) {
  for (const TChoice<T>& choice : choices)
    if (choice.Value == field) return std::string(choice.Text);
  return "";
}
