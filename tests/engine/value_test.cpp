/*
 * Checks how Value converts between kinds and how it answers reads it cannot serve. One test runs
 * a table of values through the four conversions with fixed fallbacks; the other chains container
 * lookups through entries that do not exist.
 */
#include "engine/value.h"

#include <gtest/gtest.h>

#include <climits>

using namespace engine;

namespace {

TEST(Value, ConvertsBetweenKindsOrFallsBack) {
  // Integers out of range are clamped, so 2^40 reads as INT_MAX, and fractions are cut toward
  // zero, so -2.75 reads as -2. Text that is not a finite number, such as "inf", gives the numeric
  // fallback.
  struct Case {
    Value value;
    bool asBool;
    int asInt;
    double asDouble;
    std::string asString;
  } cases[] = {
      {Value(), true, -1, -1.0, "fb"},  // every read of null gives the fallback
      {Value(true), true, 1, 1.0, "true"},
      {Value(0), false, 0, 0.0, "0"},
      {Value(int64_t(1) << 40), true, INT_MAX, double(int64_t(1) << 40), "1099511627776"},
      {Value(-2.75), true, -2, -2.75, "-2.75"},
      {Value(1e300), true, INT_MAX, 1e300, "1e+300"},
      {Value(" 12 "), true, 12, 12.0, " 12 "},
      {Value("+3.9"), true, 3, 3.9, "+3.9"},
      {Value("0"), false, 0, 0.0, "0"},
      {Value("false"), false, -1, -1.0, "false"},
      {Value("{{0,0},{1,1}}"), true, -1, -1.0, "{{0,0},{1,1}}"},
      {Value("inf"), true, -1, -1.0, "inf"},
      {Value(""), true, -1, -1.0, ""},
      {Value(ValueArray{Value(1)}), true, -1, -1.0, "fb"},
      {Value(ValueMap{{"a", Value(1)}}), true, -1, -1.0, "fb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asString);
    // The fallback is true, so a false in the table can only come from the value itself.
    EXPECT_EQ(c.value.asBool(true), c.asBool);
    EXPECT_EQ(c.value.asInt(-1), c.asInt);
    EXPECT_DOUBLE_EQ(c.value.asDouble(-1.0), c.asDouble);
    EXPECT_EQ(c.value.asString("fb"), c.asString);
  }
}

TEST(Value, ContainerAccessNeverFails) {
  Value map(ValueMap{{"list", Value(ValueArray{Value("x")})}});
  EXPECT_EQ(map["list"].at(0).asString(), "x");
  EXPECT_TRUE(map["list"].at(1).isNull());
  // A missing key yields a null value that can be indexed again, so callers may chain lookups
  // without checking each step.
  EXPECT_TRUE(map["absent"]["deeper"].at(3).isNull());
  EXPECT_TRUE(map.at(0).isNull());
  EXPECT_TRUE(Value(5)["key"].isNull());
  EXPECT_TRUE(Value(5).asArray().empty());
  EXPECT_TRUE(map["list"].asMap().empty());
}

}  // namespace
