/*
 * Tests turning plist files and text into a Value tree, and what is reported when that fails. Good
 * input is checked by type and content. Bad input must give a null Value and a log line, while a
 * file that does not exist is listed as a missing asset instead.
 */
#include "engine/plist.h"

#include <gtest/gtest.h>

#include "engine/file_lookup.h"
#include "engine/log.h"
#include "support/log_capture.h"

using namespace engine;

namespace {

// FileLookup is one shared instance, so each test points it at the fixture folder and TearDown
// clears the root again for whatever runs next.
class PlistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileLookup::instance().setAssetRoot(GD_TEST_FIXTURES "/files");
    FileLookup::instance().setSearchPaths({});
  }
  void TearDown() override { FileLookup::instance().setAssetRoot(""); }
  // Collects the log lines written during a test, so tests can count them or require that there
  // are none.
  testsupport::LogCapture log_;
  const std::vector<testsupport::LogLine>& lines() const { return log_.lines(); }
};

TEST_F(PlistTest, ReadsEveryKindNested) {
  Value v = loadPlist("every_type.plist");
  ASSERT_EQ(v.type(), Value::Type::Map);
  EXPECT_EQ(v["name"].asString(), "  Fire & smoke  ");  // string text is kept as written
  EXPECT_EQ(v["count"].type(), Value::Type::Integer);
  EXPECT_EQ(v["count"].asInt(), -42);
  EXPECT_EQ(v["speed"].type(), Value::Type::Real);
  EXPECT_DOUBLE_EQ(v["speed"].asDouble(), 150.0);
  EXPECT_EQ(v["on"].type(), Value::Type::Bool);
  EXPECT_TRUE(v["on"].asBool());
  // The fallback is the opposite of the expected value. A missing or misread key would return true
  // here, so the check proves that false was really read. The empty string and the rotated flag
  // below use the same trick.
  EXPECT_FALSE(v["off"].asBool(true));
  EXPECT_EQ(v["made"].asString(), "2014-03-01T10:00:00Z");
  EXPECT_EQ(v["blob"].asString(), "iVBORw0KGgo=");
  EXPECT_EQ(v["empty"].type(), Value::Type::String);
  EXPECT_EQ(v["empty"].asString("x"), "");

  const Value& frames = v["frames"];
  ASSERT_EQ(frames.asArray().size(), 3u);
  EXPECT_EQ(frames.at(0)["frame"].asString(), "{{1,2},{30,40}}");
  EXPECT_FALSE(frames.at(0)["rotated"].asBool(true));
  EXPECT_EQ(frames.at(1).type(), Value::Type::Array);
  EXPECT_TRUE(frames.at(1).asArray().empty());
  EXPECT_EQ(frames.at(2).asInt(), 7);
  EXPECT_TRUE(lines().empty());
}

TEST_F(PlistTest, MissingFileIsReportedAsMissingAsset) {
  EXPECT_TRUE(loadPlist("nope.plist").isNull());
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"plist: nope.plist"});
}

TEST_F(PlistTest, TruncatedFileGivesNullAndOneLogLine) {
  EXPECT_TRUE(loadPlist("truncated.plist").isNull());
  // The second load fails as well but must not log again, so a broken file asked for repeatedly
  // does not flood the log. It exists, so it does not count as missing.
  EXPECT_TRUE(loadPlist("truncated.plist").isNull());
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_NE(lines()[0].text().find("truncated.plist"), std::string::npos) << lines()[0].text();
  EXPECT_EQ(missingAssetCount(), 0);
}

TEST_F(PlistTest, MalformedStructuresGiveNull) {
  // Covers empty or doubled roots, keys without values, values without keys, unknown or misplaced
  // elements and bad numbers. The long integer is about 1e20, beyond 64 bits, and 1e999 is beyond
  // the range of a double; both are refused rather than clamped.
  const char* cases[] = {
      "",
      "<plist>",
      "<plist></plist>",
      "<plist><dict/><dict/></plist>",
      "<plist><dict><key>a</key></dict></plist>",
      "<plist><dict><string>no key</string></dict></plist>",
      "<plist><dict><key>a<b/></key><true/></dict></plist>",
      "<plist><integer>12abc</integer></plist>",
      "<plist><integer>99999999999999999999</integer></plist>",
      "<plist><integer></integer></plist>",
      "<plist><real>nan</real></plist>",
      "<plist><real>1e999</real></plist>",
      "<plist><true>x</true></plist>",
      "<plist><set/></plist>",
      "<plist><array><string><i>bold</i></string></array></plist>",
  };
  for (const char* text : cases) {
    // The text is also passed as the name, so each case is logged under a name of its own and the
    // total below can equal the number of cases.
    EXPECT_TRUE(parsePlist(text, text).isNull()) << text;
  }
  EXPECT_EQ(lines().size(), std::size(cases));
}

// Ninety nested arrays are refused even though each one is properly closed, so depth alone is the
// reason. Two levels still parse.
TEST_F(PlistTest, DeepNestingIsRefusedWithoutOverflow) {
  std::string deep = "<plist>";
  for (int i = 0; i < 90; ++i) deep += "<array>";
  for (int i = 0; i < 90; ++i) deep += "</array>";
  deep += "</plist>";
  EXPECT_TRUE(parsePlist(deep, "deep").isNull());
  std::string shallow = "<plist><array><array><integer>1</integer></array></array></plist>";
  EXPECT_EQ(parsePlist(shallow, "shallow").at(0).at(0).asInt(), 1);
}

// The dictionary stands without a plist element around it. The second value replaces the first,
// which leaves one entry and not two.
TEST_F(PlistTest, AcceptsABareTopValueAndKeepsTheLastDuplicateKey) {
  Value v =
      parsePlist("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>", "dup");
  EXPECT_EQ(v["a"].asInt(), 2);
  EXPECT_EQ(v.asMap().size(), 1u);
}

}  // namespace
