#pragma once

#include <string>

namespace game::Extensions {

// The value truncated toward zero, in plain decimal digits ("-3" for -3.7).
std::string ToIntString(float value);
// The absolute value of the truncated value, but at least 1: 0 and 1 both give "1", -7.9 "7".
std::string ToUIntString(float value);
// The shortest text that reads back as the same float, with a point as the decimal separator
// whatever the locale.
std::string ToDotString(float value);

// One unit only, the largest that is not zero, of the truncated seconds plus one: "01s",
// "59s", "01m ", "25h " (hours are not folded into days); -5 gives "-04s".
std::string ToShortTimeString(float timeValue);

// Thousands as K, millions as M, thousand millions as B, with at most one decimal rounded half
// away from zero: 999 gives "999", 1234 "1.2K", -2500 "-2.5K", 999999 "1000K" (the suffix is
// chosen before rounding). Below 1 the number shows as it is; from 10^12 on it stays in B.
std::string ToShortMoneyString(int value);
std::string ToShortMoneyString(float value);

}  // namespace game::Extensions
