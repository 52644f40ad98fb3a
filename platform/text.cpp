/*
 * Byte-string helpers and number readers: ParseInt reads sign, base prefix and digits by hand with
 * 32-bit wrap-around, and ParseFloat gives a terminated copy to strtod_l under a C locale made
 * once.
 */
#include "platform/text.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/program.h"

namespace platform {
namespace {

std::string MapLetters(std::string_view text, char from, char to) {
  std::string result(text);
  for (char& c : result) {
    // Only the 26 letters from `from` move, so UTF-8 bytes of German letters stay as they are.
    if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
  }
  return result;
}

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The digit's value in the base, or -1 when it is none.
int DigitValue(char c, std::uint32_t base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  // 'a' to 'f' count only in base 16; '7' in base 2 gives -1.
  return value < static_cast<int>(base) ? value : -1;
}

std::uint32_t BaseAfterPrefix(std::string_view& text) {
  if (text.starts_with('%')) {
    text.remove_prefix(1);
    return 2;
  }
  if (text.starts_with('$')) {
    text.remove_prefix(1);
    return 16;
  }
  return 10;
}

// The C locale as a locale object, so that conversions never read the
// user's. glibc hands out its built-in C locale here without allocating.
locale_t CLocale() {
  // Made on the first call and kept for the run.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  if (c == static_cast<locale_t>(nullptr)) RaiseRuntimeError("cannot make the C locale for reading numbers");
  return c;
}

}  // namespace

std::int32_t IndexOf(std::string_view text, std::string_view sub, std::int32_t start) {
  if (start < 0) start = 0;
  // A start past the end makes find give npos, so -1.
  const auto found = text.find(sub, static_cast<std::size_t>(start));
  return found == std::string_view::npos ? -1 : static_cast<std::int32_t>(found);
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with) {
  // An empty find would match at the same place forever.
  if (find.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (auto at = text.find(find); at != std::string_view::npos; at = text.find(find, from)) {
    result.append(text.substr(from, at - from)).append(with);
    // Skipping the whole match keeps matches from overlapping: "aaa" with "aa" replaced by "b"
    // gives "ba".
    from = at + find.size();
  }
  result.append(text.substr(from));
  return result;
}

std::string SliceString(std::string_view text, std::int32_t begin, std::int32_t end) {
  const auto size = static_cast<std::int32_t>(text.size());
  begin = std::clamp(begin, 0, size);
  end = std::clamp(end, 0, size);
  // Both ends are clamped first, so ("hello", -2, 3) gives "hel".
  if (end <= begin) return {};
  return std::string(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

std::string Lowercase(std::string_view text) { return MapLetters(text, 'A', 'a'); }

std::string Uppercase(std::string_view text) { return MapLetters(text, 'a', 'A'); }

std::string FromInteger(std::int32_t value) { return std::to_string(value); }

std::int32_t ParseInt(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  const bool negative = text.starts_with('-');
  // The sign comes before the base prefix: "-$ff" gives -255.
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  const std::uint32_t base = BaseAfterPrefix(text);
  // Unsigned arithmetic wraps around at 32 bits without overflowing.
  std::uint32_t value = 0;
  for (char c : text) {
    const int digit = DigitValue(c, base);
    if (digit < 0) break;
    value = value * base + static_cast<std::uint32_t>(digit);
  }
  // Unsigned negation keeps wrap-around defined; "$FFFFFFFF" reads as 4294967295 and casts to -1.
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

double ParseFloat(std::string_view text) {
  // strtod_l needs a zero-terminated string, which a string_view does not promise.
  const std::string terminated(text);
  return strtod_l(terminated.c_str(), nullptr, CLocale());
}

float NearestFloat(double value) {
  // Halfway between the largest float and 2^128: from here on, values round to infinity.
  constexpr double kFirstOverflow = 0x1.ffffffp+127;
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // The constant is exactly halfway; ties to even round it up to 2^128, hence >= rather than >.
  if (std::fabs(value) >= kFirstOverflow) return value > 0 ? kInfinity : -kInfinity;
  return static_cast<float>(value);
}

}  // namespace platform
