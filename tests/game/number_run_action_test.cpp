/*
 * Checks an action that counts from one number to another over time and writes the value as
 * formatted text into its target. Some tests hand the action to the manager and step it frame by
 * frame. Others call startWithTarget and then update by hand with a progress from 0 to 1, which
 * pins down one exact point. Both routes end in the label's setString, and the tests read the text
 * back.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/NumberRunAction.h"
#include "engine/action_manager.h"
#include "engine/autorelease_pool.h"
#include "engine/label_bmfont.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text_label.h"
#include "support/log_capture.h"

namespace {

// Is both a node and a text label without being one of the engine's own label classes, so the
// tests show that the action needs only the TextLabel interface of its target.
class PlainLabel : public engine::Node, public engine::TextLabel {
 public:
  void setString(std::string_view text) override {
    text_ = text;
    ++writes;
  }
  const std::string& getString() const override { return text_; }
  int writes = 0;

 private:
  std::string text_;
};

constexpr float kFrame = 1.0f / 60.0f;

// Runs the action on `target` through an action manager at 60 frames a second.
class Counting : public ::testing::Test {
 protected:
  void SetUp() override { label_ = new PlainLabel(); }
  void TearDown() override {
    // The actions go first, so none still has the label as its target when the fixture gives up
    // the reference it got from new.
    manager_.removeAllActions();
    label_->release();
  }
  void run(NumberRunAction* action, engine::Node* target) { manager_.addAction(action, target, false); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) manager_.update(kFrame);
  }

  // Declared before the manager, so it is built first and destroyed last, and the pool outlives
  // the manager that runs the actions.
  engine::AutoreleasePool pool_;
  engine::ActionManager manager_;
  PlainLabel* label_ = nullptr;
};

// Sixty frames are one of the two seconds, and 1000 * 60 / 120 gives 500. The very first frame has
// to count as elapsed time: with 59 counted frames the text would read 491.
TEST_F(Counting, UpToAThousandReadsHalfwayAtHalfTimeAndExactlyTheEndAtTheEnd) {
  run(NumberRunAction::create(2.0f, "%i", 0, 1000, 0, 0), label_);
  frames(60);
  EXPECT_EQ(label_->getString(), "500");
  frames(60);
  EXPECT_EQ(label_->getString(), "1000");
  EXPECT_EQ(manager_.numberOfRunningActionsInTarget(label_), 0u);
}

TEST_F(Counting, ValuesAreTruncatedTowardZero) {
  const struct {
    float start, end, t;
    const char* shown;
  } cases[] = {
      {10, 0, 0.01f, "9"},  // 9.9 going down
      {10, 0, 0.0f, "10"},   {10, 0, 1.0f, "0"},
      {0, -10, 0.25f, "-2"},                                  // -2.5 toward zero, not -3
      {0, 1, 0.999f, "0"},   {0, 3e10f, 1.0f, "2147483647"},  // beyond int: held at the limit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    NumberRunAction* action = NumberRunAction::create(1.0f, "%i", c.start, c.end);
    action->startWithTarget(label_);
    action->update(c.t);
    EXPECT_EQ(label_->getString(), c.shown);
  }
}

// The value is handed over as a single int. A second conversion or a "*" width would read an
// argument that is not there, "%ld" and "%f" expect another type, and "%n" writes through a
// pointer. "%%" is literal text, so "100%%" has no conversion at all.
TEST(NumberRunFormat, OnlyOneIntegerConversionIsAccepted) {
  const struct {
    const char* format;
    bool safe;
  } cases[] = {
      {"%i", true},     {"%d", true},  {"$%05d", true},  {"x%-4i%%", true}, {"%+.3d", true},
      {"total", false}, {"%s", false}, {"%i %i", false}, {"%n", false},     {"%*d", false},
      {"%ld", false},   {"%f", false}, {"%", false},     {"100%%", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(NumberRunAction::isSafeIntegerFormat(c.format), c.safe);
  }
}

TEST_F(Counting, FormatsAreAppliedAndUnsafeOnesFallBackToPlainNumbers) {
  testsupport::LogCapture log;

  NumberRunAction* dollars = NumberRunAction::create(1.0f, "$%05d", 0, 40);
  dollars->startWithTarget(label_);
  dollars->update(1.0f);
  EXPECT_EQ(label_->getString(), "$00040");

  NumberRunAction* unsafe = NumberRunAction::create(1.0f, "%s cash", 0, 7);
  EXPECT_EQ(unsafe->getFormat(), "%i");
  unsafe->startWithTarget(label_);
  unsafe->update(1.0f);
  EXPECT_EQ(label_->getString(), "7");
  // The rejected format accounts for the one line; "$%05d" logs nothing.
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(Counting, CloneCopiesEverythingAndCountsOnItsOwn) {
  NumberRunAction* original = NumberRunAction::create(2.0f, "%i pts", 5, 15, 0.5f, 3);
  NumberRunAction* copy = original->clone();
  ASSERT_NE(copy, original);
  EXPECT_EQ(copy->getDuration(), 2.0f);
  EXPECT_EQ(copy->getFormat(), "%i pts");
  EXPECT_EQ(copy->getStartValue(), 5.0f);
  EXPECT_EQ(copy->getEndValue(), 15.0f);
  EXPECT_EQ(copy->getExtraFloat(), 0.5f);
  EXPECT_EQ(copy->getExtraInt(), 3);
  run(copy, label_);
  frames(120);
  EXPECT_EQ(label_->getString(), "15 pts");
}

TEST_F(Counting, CountsOnABitmapFontLabelAndLeavesOtherNodesAlone) {
  auto* fontLabel = engine::LabelBMFont::create();
  run(NumberRunAction::create(0.5f, "%i", 0, 30), fontLabel);
  auto* plainNode = engine::Node::create();
  run(NumberRunAction::create(0.5f, "%i", 0, 30), plainNode);
  // Thirty frames cover the half second. The plain node has no text to write, yet its action must
  // still end and be removed.
  frames(30);
  EXPECT_EQ(fontLabel->getString(), "30");
  EXPECT_EQ(manager_.numberOfRunningActionsInTarget(plainNode), 0u);
}

}  // namespace
