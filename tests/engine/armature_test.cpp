/*
 * Runs armature nodes built from a small skeleton file through the registry, the director and the
 * renderer. Each test gets the file already registered and a running scene; a walker added to that
 * scene is updated by the main loop and writes its events into a journal of strings. Drawing is
 * checked apart from time, by visiting the armature with a recorder and comparing the rectangles
 * it receives, or by reading pixels of a rendered frame. The skeleton plays at 60 frames a second,
 * so one main loop step of 1/60 s at normal speed moves a movement on by one frame.
 */
#include "engine/armature.h"

#include <gtest/gtest.h>

#include "armature_fixture.h"
#include "engine/armature_data_manager.h"
#include "recording_renderer.h"
#include "render_fixture.h"

namespace {

using namespace engine;
using render_test::RenderTest;

class ArmatureTest : public RenderTest {
 protected:
  // The order matters: the picture and atlas must be on disk before the skeleton file is added,
  // because adding it loads the atlas it names. If the assertion fails, gtest skips the test body.
  void SetUp() override {
    RenderTest::SetUp();
    writePicture("walker.png", render_test::solidImage(20, 20, render_test::kRed));
    writeText("walker.plist", armature_test::kAtlas);
    writeText("Walker.ExportJson", armature_test::kExportJson);
    ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFileInfo("Walker.ExportJson"));
    scene = startScene();
  }
  // The registry is a singleton that outlives the fixture, so it is emptied here to keep one
  // test's armatures out of the next.
  void TearDown() override {
    ArmatureDataManager::instance().removeAll();
    RenderTest::TearDown();
  }
  // Gives back a walker with both handlers journalling. The scene holds it, so the pointer is good
  // only while it stays a child, unless the test retains it.
  Armature* makeWalker() {
    Armature* armature = Armature::create("Walker");
    EXPECT_NE(armature, nullptr);
    armature->getAnimation()->setMovementEventCallFunc(
        [this](Armature*, MovementEventType type, const std::string& id) {
          // Indexed by the enum's value, so this list has to keep the order of MovementEventType.
          const char* names[] = {"start", "complete", "loop"};
          journal.push_back(std::string(names[int(type)]) + " " + id);
        });
    armature->getAnimation()->setFrameEventCallFunc(
        [this](Bone* bone, const std::string& event, int origin, int) {
          // Here origin is the frame the key has in the file: the "hit" key at frame 3 is
          // journalled as "hit@3 arm".
          journal.push_back(event + "@" + std::to_string(origin) + " " + bone->getName());
        });
    scene->addChild(armature);
    return armature;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) Director::instance().mainLoop(1 / 60.f);
  }
  // Returns the rectangles in drawing order without advancing time. The parent transform is the
  // identity, so they include the armature's own position but nothing from the scene.
  std::vector<Rect> drawn(Armature* armature) {
    RecordingRenderer recorder;
    recorder.beginFrame({});
    armature->visit(recorder, AffineTransform::identity(), true);
    std::vector<Rect> rects;
    for (auto& q : recorder.quads) rects.push_back(q.world);
    return rects;
  }

  Scene* scene = nullptr;
  std::vector<std::string> journal;
};

// Armature files are parsed once and kept: one rewritten since, even to the
// same length, is read again when it is added again.
TEST_F(ArmatureTest, AFileRewrittenSinceItWasParsedIsReadAgain) {
  auto& manager = ArmatureDataManager::instance();
  // SetUp has already added the file, so it is removed first to make the next call a real second
  // load.
  manager.removeArmatureFileInfo("Walker.ExportJson");
  ASSERT_TRUE(manager.addArmatureFileInfo("Walker.ExportJson"));  // as parsed before
  EXPECT_NE(Armature::create("Walker"), nullptr);
  manager.removeArmatureFileInfo("Walker.ExportJson");

  std::string renamed = armature_test::kExportJson;
  // Both names have six letters, which keeps the file's length the same. The search may resume at
  // the replaced spot because "Runner" does not contain "Walker"; the lower-case "walker.plist" is
  // left alone, so the atlas is still found.
  for (std::size_t at = renamed.find("Walker"); at != std::string::npos; at = renamed.find("Walker", at))
    renamed.replace(at, 6, "Runner");
  writeText("Walker.ExportJson", renamed);
  ASSERT_TRUE(manager.addArmatureFileInfo("Walker.ExportJson"));
  EXPECT_NE(Armature::create("Runner"), nullptr);
  EXPECT_EQ(Armature::create("Walker"), nullptr);
}

TEST_F(ArmatureTest, RegistryLoadsAtlasesOnceAndRemovesThemWithTheFile) {
  auto& manager = ArmatureDataManager::instance();
  // Adding a file that is already registered succeeds.
  EXPECT_TRUE(manager.addArmatureFileInfo("Walker.ExportJson"));
  EXPECT_TRUE(SpriteFrameCache::instance().hasSpriteFrame("arm.png"));
  Armature* survivor = Armature::create("Walker");
  // This one is never added to the scene, so the test needs its own reference to keep it alive
  // until the release below.
  survivor->retain();

  EXPECT_FALSE(manager.addArmatureFileInfo("none.ExportJson"));
  // The second attempt fails like the first, but the list of missing assets checked below names
  // the file only once.
  EXPECT_FALSE(manager.addArmatureFileInfo("none.ExportJson"));
  writeText("bad.ExportJson", "{ not json");
  EXPECT_FALSE(manager.addArmatureFileInfo("bad.ExportJson"));

  manager.removeArmatureFileInfo("Walker.ExportJson");
  EXPECT_FALSE(SpriteFrameCache::instance().hasSpriteFrame("arm.png"));
  EXPECT_EQ(Armature::create("Walker"), nullptr);
  EXPECT_EQ(missingAssets(), (std::vector<std::string>{"armature: none.ExportJson", "armature: Walker"}));
  // One made before the removal keeps its data and frames.
  EXPECT_EQ(drawn(survivor).size(), 2u);
  survivor->release();
}

TEST_F(ArmatureTest, LoopingMovementSendsStartFrameEventsAndLoopCompletes) {
  Armature* walker = makeWalker();
  walker->getAnimation()->play("walk");
  EXPECT_TRUE(journal.empty());  // events come from the update
  // The first update already moves one frame, so 21 updates reach frame 21 and pass the step at 5
  // and 15 and the loop end at 10 and 20.
  frames(21);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"start walk", "step@5 body", "loop walk", "step@5 body", "loop walk"}));
  EXPECT_TRUE(walker->getAnimation()->isPlaying());
  EXPECT_EQ(walker->getAnimation()->getCurrentMovementID(), "walk");
}

TEST_F(ArmatureTest, LoopArgumentOverridesTheDataAndOnceCompletesOnce) {
  struct Case {
    const char* movement;
    // -1 keeps what the file says, 0 plays once and 1 loops.
    int loop;
    bool completes;
    std::vector<std::string> events;
  } cases[] = {
      {"attack", -1, true, {"start attack", "hit@3 arm", "complete attack"}},
      {"walk", 0, true, {"start walk", "step@5 body", "complete walk"}},
      {"attack",
       1,
       false,
       {"start attack", "hit@3 arm", "loop attack", "hit@3 arm", "loop attack", "hit@3 arm", "loop attack",
        "hit@3 arm", "loop attack"}},
  };
  for (const Case& c : cases) {
    journal.clear();
    Armature* armature = makeWalker();
    armature->getAnimation()->play(c.movement, -1, c.loop);
    // Looping "attack" is 6 frames long, so 24 updates make exactly four rounds: hits at 3, 9, 15
    // and 21, loop ends at 6, 12, 18 and 24.
    frames(24);  // the first update sends the start and moves on a frame too
    EXPECT_EQ(journal, c.events) << c.movement << " " << c.loop;
    EXPECT_EQ(armature->getAnimation()->isComplete(), c.completes);
    EXPECT_EQ(armature->getAnimation()->isPlaying(), !c.completes);
    // Taken out of the scene so that a movement still looping does not write into the next case's
    // journal.
    armature->removeFromParent();
  }
}

TEST_F(ArmatureTest, UnknownMovementPlaysNothingSendsNothingAndIsReportedOnce) {
  Armature* walker = makeWalker();
  walker->getAnimation()->play("walk");
  frames(2);
  journal.clear();
  walker->getAnimation()->play("fly");
  walker->getAnimation()->play("fly");
  walker->getAnimation()->playWithIndex(7);
  // This brings "walk" to frame 3, short of its step at 5. An empty journal therefore also shows
  // that the failed calls did not restart it, which would have sent another start.
  frames(1);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(walker->getAnimation()->getCurrentMovementID(), "walk");
  EXPECT_EQ(missingAssets(), (std::vector<std::string>{"movement: Walker/fly", "movement: Walker/#7"}));
}

TEST_F(ArmatureTest, PlayingFromAHandlerEndsTheOldMovementsEvents) {
  Armature* walker = makeWalker();
  walker->getAnimation()->setFrameEventCallFunc([&](Bone*, const std::string& event, int, int) {
    journal.push_back(event);
    walker->getAnimation()->play("attack");
  });
  walker->getAnimation()->play("walk");
  frames(1);
  // The movement goes from frame 1 to 11 in one update, so the loop end at 10 is already due when
  // the handler for the step at 5 plays "attack". That loop event must be dropped.
  Director::instance().mainLoop(10 / 60.f);  // passes the step and the loop end at once
  EXPECT_EQ(journal, (std::vector<std::string>{"start walk", "step"}));
  // The start of "attack" comes with the next update, not from inside the handler that played it.
  frames(1);
  EXPECT_EQ(journal.back(), "start attack");
}

TEST_F(ArmatureTest, HandlerMayRemoveAndFreeTheArmature) {
  Armature* walker = makeWalker();
  int calls = 0;
  walker->getAnimation()->setMovementEventCallFunc(
      [&](Armature* a, MovementEventType type, const std::string&) {
        ++calls;
        // The scene holds the walker without the test retaining it, so this may free the armature
        // while it is still sending its events.
        if (type == MovementEventType::Complete) a->removeFromParent();
      });
  walker->getAnimation()->setFrameEventCallFunc([&](Bone* bone, const std::string&, int, int) {
    bone->getArmature()->getAnimation()->setFrameEventCallFunc(nullptr);  // replaces the running handler
  });
  walker->getAnimation()->play("attack");
  // "attack" completes at frame 6; the remaining updates run with the armature gone.
  frames(10);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(calls, 2);  // start and complete
}

TEST_F(ArmatureTest, PauseSpeedAndNodePauseHoldOrScaleTime) {
  Armature* walker = makeWalker();
  ArmatureAnimation* animation = walker->getAnimation();
  animation->play("walk");
  frames(2);
  animation->pause();
  frames(5);
  EXPECT_EQ(animation->getCurrentFrameIndex(), 2);
  animation->resume();
  animation->setSpeedScale(2);
  // At double speed one update covers two frames, from 2 to 4.
  frames(1);
  EXPECT_EQ(animation->getCurrentFrameIndex(), 4);
  // Pausing the node holds the animation too, and the doubled speed is still in force after
  // resuming: 4 becomes 6.
  walker->pause();
  frames(3);
  EXPECT_EQ(animation->getCurrentFrameIndex(), 4);
  walker->resume();
  frames(1);
  EXPECT_EQ(animation->getCurrentFrameIndex(), 6);
}

TEST_F(ArmatureTest, BoundsComeFromTheRestPoseAndTheOriginIsThePosition) {
  Armature* walker = makeWalker();
  // body (-5,5)-(5,15); arm from (5,8) to (15,12).
  EXPECT_EQ(walker->getContentSize(), Size(20, 10));
  walker->setPosition(100, 100);
  // The rest bounds start at (-5,5) and span 20 by 10, as the arm reaches out to x 15; moved by
  // (100,100) they start at (95,105).
  EXPECT_EQ(walker->getBoundingBox(), Rect(95, 105, 20, 10));
  auto rects = drawn(walker);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0], Rect(105, 108, 10, 4));  // the arm has the lower z: drawn first
  EXPECT_EQ(rects[1], Rect(95, 105, 10, 10));
}

TEST_F(ArmatureTest, ChildBonesFollowTheirParentsAndHiddenDisplaysDrawNothing) {
  Armature* walker = makeWalker();
  walker->getAnimation()->play("attack");
  frames(4);  // start, then 3 frames
  auto rects = drawn(walker);
  ASSERT_EQ(rects.size(), 2u);
  // Turned 90 degrees clockwise about (5,10), the arm hangs down.
  EXPECT_NEAR(rects[0].minX(), 3, 1e-3);
  // The arm is 10 long and 4 thick, so hanging from (5,10) it covers y 0 to 10 and x 3 to 7.
  EXPECT_NEAR(rects[0].minY(), 0, 1e-3);
  EXPECT_NEAR(rects[0].size.height, 10, 1e-3);
  walker->getAnimation()->play("hide");
  // No frame runs after play, so the pose of frame 0 has to be in place at once, unlike the
  // events, which wait for an update. Only the arm is left to draw.
  EXPECT_EQ(drawn(walker).size(), 1u);
  EXPECT_EQ(walker->getBone("body")->getDisplayIndex(), -1);
  EXPECT_EQ(walker->getBone("nope"), nullptr);
}

TEST_F(ArmatureTest, DrawsItsPicturesIntoTheFrame) {
  Armature* walker = makeWalker();
  walker->setPosition(512, 384);
  walker->setScale(10);
  Image image = frame();
  auto at = [&](int x, int y) {
    // The image's rows run from the top while y here runs upwards, hence the flip within 768 rows;
    // each pixel takes four bytes.
    const uint8_t* p = &image.pixels[(size_t(768 - 1 - y) * image.width + x) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(render_test::near(at(512, 384 + 100), render_test::kRed));        // body centre
  EXPECT_TRUE(render_test::near(at(512 + 120, 384 + 100), render_test::kRed));  // arm
  // At scale 10 this is the skeleton's point (-8,2), left of the body's edge at -5 and below its
  // bottom at 5, so the background shows.
  EXPECT_TRUE(render_test::near(at(512 - 80, 384 + 20), render_test::kBlack));
}

// A game-side kind of armature, made the way subclasses make themselves.
class Creature : public Armature {
 public:
  // Hands back the object even when init fails, with the outcome in ok, so that a test can look at
  // an armature that stayed empty. It is autoreleased and has no other owner.
  static Creature* make(const std::string& name, bool& ok) {
    auto* creature = new Creature();
    ok = creature->init(name);
    creature->autorelease();
    return creature;
  }
};

TEST_F(ArmatureTest, SubclassesInitByNameAndStayEmptyWhenTheNameIsUnknown) {
  bool ok = false;
  Creature* lost = Creature::make("Nobody", ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(lost->getBoneCount(), 0u);
  lost->getAnimation()->play("walk");  // nothing to play, nothing to crash
  EXPECT_TRUE(drawn(lost).empty());

  Creature* walker = Creature::make("Walker", ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(walker->getBoneCount(), 2u);
  EXPECT_FALSE(walker->init("Walker"));  // it already is one
  // The armature that failed to initialise has no name, so its missing movement is reported with
  // nothing before the slash.
  EXPECT_EQ(missingAssets(), (std::vector<std::string>{"armature: Nobody", "movement: /walk"}));
}

}  // namespace
