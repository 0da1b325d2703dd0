/*
 * Steps the Director frame by frame at 1/60 s and checks what scene changes, pauses and resets do,
 * along with how a view maps pixels to design points. Scenes write their life-cycle calls into the
 * fixture's journal and a recording renderer keeps the quads drawn, so both the order of events
 * and the picture can be compared. A requested scene change needs a frame to take effect. Frame
 * counts matter: a transition's first frame stands at time 0, so N frames show N - 1 steps of
 * progress.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/event_dispatcher.h"
#include "engine/layer.h"
#include "engine/scheduler.h"
#include "engine/transition.h"
#include "recording_renderer.h"

using namespace engine;

namespace {
using Journal = std::vector<std::string>;

// A scene whose whole area is painted one colour, so drawing order shows.
JournalScene* paintedScene(Journal& journal, const std::string& name, Color4B color) {
  JournalScene* scene = JournalScene::create(&journal, name);
  // One full-scene layer gives one quad per scene, so the number of quads tells how many scenes
  // were drawn.
  scene->addChild(LayerColor::create(color));
  return scene;
}
constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};
}  // namespace

TEST_F(CoreTest, CrossFadeReplacesTheSceneAfterItsDuration) {
  RecordingRenderer renderer;
  director().setRenderer(&renderer);
  director().runWithScene(paintedScene(journal, "A", kRed));
  frames(1);
  journal.clear();

  director().replaceScene(TransitionCrossFade::create(0.5f, paintedScene(journal, "B", kBlue)));
  frames(1);
  // A's exit and B's entered call are held back until the fade ends, since both scenes are on
  // screen meanwhile; input stays off for that time.
  EXPECT_EQ(journal, (Journal{"A leaving", "B enter"}));
  EXPECT_FALSE(director().getEventDispatcher()->isEnabled());

  // Half a second is 30 steps, and the frame before counted as step 0. After 15 more the old scene
  // is half faded: 255 x 0.5 is about 128.
  frames(15);
  ASSERT_EQ(renderer.quads.size(), 2u);  // the new scene under the fading old one
  EXPECT_EQ(renderer.quads[0].color, kBlue);
  EXPECT_EQ(renderer.quads[1].color.r, 255);
  EXPECT_NEAR(renderer.quads[1].color.a, 128, 2);

  frames(14);  // 29 frames into a 30-frame fade
  EXPECT_EQ(journal.size(), 2u);
  frames(1);
  EXPECT_EQ(journal, (Journal{"A leaving", "B enter", "A exit", "B entered", "A cleanup"}));
  EXPECT_TRUE(director().getEventDispatcher()->isEnabled());
  frames(1);
  ASSERT_EQ(renderer.quads.size(), 1u);
  EXPECT_EQ(renderer.quads[0].color, kBlue);
  EXPECT_EQ(JournalScene::alive, 1);  // the old scene is gone
}

TEST_F(CoreTest, FadeGoesThroughTheColour) {
  RecordingRenderer renderer;
  director().setRenderer(&renderer);
  director().runWithScene(paintedScene(journal, "A", kRed));
  frames(1);
  director().replaceScene(TransitionFade::create(1.0f, paintedScene(journal, "B", kBlue), Color3B::white()));
  // The fade has 60 steps, 30 to close the curtain and 30 to open it. Frame 16 is step 15, so the
  // curtain is half closed, alpha about 128; 30 frames later, at step 45, it is half open.
  frames(16);  // a quarter of the way: the old scene under a half-closed curtain
  ASSERT_EQ(renderer.quads.size(), 2u);
  EXPECT_EQ(renderer.quads[0].color, kRed);
  EXPECT_NEAR(renderer.quads[1].color.a, 128, 2);
  frames(30);  // three quarters: the new scene under a half-open curtain
  ASSERT_EQ(renderer.quads.size(), 2u);
  EXPECT_EQ(renderer.quads[0].color, kBlue);
  EXPECT_NEAR(renderer.quads[1].color.a, 128, 2);
}

TEST_F(CoreTest, ReplacingDuringATransitionLandsItFirst) {
  director().runWithScene(JournalScene::create(&journal, "A"));
  frames(1);
  director().replaceScene(TransitionCrossFade::create(1.0f, JournalScene::create(&journal, "B")));
  frames(5);
  journal.clear();
  director().replaceScene(JournalScene::create(&journal, "C"));
  frames(1);
  // The running fade is brought to its end first, so B gets its entered call before it is told to
  // leave, and A is cleaned up before C enters.
  EXPECT_EQ(journal, (Journal{"A exit", "B entered", "A cleanup", "B leaving", "B exit", "B cleanup",
                              "C enter", "C entered"}));
  EXPECT_EQ(director().sceneCount(), 1u);
  frames(70);  // the abandoned transition never comes back
  EXPECT_EQ(journal.size(), 8u);
  EXPECT_EQ(JournalScene::alive, 1);
  EXPECT_TRUE(director().getEventDispatcher()->isEnabled());
}

TEST_F(CoreTest, PushKeepsTheCoveredSceneAndPopReturnsToIt) {
  director().runWithScene(JournalScene::create(&journal, "A"));
  frames(1);
  director().pushScene(JournalScene::create(&journal, "B"));
  frames(1);
  director().popScene();
  frames(1);
  // A exits without a cleanup when covered and so can be entered again; B gets one because a pop
  // discards it.
  EXPECT_EQ(journal, (Journal{"A enter", "A entered", "A leaving", "A exit", "B enter", "B entered",
                              "B leaving", "B exit", "B cleanup", "A enter", "A entered"}));
  // Popping the last scene leaves nothing to return to, which ends the director at once, without
  // waiting for a frame.
  director().popScene();
  EXPECT_TRUE(director().isEnded());
}

// Pausing (the game going to the background as a battle fades in) holds
// game time, but the fade itself still ends and gives input back.
TEST_F(CoreTest, APauseDuringAFadeLetsTheFadeEnd) {
  director().runWithScene(JournalScene::create(&journal, "A"));
  frames(1);
  Scene* b = JournalScene::create(&journal, "B");
  int calls = 0;
  b->schedule([&](float) { ++calls; }, "t");
  director().replaceScene(TransitionCrossFade::create(0.5f, b));
  frames(10);
  director().pause();
  // Ten frames brought the fade to step 9 of 30; 25 paused ones are enough to finish it, provided
  // the transition keeps advancing during the pause.
  frames(25);
  EXPECT_EQ(director().getRunningScene(), b);
  EXPECT_TRUE(director().getEventDispatcher()->isEnabled());
  const int before = calls;
  frames(5);
  EXPECT_EQ(calls, before) << "the paused scene's own time still stands";
  director().resume();
}

TEST_F(CoreTest, StopAnimationHaltsFramesAndPauseHoldsTime) {
  RecordingRenderer renderer;
  director().setRenderer(&renderer);
  Scene* scene = runScene();
  int calls = 0;
  scene->schedule([&](float) { ++calls; }, "t");
  auto* action = RecordingAction::create(10);
  scene->runAction(action);

  director().stopAnimation();
  frames(5);
  EXPECT_EQ(calls, 0);
  // The one frame comes from runScene; the five stopped calls neither draw nor count.
  EXPECT_EQ(renderer.frames, 1);
  EXPECT_EQ(director().getTotalFrames(), 1u);

  director().startAnimation();
  director().pause();
  frames(2);  // paused: drawn, but no time passes
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(action->progress.empty());
  EXPECT_EQ(renderer.frames, 3);

  director().resume();
  frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(action->progress.size(), 1u);
}

TEST_F(CoreTest, ResolutionPoliciesMapFramePixelsToDesignPoints) {
  struct Case {
    const char* what;
    ResolutionPolicy policy;
    Vec2 pixel, design;
  };
  // Frame pixels count y downwards, design points upwards. ExactFit divides by 1.875 across and
  // 1.40625 down, so pixel (480, 270) is (256, 768 - 192). ShowAll takes the smaller scale: the
  // picture is 1440 pixels wide, with a 240-pixel bar on either side. NoBorder takes the larger:
  // 576 of 768 points fit, 96 are cut off at the top, and the corner lies at y 672.
  const Case cases[] = {
      {"top left", ResolutionPolicy::ExactFit, {0, 0}, {0, 768}},
      {"bottom right", ResolutionPolicy::ExactFit, {1920, 1080}, {1024, 0}},
      {"centre", ResolutionPolicy::ExactFit, {960, 540}, {512, 384}},
      {"stretched wide", ResolutionPolicy::ExactFit, {480, 270}, {256, 576}},
      {"show all: bar edge", ResolutionPolicy::ShowAll, {240, 0}, {0, 768}},
      {"no border: cropped", ResolutionPolicy::NoBorder, {0, 0}, {0, 768 - (768 - 1080 / 1.875f) / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessView* view = HeadlessView::create("wide", {1920, 1080});
    view->setDesignResolutionSize(1024, 768, c.policy);
    Vec2 design = view->toDesign(c.pixel);
    EXPECT_NEAR(design.x, c.design.x, 1e-3f);
    EXPECT_NEAR(design.y, c.design.y, 1e-3f);
    Vec2 back = view->toFrame(design);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-2f);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-2f);
  }
  HeadlessView* view = HeadlessView::create("wide", {1920, 1080});
  view->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
  director().setView(view);
  EXPECT_EQ(director().getWinSize(), Size(1024, 768));
  EXPECT_EQ(director().getVisibleSize(), Size(1024, 768));
  EXPECT_EQ(director().getVisibleOrigin(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(view->getScaleX(), 1.875f);
  EXPECT_FLOAT_EQ(view->getScaleY(), 1.40625f);
}

TEST_F(CoreTest, ResetLeavesNothingBehind) {
  Scene* scene = runScene();
  Node* node = JournalNode::create(&journal, "n");
  scene->addChild(node);
  node->runAction(RecordingAction::create(5));
  node->schedule([](float) {}, "t");
  auto* l = EventListenerTouchOneByOne::create();
  director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
  // Fails the test if it ever runs, which the frame after the reset would give it the chance to
  // do.
  director().getScheduler()->performFunctionInMainThread([] { FAIL() << "queued work survived a reset"; });
  director().pause();

  director().reset();
  // Counts nodes alone: the template keeps a separate counter for scenes.
  EXPECT_EQ(JournalNode::alive, 0);
  EXPECT_EQ(director().getRunningScene(), nullptr);
  EXPECT_EQ(director().getEventDispatcher()->listenerCount(), 0u);
  EXPECT_FALSE(director().isPaused());
  EXPECT_EQ(director().getView(), nullptr);
  frames(1);
}

TEST_F(CoreTest, ViewFactoryIsUsedWhenInstalled) {
  View::setFactory([](const std::string& title) -> View* {
    return HeadlessView::create(title + "!", {640, 480});
  });
  View* made = View::createWithTitle("My Game");
  EXPECT_EQ(made->getTitle(), "My Game!");
  EXPECT_EQ(made->getFrameSize(), Size(640, 480));
  // The factory is global, so it is removed here both for the fallback case below and for later
  // tests.
  View::setFactory(nullptr);
  // Without a backend the frame is the design size, whatever the game chose.
  View* fallback = View::createWithTitle("x");
  fallback->setDesignResolutionSize(800, 600, ResolutionPolicy::ExactFit);
  EXPECT_EQ(fallback->getFrameSize(), Size(800, 600));
  EXPECT_EQ(fallback->toDesign({0, 0}), Vec2(0, 600));
}

TEST_F(CoreTest, TransitionIntoTheRunningSceneLeavesItAlone) {
  Scene* scene = runScene();
  int calls = 0;
  scene->schedule([&](float) { ++calls; }, "t");
  director().replaceScene(TransitionCrossFade::create(0.5f, scene));
  frames(40);
  EXPECT_EQ(director().getRunningScene(), scene);
  EXPECT_TRUE(scene->isRunning());
  // The 40 frames outlast the 30-step fade, and one call per frame shows that the scene was
  // neither paused nor stepped twice.
  EXPECT_EQ(calls, 40);
  EXPECT_EQ(director().sceneCount(), 1u);
}

TEST_F(CoreTest, TransitionToTheSceneAlreadyComingInLeavesItAlone) {
  director().runWithScene(JournalScene::create(&journal, "A"));
  frames(1);
  auto* b = JournalScene::create(&journal, "B");
  int calls = 0;
  b->schedule([&](float) { ++calls; }, "t");
  director().replaceScene(TransitionCrossFade::create(0.5f, b));
  frames(5);
  // Asked again while the first one runs (a button pressed twice).
  director().replaceScene(TransitionCrossFade::create(0.5f, b));
  frames(60);
  EXPECT_EQ(director().getRunningScene(), b);
  EXPECT_TRUE(b->isRunning());
  // Two transitions were asked for, yet A must be cleaned up once and B not at all, since B is
  // still running.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "B cleanup"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A cleanup"), 1);
  int before = calls;
  frames(10);
  EXPECT_EQ(calls, before + 10);
  EXPECT_EQ(director().sceneCount(), 1u);
  EXPECT_TRUE(director().getEventDispatcher()->isEnabled());
}
