// The number keys on the tray: 1 to 9 and then 0 choose the buttons from the
// left, as a touch on them would, and only while the player owns the tray.

#include <algorithm>

#include "battle_fixture.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "screens/PauseScreen.h"
#include "ui/MyMenu.h"
#include "weapons/WeaponItemAP.h"

namespace battletest {
namespace {

constexpr int kDigitKeys[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};

class KeysTest : public BattleTest {
 protected:
  void press(int key) {
    runner_->keyPress(key);
    runner_->keyRelease(key);
    runner_->step();
  }
  // Sets the player's level and lets every tray button take its lock from it.
  void setUserLevel(int level) {
    DataUser::shareInstance()->setCurUserLevel(level);
    for (int kind = 0; kind < kWeaponCount; ++kind) battle()->getWeaponItem(kind)->updateUnlock();
  }
  // Every key but the knife's, each of which would choose an unlocked
  // button of another weapon.
  void expectEveryKeyRefused(const char* owner) {
    for (int key : kDigitKeys) {
      if (key != '1') press(key);
      EXPECT_EQ(battle()->getTypeOfWeapon(), KNIFE) << owner << ", key " << char(key);
    }
  }
  // The keys are live again: the handgun, then back to the knife.
  void expectKeysWork(const char* after) {
    press('3');
    EXPECT_EQ(battle()->getTypeOfWeapon(), HANDGUN) << after;
    press('1');
    EXPECT_EQ(battle()->getTypeOfWeapon(), KNIFE) << after;
  }
  bool pauseShown() { return PauseScreen::getInstance() && PauseScreen::getInstance()->isVisible(); }
};

TEST_F(KeysTest, EachNumberKeyChoosesItsButtonUnlessTheButtonIsLocked) {
  writeWaves(0, 1, "0,0,0,0,2,0.1,0,0,0,0,0,0,0\n");
  startBattle(0, 1);
  introduceAllKinds();
  ASSERT_TRUE(waitFor([this] { return battle()->getIsBattleStarted(); }, 1));
  // A player level that leaves the weapons of the highest unlock level locked.
  int highest = 0;
  for (int kind = 0; kind < kWeaponCount; ++kind)
    highest = std::max(highest, DataWareHouse::shareInstance()->getLvLMcUnloclWeapon(kind));
  setUserLevel(highest - 2);
  int enabled = 0;
  for (int kind = 0; kind < kWeaponCount; ++kind) enabled += battle()->getWeaponItem(kind)->isEnabled();
  ASSERT_GE(enabled, 3);
  ASSERT_LT(enabled, kWeaponCount);

  int expected = battle()->getTypeOfWeapon();
  for (int kind = 0; kind < kWeaponCount; ++kind) {
    const int key = kDigitKeys[kind];
    press(key);
    if (battle()->getWeaponItem(kind)->isEnabled()) expected = kind;
    EXPECT_EQ(battle()->getTypeOfWeapon(), expected) << "key " << char(key);
  }
  press('1');
  EXPECT_EQ(battle()->getTypeOfWeapon(), KNIFE);
  EXPECT_EQ(engine::missingAssetCount(), 0);
}

TEST_F(KeysTest, NoKeyChoosesWhileABoardOrThePauseScreenOwnsTheBattle) {
  writeWaves(0, 1, "0,0,0,0,2,0.1,0,0,0,0,0,0,0\n");
  startBattle(0, 1);
  setUserLevel(99);  // every button unlocked, so only the owner can refuse

  // The worker's board, the first time the kind comes.
  ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingNewZoombie(); }, kAnnouncements + 3));
  expectEveryKeyRefused("the new-monster board");
  waitSeconds(1.1f);
  battle()->callBackCloseButton(nullptr);
  // The tray is the player's again once the board has flown off.
  ASSERT_TRUE(waitFor([this] { return battle()->getWeaponMenu()->isEnabled(); }, 3));
  expectKeysWork("the board closed");

  runner_->keyRelease(engine::kKeyBack);
  runner_->step();
  ASSERT_TRUE(pauseShown());
  expectEveryKeyRefused("the pause screen");
  runner_->keyRelease(engine::kKeyBack);
  runner_->step();
  ASSERT_FALSE(pauseShown());
  expectKeysWork("the pause screen closed");

  // The window going away pauses the battle too, without the pause flag.
  runner_->enterBackground();
  runner_->enterForeground();
  runner_->step();
  ASSERT_TRUE(pauseShown());
  expectEveryKeyRefused("the pause screen after an interruption");
}

TEST_F(KeysTest, TheKnifeLessonKeepsTheTrayFromTheKeys) {
  writeWaves(0, 0, "0,0,0,0,1,0,0,0,0,0,0,0,0\n0,1,60,0,3,1,0,0,0,0,0,0,0\n");
  startBattle(0, 0);
  setUserLevel(99);
  ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingNewZoombie(); }, kAnnouncements + 3));
  waitSeconds(1.1f);
  battle()->callBackCloseButton(nullptr);
  auto lessonShown = [this] {
    for (engine::Node* child : battle()->getChildren())
      if (child->getTag() == MainGameScreen::kTagLesson) return true;
    return false;
  };
  ASSERT_TRUE(waitFor(lessonShown, 2.5f));
  expectEveryKeyRefused("the knife lesson's button");
  EXPECT_TRUE(lessonShown());
  EXPECT_EQ(engine::KeyValueStore::instance().getInteger("IsTutorialUsingKnife"), 1);
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

TEST_F(KeysTest, AFingerOnTheTrayWhenABoardComesUpLeavesTheTrayWorkingAfterIt) {
  writeWaves(0, 1, "0,0,0,0,2,0.1,0,0,0,0,0,0,0\n");
  startBattle(0, 1);
  setUserLevel(99);
  ASSERT_TRUE(
      waitFor([this] { return battle()->isScheduled("callBackToShowNewZBComming"); }, kAnnouncements + 1));
  auto buttonAt = [this](int kind) {
    WeaponItemAP* button = battle()->getWeaponItem(kind);
    return button->getParent()->convertToWorldSpace(button->getPosition());
  };
  // The finger goes down on the handgun and is still down when the worker's board comes.
  runner_->touchDown(buttonAt(HANDGUN));
  runner_->step();
  EXPECT_EQ(battle()->getTypeOfWeapon(), HANDGUN);
  ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingNewZoombie(); }, 3));
  runner_->touchUp(buttonAt(HANDGUN));
  runner_->step();
  waitSeconds(1.1f);
  battle()->callBackCloseButton(nullptr);
  ASSERT_TRUE(waitFor([this] { return battle()->getWeaponMenu()->isEnabled(); }, 3));
  for (int kind : {KNIFE, HANDGUN, KNIFE}) {
    runner_->tap(buttonAt(kind));
    runner_->step();
    EXPECT_EQ(battle()->getTypeOfWeapon(), kind) << "the tray answers touches again";
  }
}

}  // namespace
}  // namespace battletest
