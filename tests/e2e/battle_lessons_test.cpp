// The lessons of the first level: the knife, then the handgun, each waiting
// for its button and then for the right move, through real touches.

#include "battle_fixture.h"
#include "enemies/Monster.h"
#include "screens/PauseScreen.h"
#include "ui/MyMenu.h"
#include "weapons/WeaponItemAP.h"

namespace battletest {
namespace {

// Plays the knife and handgun lessons of the first level with taps and swipes, and checks how the
// battle holds and resumes around them. Progress is read from two stored flags, 1 while a lesson
// is owed and 0 once it is done, and from the number of lesson nodes on the battle. The knife
// lesson follows the close of the new monster's board, and the handgun lesson follows the knife's.
// In both, a tap on the button picks the weapon and then the right move ends the lesson.
engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }

class LessonsTest : public BattleTest {
 protected:
  // Script fields begin with wave, group, group delay, kind, count and monster delay, so the
  // second line means three workers, 1 s apart, after 60 s. A test wanting other waves calls
  // writeWaves again before startBattle.
  void SetUp() override {
    BattleTest::SetUp();
    // One worker at once, the rest much later.
    writeWaves(0, 0, "0,0,0,0,1,0,0,0,0,0,0,0,0\n0,1,60,0,3,1,0,0,0,0,0,0,0\n");
  }
  int lessonNodes() {
    int n = 0;
    for (engine::Node* child : battle()->getChildren()) n += child->getTag() == MainGameScreen::kTagLesson;
    return n;
  }
  // The lesson's own button sits where the tray's button of that kind is.
  void tapLessonButton(int kind) {
    WeaponItemAP* trayButton = battle()->getWeaponItem(kind);
    // A failed assertion here leaves just this helper; the calling test goes on without the tap.
    ASSERT_NE(trayButton, nullptr);
    runner_->tap(trayButton->getParent()->convertToWorldSpace(trayButton->getPosition()));
    runner_->step();
  }
  // Sends a single move from start to end, with a frame after each event, so the swipe is one
  // straight segment.
  void swipe(engine::Vec2 from, engine::Vec2 to) {
    runner_->touchDown(from);
    runner_->step();
    runner_->touchMove(to);
    runner_->step();
    runner_->touchUp(to);
    runner_->step();
  }
  // The start lies 153.6 units left of the target and half a monster's height above it, so a swipe
  // of 0.3 of the width, 307.2 units, ends as far to the right of the target as it began to the
  // left. Needs a monster on the field, since it reads the front one's height.
  engine::Vec2 knifeStart() {
    const engine::Vec2 t = battle()->knifeLessonTarget();
    return {t.x - 0.15f * 1024, t.y + battle()->getMonsters().front()->getContentSize().height / 2};
  }
};

TEST_F(LessonsTest, TheFirstLevelTeachesTheKnifeThenTheHandgun) {
  startBattle(0, 0);
  EXPECT_EQ(store().getInteger("IsTutorialUsingKnife"), 1);
  EXPECT_FALSE(battle()->getWeaponMenu()->isEnabled());
  // The worker's board comes first; its close leads into the knife lesson.
  ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingNewZoombie(); }, kAnnouncements + 3));
  waitSeconds(1.1f);
  battle()->callBackCloseButton(nullptr);
  ASSERT_TRUE(waitFor([this] { return lessonNodes() > 0; }, 2.5f));
  EXPECT_FALSE(spawning());
  // Kept to show later that neither the failed swipes nor a further second let the monster walk
  // on.
  const float frozenX = battle()->getMonsters().front()->getPositionX();

  tapLessonButton(KNIFE);
  EXPECT_EQ(battle()->getTypeOfWeapon(), KNIFE);
  ASSERT_EQ(lessonNodes(), 1) << "the hand showing the swipe";
  Monster* worker = battle()->getMonsters().front();
  const int blood = worker->getBlood();
  const engine::Vec2 s = knifeStart();
  // A leftward swipe over the monster does nothing, and neither does one
  // that leaves from the wrong place.
  swipe(s + engine::Vec2(0.3f * 1024, 0), s - engine::Vec2(0.05f * 1024, 0));
  // Leaves from the right place but runs 204.8 units to the left, so a good start alone does not
  // pass.
  swipe(s, s - engine::Vec2(0.2f * 1024, 0));
  // Has the right direction and length but starts 230.4 units too high.
  swipe(s + engine::Vec2(0, 0.3f * 768), s + engine::Vec2(0.3f * 1024, 0.3f * 768));
  EXPECT_EQ(store().getInteger("IsTutorialUsingKnife"), 1);
  EXPECT_EQ(worker->getBlood(), blood);
  waitSeconds(1);
  EXPECT_FLOAT_EQ(battle()->getMonsters().front()->getPositionX(), frozenX)
      << "the monsters wait for the move";

  swipe(s, s + engine::Vec2(0.3f * 1024, 0));
  // Both flags have changed by the time the swipe returns, the knife's to 0 and the handgun's to
  // 1, so these checks need no wait.
  EXPECT_EQ(store().getInteger("IsTutorialUsingKnife"), 0);
  EXPECT_EQ(store().getInteger("IsTutorialUsingHandgun"), 1);
  EXPECT_LT(worker->getBlood(), blood) << "the swipe cut the worker";
  EXPECT_EQ(lessonNodes(), 0);
  EXPECT_TRUE(spawning());

  // Two seconds later the handgun's turn.
  ASSERT_TRUE(waitFor([this] { return lessonNodes() > 0; }, 2.5f));
  tapLessonButton(HANDGUN);
  EXPECT_EQ(battle()->getTypeOfWeapon(), HANDGUN);
  // The cut must not have killed the worker, because the shot is shown on a monster of the field.
  ASSERT_FALSE(battle()->getMonsters().empty());
  const int ammo = DataUser::shareInstance()->getCurrentWeaponAmmo(HANDGUN);
  EXPECT_GT(ammo, 0);
  const engine::Vec2 target = battle()->handgunLessonTarget();
  runner_->tap(target + engine::Vec2(0.1f * 1024, 0));
  runner_->step();
  EXPECT_EQ(DataUser::shareInstance()->getCurrentWeaponAmmo(HANDGUN), ammo)
      << "a shot off the mark does not fire";
  runner_->tap(target);
  runner_->step();
  EXPECT_EQ(DataUser::shareInstance()->getCurrentWeaponAmmo(HANDGUN), ammo - 1);
  // The default of 1 makes an absent key read as a lesson still running, so only a stored 0 ends
  // the wait.
  ASSERT_TRUE(waitFor([] { return store().getInteger("IsTutorialUsingHandgun", 1) == 0; }, 1));
  EXPECT_EQ(lessonNodes(), 0);
  EXPECT_TRUE(battle()->getWeaponMenu()->isEnabled());
  EXPECT_TRUE(spawning());
  EXPECT_EQ(engine::missingAssetCount(), 0);
}

TEST_F(LessonsTest, AWorkerThatDiesBeforeTheHandgunLessonLeavesTheBattleRunningUntilTheNextOneWalksIn) {
  // A second worker comes 20 s after the first.
  writeWaves(0, 0, "0,0,0,0,1,0,0,0,0,0,0,0,0\n0,1,20,0,1,1,0,0,0,0,0,0,0\n");
  startBattle(0, 0);
  ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingNewZoombie(); }, kAnnouncements + 3));
  waitSeconds(1.1f);
  battle()->callBackCloseButton(nullptr);
  ASSERT_TRUE(waitFor([this] { return lessonNodes() > 0; }, 2.5f));
  tapLessonButton(KNIFE);
  const engine::Vec2 s = knifeStart();
  swipe(s, s + engine::Vec2(0.3f * 1024, 0));
  ASSERT_EQ(store().getInteger("IsTutorialUsingKnife"), 0);
  battle()->killAllMonster();
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsters().empty(); }, 2.5f));

  ASSERT_TRUE(waitFor([this] { return lessonNodes() > 0; }, 2.5f));
  tapLessonButton(HANDGUN);
  // The button still hands over the weapon, but with no target the lesson steps back. Spawning has
  // to go on here, or the next worker could not arrive.
  EXPECT_EQ(battle()->getTypeOfWeapon(), HANDGUN);
  EXPECT_EQ(lessonNodes(), 0) << "no monster to show the shot on";
  EXPECT_TRUE(spawning()) << "the battle does not wait for a tap nobody was asked for";

  // The next worker walks in: the lesson shows the shot over it and holds it there.
  ASSERT_TRUE(waitFor([this] { return lessonNodes() > 0; }, 40));
  ASSERT_FALSE(battle()->getMonsters().empty());
  // The limit is 870.4 units; a worker further right than that must not be held yet.
  EXPECT_LE(battle()->getMonsters().front()->getPositionX(), 0.85f * 1024) << "well inside the field";
  EXPECT_FALSE(spawning());
  const float heldX = battle()->getMonsters().front()->getPositionX();
  waitSeconds(1);
  EXPECT_FLOAT_EQ(battle()->getMonsters().front()->getPositionX(), heldX);
  const int ammo = DataUser::shareInstance()->getCurrentWeaponAmmo(HANDGUN);
  runner_->tap(battle()->handgunLessonTarget());
  runner_->step();
  EXPECT_EQ(DataUser::shareInstance()->getCurrentWeaponAmmo(HANDGUN), ammo - 1);
  ASSERT_TRUE(waitFor([] { return store().getInteger("IsTutorialUsingHandgun", 1) == 0; }, 1));
  EXPECT_EQ(lessonNodes(), 0);
  EXPECT_TRUE(battle()->getWeaponMenu()->isEnabled());
  EXPECT_TRUE(spawning());
}

TEST_F(LessonsTest, ResumingDuringTheKnifeLessonLeavesTheTrayOff) {
  startBattle(0, 0);
  ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingNewZoombie(); }, kAnnouncements + 3));
  waitSeconds(1.1f);
  battle()->callBackCloseButton(nullptr);
  ASSERT_TRUE(waitFor([this] { return lessonNodes() > 0; }, 2.5f));
  tapLessonButton(KNIFE);
  ASSERT_EQ(store().getInteger("IsTutorialUsingKnife"), 1);
  PauseScreen* pause = PauseScreen::getInstance();
  ASSERT_NE(pause, nullptr);
  // Both ways of closing the pause run within one lesson, so the second pass starts from a tray
  // that the first resume had to leave off.
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "back key" : "resume button");
    runner_->keyRelease(engine::kKeyBack);
    runner_->step(2);
    ASSERT_TRUE(pause->isVisible());
    if (byKey) {
      runner_->keyRelease(engine::kKeyBack);
    } else {
      runner_->tap(screentest::centreOf(pause->getMenu()->getChildren()[0]));
    }
    runner_->step(2);
    ASSERT_FALSE(pause->isVisible());
    EXPECT_FALSE(battle()->getWeaponMenu()->isEnabled()) << "the lesson still owns the tray";
  }
  // The lesson's move still ends it as usual.
  const engine::Vec2 s = knifeStart();
  swipe(s, s + engine::Vec2(0.3f * 1024, 0));
  EXPECT_EQ(store().getInteger("IsTutorialUsingKnife"), 0);
}

TEST_F(LessonsTest, OtherLevelsShowNoLessonOnceBothKeysAreClear) {
  writeWaves(0, 1, "0,0,0,0,1,0,0,0,0,0,0,0,0\n");
  store().setInteger("IsTutorialUsingKnife", 0);
  store().setInteger("IsTutorialUsingHandgun", 0);
  startBattle(0, 1);
  introduceAllKinds();
  EXPECT_TRUE(battle()->getWeaponMenu()->isEnabled());
  // Outlasts the 12.5 s after which a replayed first level shows its button.
  waitSeconds(kAnnouncements + 14);
  EXPECT_EQ(lessonNodes(), 0);
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

TEST_F(LessonsTest, ReplayingTheFirstLevelRunsTheKnifeLessonAgainAfterTwelveAndAHalfSeconds) {
  // Both lessons count as done here, so a 1 read after the build must come from the build.
  store().setInteger("IsTutorialUsingKnife", 0);
  store().setInteger("IsTutorialUsingHandgun", 0);
  startOnEmptyScene();
  // With the worker already met no board opens, so the lesson has to come from its own timer.
  DataUser::shareInstance()->setNewZBComing(ZOOMBIE_WORKER, true);
  // The level is chosen and its waves are loaded before the scene is made, because this test
  // builds the scene itself instead of calling startBattle.
  store().setInteger("CurrentWorld", 0);
  store().setInteger("CurrentLevelInWorld", 0);
  DataWareHouse::shareInstance()->loadDataWave(0, 0);
  engine::Director::instance().replaceScene(MainGameScreen::scene());
  runner_->step();
  ASSERT_NE(battle(), nullptr);
  ASSERT_TRUE(waitFor([this] { return battle()->getWaveBanner() != nullptr; }, 1));
  EXPECT_EQ(store().getInteger("IsTutorialUsingKnife"), 1)
      << "every build of the first level starts the lessons";
  // The two waits bracket the moment: nothing up to 12.3 s, then a button by 12.7 s.
  waitSeconds(12.3f);
  EXPECT_EQ(lessonNodes(), 0);
  ASSERT_TRUE(waitFor([this] { return lessonNodes() > 0; }, 0.4f));
}

}  // namespace
}  // namespace battletest
