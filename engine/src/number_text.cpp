#include "number_text.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace portable {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// What from_chars takes in its general format: an optional minus, digits
// with at most one point (at least one digit in all), an optional exponent.
bool plainDecimal(std::string_view text) {
  size_t i = 0, n = text.size();
  if (i < n && text[i] == '-') ++i;
  size_t digits = 0;
  while (i < n && isDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < n && isDigit(text[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == n;
}

// strtod reads the locale's decimal point, so the text is given that one.
char localePoint() {
  const char* point = std::localeconv()->decimal_point;
  return point && *point ? *point : '.';
}

}  // namespace

bool readNumber(std::string_view text, double& out) {
  // Longer than any number written sensibly; bounded so the copy is on the stack.
  char buffer[128];
  if (text.size() >= sizeof buffer || !plainDecimal(text)) return false;
  const char point = localePoint();
  for (size_t i = 0; i < text.size(); ++i) buffer[i] = text[i] == '.' ? point : text[i];
  buffer[text.size()] = '\0';
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(buffer, &end);
  if (end != buffer + text.size() || errno == ERANGE || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool readNumber(std::string_view text, float& out) {
  double value = 0;
  if (!readNumber(text, value) || std::fabs(value) > double(FLT_MAX)) return false;
  out = float(value);
  return true;
}

std::string shortestNumberText(double d) {
  if (std::isnan(d)) return "nan";
  const std::string sign = std::signbit(d) ? "-" : "";
  if (std::isinf(d)) return sign + "inf";
  if (d == 0) return sign + "0";
  // The fewest significant digits that read back, as "D.DDDe+XX".
  char buffer[64];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(d));
    if (std::strtod(buffer, nullptr) == std::fabs(d)) break;
  }
  const std::string scientificText(buffer);
  const size_t e = scientificText.find('e');
  std::string digits;
  for (char c : scientificText.substr(0, e))
    if (isDigit(c)) digits += c;
  const int exponent = std::atoi(scientificText.c_str() + e + 1);
  const int count = int(digits.size());
  // Both forms, as to_chars chooses: the shorter, the fixed one on a tie.
  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  scientific += scientificText.substr(e);
  std::string fixed;
  if (exponent >= count - 1)
    fixed = digits + std::string(size_t(exponent - count + 1), '0');
  else if (exponent >= 0)
    fixed = digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
  else
    fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace portable

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

bool readNumber(std::string_view text, double& out) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool readNumber(std::string_view text, float& out) {
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

std::string shortestNumberText(double d) {
  if (std::isnan(d)) return "nan";  // the library writes the sign of a NaN too
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

#else

bool readNumber(std::string_view text, double& out) { return portable::readNumber(text, out); }
bool readNumber(std::string_view text, float& out) { return portable::readNumber(text, out); }
std::string shortestNumberText(double d) { return portable::shortestNumberText(d); }

#endif

}  // namespace engine
