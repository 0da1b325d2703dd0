/*
 * Runs the same tables of texts and values through two readers and writers of numbers, so that
 * both must accept, refuse and print alike. Each test loops over kPaths and calls through its
 * function pointers, and SCOPED_TRACE names the path and text at fault. What a path writes is read
 * back by that same path.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace engine;

namespace {

// Both paths are held to the same answers: the library's where it has them,
// and the portable one every build without them uses.
struct Path {
  const char* name;
  bool (*readDouble)(std::string_view, double&);
  bool (*readFloat)(std::string_view, float&);
  std::string (*write)(double);
};

// readNumber is overloaded, so the type of the field being filled picks the double or the float
// version.
const Path kPaths[] = {
    {"library", engine::readNumber, engine::readNumber, engine::shortestNumberText},
    {"portable", portable::readNumber, portable::readNumber, portable::shortestNumberText},
};

TEST(NumberText, ReadsWholePlainDecimalsAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"0", true, 0},     {"-1.5", true, -1.5}, {"2e3", true, 2000},     {"2E-3", true, 0.002},
      {".5", true, 0.5},  {"5.", true, 5},      {"-0.25e+2", true, -25}, {"1e308", true, 1e308},
      {"", false, 0},     {"-", false, 0},      {".", false, 0},         {"1e", false, 0},
      {"1e+", false, 0},  {"+1", false, 0},     {" 1", false, 0},        {"1 ", false, 0},
      {"1.5x", false, 0}, {"1,5", false, 0},    {"0x10", false, 0},      {"inf", false, 0},
      {"nan", false, 0},  {"1e400", false, 0},  {"--1", false, 0},       {"1.2.3", false, 0},
  };
  for (const Path& path : kPaths) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(path.name) + " \"" + c.text + "\"");
      // No accepted text has the value 42, so a write on refusal would show.
      double out = 42;
      ASSERT_EQ(path.readDouble(c.text, out), c.ok);
      EXPECT_DOUBLE_EQ(out, c.ok ? c.value : 42);  // a refused text leaves the value alone
    }
  }
}

TEST(NumberText, FloatsOutsideTheirRangeAreRefused) {
  for (const Path& path : kPaths) {
    SCOPED_TRACE(path.name);
    float out = 0;
    // 1e39 fits a double but lies above the largest float, about 3.4e38.
    EXPECT_FALSE(path.readFloat("1e39", out));
    EXPECT_TRUE(path.readFloat("-3.25", out));
    EXPECT_FLOAT_EQ(out, -3.25f);
  }
}

TEST(NumberText, WritesTheShortestTextThatReadsBack) {
  // The exponent form wins only when it is shorter: 100000 takes six characters and 1e+05 five,
  // while 0.00125 takes seven against eight for 1.25e-03.
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-2.75, "-2.75"},
      {0.1, "0.1"},
      {100, "100"},
      {100000, "1e+05"},
      {123456789, "123456789"},
      {0.0001, "1e-04"},
      {0.00125, "0.00125"},
      {1.5e-7, "1.5e-07"},
      {-1234.5, "-1234.5"},
      {1e300, "1e+300"},
      {1.0 / 3, "0.3333333333333333"},
  };
  for (const Path& path : kPaths) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(path.name) + " " + c.text);
      const std::string text = path.write(c.value);
      EXPECT_EQ(text, c.text);
      double back = 0;
      ASSERT_TRUE(path.readDouble(text, back));
      // Compared exactly, not within a tolerance: the text must give back the same double.
      EXPECT_EQ(back, c.value);
    }
    // These stand outside the table because the readers refuse "inf" and "nan", so they cannot be
    // read back.
    EXPECT_EQ(path.write(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(path.write(std::numeric_limits<double>::quiet_NaN()), "nan");
  }
}

}  // namespace
