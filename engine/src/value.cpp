/*
 * Reads a Value as the type the caller wants, whatever type it holds. Scalars convert among each
 * other, with strings parsed as numbers; what cannot convert gives the caller's fallback.
 * Container readers and lookups answer a mismatch with shared empty objects instead, so chained
 * lookups through missing keys need no checks in between.
 */
#include "engine/value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "number_text.h"

namespace engine {
namespace {

// Returns a view into the caller's text, empty when there is nothing but blanks.
std::string_view trimmed(std::string_view s) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The whole (trimmed) string as a number, or false.
bool parseNumber(std::string_view text, double& out) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Tested after the sign is removed, so a lone "+" is not a number.
  if (text.empty()) return false;
  return readNumber(text, out);
}

bool parseInteger(std::string_view text, int64_t& out) {
  text = trimmed(text);
  // from_chars accepts a leading '-' but not a '+'.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Text left over means failure, so "3.5" is refused here and asInt tries it as a real number
  // next.
  return ec == std::errc() && end == text.data() + text.size();
}

// Out-of-range conversions from double to int are undefined, so clamp first.
int clampToInt(double d) {
  // Every 32-bit int is exact as a double, so the comparisons lose nothing. Values in between are
  // cut toward zero: -3.9 gives -3.
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  if (d <= lo) return std::numeric_limits<int>::min();
  if (d >= hi) return std::numeric_limits<int>::max();
  return int(d);
}

int clampToInt(int64_t i) {
  if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return int(i);
}

std::string shortestText(double d) { return shortestNumberText(d); }

// Static, so the references handed out by the lookups stay valid after they return.
const Value& nullValue() {
  static const Value v;
  return v;
}

}  // namespace

bool Value::asBool(bool fallback) const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(data_);
    case Type::Integer:
      return std::get<int64_t>(data_) != 0;
    case Type::Real:
      return std::get<double>(data_) != 0.0;
    case Type::String: {
      std::string_view s = trimmed(std::get<std::string>(data_));
      // The words are matched by exact case: "True" is neither a word nor a number and gives the
      // fallback. Other text counts by its value, so "0" is false and "2.5" is true.
      if (s == "true" || s == "YES" || s == "yes") return true;
      if (s == "false" || s == "NO" || s == "no") return false;
      double d;
      return parseNumber(s, d) ? d != 0.0 : fallback;
    }
    default:
      return fallback;
  }
}

int Value::asInt(int fallback) const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(data_) ? 1 : 0;
    case Type::Integer:
      return clampToInt(std::get<int64_t>(data_));
    case Type::Real:
      return clampToInt(std::get<double>(data_));
    case Type::String: {
      const std::string& s = std::get<std::string>(data_);
      int64_t i;
      // "12" is done here; "3.9" falls through to the real-number path and gives 3. "99999999999"
      // fits 64 bits and is clamped to the largest int.
      if (parseInteger(s, i)) return clampToInt(i);
      double d;
      return parseNumber(s, d) ? clampToInt(d) : fallback;
    }
    default:
      return fallback;
  }
}

double Value::asDouble(double fallback) const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(data_) ? 1.0 : 0.0;
    case Type::Integer:
      // Whole numbers beyond 2^53 may be rounded, as a double cannot hold them all.
      return double(std::get<int64_t>(data_));
    case Type::Real:
      return std::get<double>(data_);
    case Type::String: {
      double d;
      return parseNumber(std::get<std::string>(data_), d) ? d : fallback;
    }
    default:
      return fallback;
  }
}

std::string Value::asString(std::string_view fallback) const {
  switch (type()) {
    case Type::Bool:
      return std::get<bool>(data_) ? "true" : "false";
    case Type::Integer:
      return std::to_string(std::get<int64_t>(data_));
    case Type::Real:
      return shortestText(std::get<double>(data_));
    case Type::String:
      return std::get<std::string>(data_);
    // Arrays and maps have no text form here and give the fallback.
    default:
      return std::string(fallback);
  }
}

// The reference points into this value or to the shared empty array, so it must not be kept once
// the value is changed or destroyed.
const ValueArray& Value::asArray() const {
  static const ValueArray empty;
  const auto* a = std::get_if<ValueArray>(&data_);
  return a ? *a : empty;
}

const ValueMap& Value::asMap() const {
  static const ValueMap empty;
  const auto* m = std::get_if<ValueMap>(&data_);
  return m ? *m : empty;
}

// A missing key is not inserted. In v["a"]["b"] without an "a", the second lookup runs on the
// shared null value and returns it again.
const Value& Value::operator[](std::string_view key) const {
  const auto* m = std::get_if<ValueMap>(&data_);
  if (!m) return nullValue();
  auto it = m->find(key);
  return it == m->end() ? nullValue() : it->second;
}

const Value& Value::at(size_t index) const {
  const auto* a = std::get_if<ValueArray>(&data_);
  // The null test comes first, so the size is only asked of a real array; an index past the end
  // gives the null value.
  return a && index < a->size() ? (*a)[index] : nullValue();
}

}  // namespace engine
