#include "util/extensions_text.h"

#include "util/float_to_int.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace game::Extensions {
namespace {

// At least two digits, the sign in front of them: 5 gives "05", -4 "-04".
std::string TwoDigits(int64_t n) {
  const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(0, "0");
  return n < 0 ? "-" + digits : digits;
}

// The shortest text that reads back as the same value; std::to_chars ignores the locale, so
// the separator is always a point.
template <class T>
std::string Shortest(T value) {
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  return std::string(buffer.data(), end);
}

// The numeric pattern "0.#": at least one integer digit, at most one decimal, no trailing
// zero. As the pattern does, the number is first taken to 15 significant digits and those are
// rounded half away from zero, so 1.15 (stored as 1.1499999...) shows as 1.2.
std::string OneDecimal(double value) {
  if (!std::isfinite(value)) return Shortest(value);
  std::array<char, 40> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.14e", std::fabs(value));  // d.dddddddddddddde+XX
  char digits[15];
  digits[0] = buffer[0];
  std::memcpy(digits + 1, buffer.data() + 2, 14);
  const int exponent = std::atoi(std::strchr(buffer.data(), 'e') + 1);
  // The digit of 10^power in the 15 significant digits, 0 outside them.
  auto digitOf = [&](int power) {
    const int i = exponent - power;
    return i >= 0 && i < 15 ? digits[i] - '0' : 0;
  };

  std::vector<int> kept;  // from the highest integer digit down to the tenths
  for (int power = std::max(exponent, 0); power >= -1; --power) kept.push_back(digitOf(power));
  if (digitOf(-2) >= 5) {
    size_t i = kept.size();
    while (i > 0 && kept[i - 1] == 9) kept[--i] = 0;
    if (i == 0) kept.insert(kept.begin(), 1);
    else ++kept[i - 1];
  }

  const size_t integerDigits = kept.size() - 1;
  size_t first = 0;
  while (first + 1 < integerDigits && kept[first] == 0) ++first;
  std::string text;
  bool zero = true;
  for (size_t i = first; i < kept.size(); ++i) zero = zero && kept[i] == 0;
  if (value < 0 && !zero) text += '-';
  for (size_t i = first; i < integerDigits; ++i) text += static_cast<char>('0' + kept[i]);
  if (kept.back() != 0) {
    text += '.';
    text += static_cast<char>('0' + kept.back());
  }
  return text;
}

}  // namespace

std::string ToIntString(float value) { return std::to_string(TruncateToInt(value)); }

std::string ToUIntString(float value) {
  const int64_t truncated = TruncateToInt(value);
  return std::to_string(std::max<int64_t>(1, truncated < 0 ? -truncated : truncated));
}

std::string ToDotString(float value) { return Shortest(value); }

std::string ToShortTimeString(float timeValue) {
  // Widened so that the +1 cannot overflow at the end of the int range.
  const int64_t s = static_cast<int64_t>(TruncateToInt(timeValue)) + 1;
  if (s >= 3600) return TwoDigits(s / 3600) + "h ";
  const int64_t m = s / 60;
  if (m >= 1) return TwoDigits(m) + "m ";
  return TwoDigits(s % 60) + "s";
}

std::string ToShortMoneyString(int value) { return ToShortMoneyString(static_cast<float>(value)); }

std::string ToShortMoneyString(float value) {
  static constexpr std::array<std::string_view, 4> kSuffixes{"", "K", "M", "B"};
  static constexpr std::array<double, 4> kDivisors{1, 1e3, 1e6, 1e9};
  const double a = std::fabs(static_cast<double>(value));
  // Below 1 (0 and NaN too) the exponent would index before the table: the number shows as it
  // is. From 10^12 on it would index past it: the number stays in thousand millions.
  int k = 0;
  if (a >= 1) {
    const double e = std::floor(std::log10(a)) / 3;
    k = e >= 3 ? 3 : static_cast<int>(e);
  }
  return OneDecimal(static_cast<double>(value) / kDivisors[static_cast<size_t>(k)]) +
         std::string(kSuffixes[static_cast<size_t>(k)]);
}

}  // namespace game::Extensions
