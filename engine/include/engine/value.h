#pragma once
// A loosely typed value as property lists carry it: nothing, a boolean, an
// integer, a real, a string, an array or a dictionary. Reading a value as the
// wrong kind gives the asked-for default, never a crash.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueArray = std::vector<Value>;
using ValueMap = std::map<std::string, Value, std::less<>>;

class Value {
 public:
  enum class Type { Null, Bool, Integer, Real, String, Array, Map };

  Value() = default;
  Value(bool b) : data_(b) {}
  Value(int i) : data_(int64_t(i)) {}
  Value(int64_t i) : data_(i) {}
  Value(double d) : data_(d) {}
  Value(const char* s) : data_(std::string(s)) {}
  Value(std::string s) : data_(std::move(s)) {}
  Value(ValueArray a) : data_(std::move(a)) {}
  Value(ValueMap m) : data_(std::move(m)) {}

  Type type() const { return Type(data_.index()); }
  bool isNull() const { return type() == Type::Null; }

  // Numbers convert between each other, and strings that hold a number
  // convert to it (property lists often store numbers as strings).
  bool asBool(bool fallback = false) const;
  int asInt(int fallback = 0) const;
  double asDouble(double fallback = 0.0) const;
  float asFloat(float fallback = 0.0f) const { return float(asDouble(fallback)); }
  std::string asString(std::string_view fallback = "") const;

  const ValueArray& asArray() const;  // empty array when not an array
  const ValueMap& asMap() const;      // empty map when not a map

  // Dictionary member, or a null value when absent or not a map.
  const Value& operator[](std::string_view key) const;
  // Array element, or a null value when out of range or not an array.
  const Value& at(size_t index) const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, ValueArray, ValueMap> data_;
};

}  // namespace engine
