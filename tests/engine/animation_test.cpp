/*
 * Runs frame animations on a real sprite and checks which of four pieces of one small picture it
 * shows over time. The fixture starts a scene with the sprite in it, and time passes only when a
 * test steps the main loop or updates an action by hand. Frame 3 is what the sprite shows before
 * an animation starts, so a 3 means untouched or restored. The animation and frame caches are
 * shared between tests, so teardown empties them.
 */
#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/animate.h"
#include "engine/animation_cache.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "render_fixture.h"

namespace {

using namespace engine;

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    resetDiagnostics();
    texture = Texture::createWithImage(render_test::solidImage(40, 10, render_test::kRed));
    texture->retain();
    // Frame i covers x from 10 * i to 10 * i + 10 of the 40 pixel wide picture. The main loop
    // drains the autorelease pool, so each frame needs a reference of its own, which TearDown
    // gives back.
    for (int i = 0; i < 4; ++i) {
      frames[i] = SpriteFrame::create(texture, Rect(float(i) * 10, 0, 10, 10));
      frames[i]->retain();
    }
    scene = Scene::create();
    Director::instance().runWithScene(scene);
    step(0);
    sprite = Sprite::createWithSpriteFrame(frames[3]);
    scene->addChild(sprite);
  }
  void TearDown() override {
    Director::instance().reset();
    AnimationCache::instance().removeAllAnimations();
    SpriteFrameCache::instance().removeSpriteFrames();
    for (auto* f : frames) f->release();
    texture->release();
    resetDiagnostics();
  }
  void step(float seconds) { Director::instance().mainLoop(seconds); }
  // Gives the index of the first matching frame, or -1 when the sprite shows none of the four.
  int shown() const {
    for (int i = 0; i < 4; ++i)
      if (sprite->isFrameDisplayed(frames[i])) return i;
    return -1;
  }
  Animation* threeFrames(float delay, unsigned loops = 1) {
    return Animation::createWithSpriteFrames({frames[0], frames[1], frames[2]}, delay, loops);
  }

  Texture* texture = nullptr;
  SpriteFrame* frames[4] = {};
  Scene* scene = nullptr;
  Sprite* sprite = nullptr;
};

TEST_F(AnimationTest, ShowsEachFrameForItsShareAndKeepsTheLastOrRestoresTheOriginal) {
  for (bool restore : {false, true}) {
    sprite->setSpriteFrame(frames[3]);
    Animation* animation = threeFrames(0.1f);
    animation->setRestoreOriginalFrame(restore);
    Animate* animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    sprite->runAction(animate);
    // Readings fall at 0.05, 0.10, 0.15, 0.20, 0.25 and 0.30 s. With 0.1 s per frame that gives 0,
    // 1, 1, 2, 2, and the sixth lands on the end, the one place where restoring matters.
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
      step(0.05f);
      seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, restore ? 3 : 2})) << restore;
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(AnimationTest, LoopsAndUnevenDelaysAndReverse) {
  Animation* animation = Animation::create();
  animation->addSpriteFrame(frames[0], 1);
  animation->addSpriteFrame(frames[1], 3);
  animation->setDelayPerUnit(0.1f);
  animation->setLoops(2);
  Animate* animate = Animate::create(animation);
  // One loop is 1 + 3 = 4 units of 0.1 s, so two loops take 0.8 s.
  EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);

  // For example 0.55 of 0.8 s is 0.44 s, which is 0.04 s into the second loop and so frame 0. At
  // 1.0 the last frame stays instead of wrapping to the first.
  struct Probe {
    float t;
    int frame;
  } probes[] = {{0.05f, 0}, {0.2f, 1}, {0.55f, 0}, {0.7f, 1}, {1.0f, 1}};  // t of both loops
  for (const Probe& p : probes) {
    animate->startWithTarget(sprite);
    animate->update(p.t);
    EXPECT_EQ(shown(), p.frame) << p.t;
  }
  // Reversed, frame 1 comes first with its 3 units, so 0.04 s in it is the one on show.
  Animate* back = animate->reverse();
  back->startWithTarget(sprite);
  back->update(0.05f);
  EXPECT_EQ(shown(), 1);
}

TEST_F(AnimationTest, MissingFramesLeaveAnEmptyAnimationThatTouchesNothing) {
  Animation* animation = Animation::create();
  animation->addSpriteFrameWithName("gone_00.png");
  animation->addSpriteFrame(nullptr);
  EXPECT_TRUE(animation->getFrames().empty());
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"frame: gone_00.png"});
  sprite->runAction(Animate::create(animation));
  step(0.1f);
  EXPECT_EQ(shown(), 3);
  EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(AnimationTest, CacheAddsReplacesAndRemovesByName) {
  AnimationCache& cache = AnimationCache::instance();
  Animation* first = threeFrames(0.1f);
  Animation* second = threeFrames(0.2f);
  cache.addAnimation(first, "blood");
  cache.addAnimation(second, "blood");
  step(0);  // drains the pool: only the cache holds them now
  EXPECT_EQ(cache.getAnimation("blood"), second);
  EXPECT_FLOAT_EQ(cache.getAnimation("blood")->getDuration(), 0.6f);
  Animation* copy = second->clone();
  EXPECT_NE(copy, second);
  EXPECT_EQ(copy->getFrames().size(), 3u);
  cache.removeAnimation("blood");
  // Asking for a removed name gives null and also counts as a missing asset.
  EXPECT_EQ(cache.getAnimation("blood"), nullptr);
  EXPECT_EQ(missingAssets(), std::vector<std::string>{"animation: blood"});
}

}  // namespace
