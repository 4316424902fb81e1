// The numbers of data files, shared by every reader of them (DXF group values, VRML values): "." as
// decimal separator whatever the user's locale.
#pragma once

#include <string_view>

// The whole token as a decimal number with optional sign, fraction and exponent, "." as
// separator, into `value`. False for anything else (blanks, a comma, infinities, NaN, values
// beyond the finite range of double), leaving `value` as it was.
bool DecimalNumber(std::string_view token, double& value);
// DecimalNumber's value, 0 for a token that is no such number.
double DecimalValue(std::string_view token);
// DecimalValue truncated toward zero to an integer, saturated to the 32-bit range: the reading of
// an index written as a real number ("1.9" is 1).
int TruncatedDecimal(std::string_view token);
