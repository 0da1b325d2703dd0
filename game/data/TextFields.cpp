/*
 * Splits lines into fields and turns fields into numbers clamped to the range of their type. The
 * two parse functions tell whether a number was found and set value in either case. The two read
 * functions wrap them for callers that accept 0 for bad text.
 */
#include "data/TextFields.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<std::string> splitFields(std::string_view text, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  // "a,,b," gives "a", "" and "b": after the last comma start equals the size and the loop ends.
  while (start < text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    fields.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

bool parseIntField(std::string_view text, int& value) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long magnitude = 0;
  const std::size_t firstDigit = i;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    // Growth stops at the first value above INT_MAX, so a long run of digits cannot overflow long
    // long: "99999999999" stops at 9999999999 and is clamped below.
    if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (text[i] - '0');
  }
  if (i == firstDigit) {
    value = 0;
    return false;
  }
  const long long signedValue = negative ? -magnitude : magnitude;
  value = signedValue > INT_MAX ? INT_MAX : signedValue < INT_MIN ? INT_MIN : static_cast<int>(signedValue);
  return true;
}

int readIntField(std::string_view text) {
  int value = 0;
  parseIntField(text, value);
  return value;
}

bool parseFloatField(std::string_view text, float& value) {
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string terminated(text);
  char* end = nullptr;
  const double parsed = std::strtod(terminated.c_str(), &end);
  value = 0.0f;
  if (end == terminated.c_str() || !std::isfinite(parsed)) return false;
  // Converting an out-of-range double to float is undefined, so it is clamped first: "1e300"
  // becomes FLT_MAX, while "1e999" is already infinite and was rejected above.
  value = parsed > FLT_MAX ? FLT_MAX : parsed < -FLT_MAX ? -FLT_MAX : static_cast<float>(parsed);
  return true;
}

float readFloatField(std::string_view text) {
  float value = 0.0f;
  parseFloatField(text, value);
  return value;
}
