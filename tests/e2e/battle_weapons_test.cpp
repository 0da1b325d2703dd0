// The tray, the knife, the chainsaw and the guns in a running battle, with
// monsters held still at rectangles the tests choose.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/EncodedText.h"
#include "e2e/battle_fixture.h"
#include "enemies/Monster.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "ui/MyMenu.h"
#include "weapons/Chainsaw.h"
#include "weapons/FireGun.h"
#include "weapons/HandGun.h"
#include "weapons/MachineGun.h"
#include "weapons/ShockGun.h"
#include "weapons/ShotGun.h"
#include "weapons/WeaponItemAP.h"
#include "weapons/Wound.h"

namespace {

constexpr int kWeaponsWorld = 0;
constexpr int kWeaponsLevel = 1;  // no lessons on this level
// Kinds that come only after the tests are over, named so that the level
// loads them: a worker, a cuirassed zombie (immune to the knife) and a kite
// (immune to the knife, the chainsaw and the flame gun).
constexpr const char* kWeaponsQuietLevel =
    "1,1,1000,0,1,1,0,0,0,0,0,0,0\n"
    "1,2,1000,5,1,1,0,0,0,0,0,0,0\n"
    "1,3,1000,14,1,1,0,0,0,0,0,0,0\n"
    "1,4,1000,1,1,1,0,0,0,0,0,0,0\n";

DataUser& weaponsUser() { return *DataUser::shareInstance(); }
DataWareHouse& data() { return *DataWareHouse::shareInstance(); }

class BattleWeapons : public battletest::BattleTest {
 protected:
  // A battle here logs no error line.
  void TearDown() override {
    for (const auto& line : log_->messages(engine::LogLevel::Error))
      ADD_FAILURE() << "error logged: " << line;
    BattleTest::TearDown();
  }

  // Every weapon unlocked with plenty of ammunition, the player at level
  // `userLevel`, then the battle of the quiet level.
  void startArmed(int userLevel = 20, const std::function<void()>& prepare = {}) {
    writeWaves(kWeaponsWorld, kWeaponsLevel, kWeaponsQuietLevel);
    startOnEmptyScene();
    introduceAllKinds();
    weaponsUser().setCurUserLevel(userLevel);
    for (int kind = 0; kind < kWeaponCount; ++kind) {
      weaponsUser().setWeaponUnlocked(kind, true);
      weaponsUser().setCurrentWeaponAmmo(kind, 50);
    }
    if (prepare) prepare();
    auto& store = engine::KeyValueStore::instance();
    store.setInteger("CurrentWorld", kWeaponsWorld);
    store.setInteger("CurrentLevelInWorld", kWeaponsLevel);
    // Both lessons behind the player.
    store.setInteger("IsTutorialUsingKnife", 0);
    store.setInteger("IsTutorialUsingHandgun", 0);
    data().loadDataWave(kWeaponsWorld, kWeaponsLevel);
    engine::Director::instance().replaceScene(MainGameScreen::scene());
    runner_->step();
    ASSERT_NE(battle(), nullptr);
    ASSERT_TRUE(waitFor([this] { return battle()->getWeaponMenu() != nullptr; }, 1));
    waitSeconds(kAnnouncements + 0.2f);
  }

  // A monster of the kind, held still with its hit rectangle at `rect`.
  Monster* hold(TypeOfMonster kind, const engine::Rect& rect) {
    Monster* monster = battle()->createMonster(kind);
    EXPECT_NE(monster, nullptr);
    if (!monster) return nullptr;
    monster->pause();
    monster->setPosition(rect.midX(), rect.minY());
    monster->setMrect(rect);
    // Its own timer, paused with it, would allow the first chainsaw cut.
    monster->setIsApllyDameChainsaw(true);
    return monster;
  }

  void choose(int kind) { ASSERT_TRUE(battle()->chooseWeaponByKind(kind)) << "kind " << kind; }

  int shots(const char* sound) { return effectCount(sound); }

  // Where a finger goes so that a gun hanging below it aims at `target`.
  engine::Vec2 fingerFor(engine::Node* gun, engine::Vec2 target) {
    return target - engine::Vec2(0, gun->getBoundingBox().size.height / 2);
  }
};

TEST_F(BattleWeapons, TheTrayHasTenButtonsLockedByTheUsersLevel) {
  // Shown level 5: knife, chainsaw, handgun, shotgun and grenade are in reach.
  startArmed(4);
  MyMenu* menu = battle()->getWeaponMenu();
  ASSERT_NE(menu, nullptr);
  int buttons = 0;
  for (int kind = 0; kind < kWeaponCount; ++kind) {
    auto* item = dynamic_cast<WeaponItemAP*>(menu->getChildByTag(kind));
    ASSERT_NE(item, nullptr) << kind;
    ++buttons;
    EXPECT_EQ(item->getType(), kind);
    EXPECT_EQ(battle()->getWeaponItem(kind), item);
    const bool inReach = data().getLvLMcUnloclWeapon(kind) <= 5;
    EXPECT_EQ(item->isEnabled(), inReach) << kind;
    EXPECT_EQ(battle()->chooseWeaponByKind(kind), inReach) << kind;
  }
  EXPECT_EQ(buttons, kWeaponCount);
  EXPECT_EQ(menu->getChildrenCount(), static_cast<size_t>(kWeaponCount));
  EXPECT_EQ(engine::missingAssetCount(), 0) << testsupport::missingAssetsText();
}

TEST_F(BattleWeapons, ChoosingAGunShowsOnlyThatGunAtTheCentreAndTheKnifeHidesThemAll) {
  startArmed();
  const engine::Vec2 centre(512, 384);
  const struct {
    int kind;
    std::function<engine::Node*()> gun;
  } guns[] = {{HANDGUN, [this] { return battle()->getHandGun(); }},
              {SHOTGUN, [this] { return battle()->getShotGun(); }},
              {MACHINEGUN, [this] { return battle()->getMachineGun(); }},
              {FIREGUN, [this] { return battle()->getFireGun(); }},
              {SHOCKGUN, [this] { return battle()->getShockGun(); }},
              {CHAINSAW, [this] { return battle()->getChainsaw(); }}};
  for (const auto& chosen : guns) {
    choose(chosen.kind);
    EXPECT_EQ(battle()->getTypeOfWeapon(), chosen.kind);
    for (const auto& other : guns) {
      engine::Node* gun = other.gun();
      ASSERT_NE(gun, nullptr);
      EXPECT_EQ(gun->isVisible(), other.kind == chosen.kind) << chosen.kind << " / " << other.kind;
    }
    EXPECT_EQ(chosen.gun()->getPosition(), centre);
  }
  for (int hides : {KNIFE, GRENADE}) {
    choose(SHOTGUN);
    choose(hides);
    for (const auto& other : guns) EXPECT_FALSE(other.gun()->isVisible()) << hides << " / " << other.kind;
    EXPECT_FALSE(battle()->getChainsawEnergyBar()->isVisible());
  }
  EXPECT_EQ(shots("button_6.wav"), 6 + 4);
}

TEST_F(BattleWeapons, CooldownsOfTheCallInWeaponsCountDownAndMakeThemReady) {
  startArmed();
  for (int kind : {GRENADE, DRONE, HYDROBOMB}) {
    engine::ProgressTimer* timer = battle()->getCooldownTimer(kind);
    ASSERT_NE(timer, nullptr) << kind;
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    EXPECT_TRUE(battle()->getIsReadyWeapon(kind));
    battle()->setIsReadyWeapon(kind, false);
    battle()->cooldownWeapon(timer, 2, kind);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    waitSeconds(1);
    EXPECT_NEAR(timer->getPercentage(), 50, 2);
    EXPECT_FALSE(battle()->getIsReadyWeapon(kind));
    waitSeconds(1.1f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    EXPECT_TRUE(battle()->getIsReadyWeapon(kind)) << kind;
  }
  // Only the three call-in weapons have a ready flag.
  battle()->setIsReadyWeapon(HANDGUN, false);
  battle()->resetCooldownWeapon(nullptr, HANDGUN);
  EXPECT_TRUE(battle()->getIsReadyWeapon(HANDGUN));
}

TEST_F(BattleWeapons, WeaponsThatBecomeAvailableAreCollectedOnceInKindOrder) {
  startArmed(0, [] {
    for (int kind = 0; kind < kWeaponCount; ++kind) weaponsUser().setWeaponPrepareUnlocked(kind, false);
    weaponsUser().setWeaponPrepareUnlocked(HANDGUN, true);  // prepared in an earlier battle
  });
  battle()->updateWeaponAP();
  EXPECT_EQ(battle()->getNewWeapons(), std::vector<int>({KNIFE}));
  // Shown level 5 opens the chainsaw (3), the shotgun (4) and the grenade (5) at once.
  weaponsUser().setCurUserLevel(4);
  battle()->updateWeaponAP();
  battle()->updateWeaponAP();
  EXPECT_EQ(battle()->getNewWeapons(), std::vector<int>({KNIFE, CHAINSAW, SHOTGUN, GRENADE}));
  EXPECT_TRUE(weaponsUser().getWeaponPrepareUnlocked(GRENADE));
}

TEST_F(BattleWeapons, AHandgunShotHitsOnlyTheFirstMonsterAndSpendsOneRound) {
  startArmed();
  choose(HANDGUN);
  HandGun* gun = battle()->getHandGun();
  const engine::Vec2 target(600, 400);
  hold(ZOOMBIE_WORKER, {560, 350, 80, 120});
  hold(ZOOMBIE_WORKER, {565, 355, 80, 120});
  runner_->step();
  const auto& roster = battle()->getMonsters();
  ASSERT_EQ(roster.size(), 2u);
  Monster* first = roster.at(0);
  Monster* second = roster.at(1);
  const int firstBlood = first->getBlood(), secondBlood = second->getBlood();

  weaponsUser().setCurrentWeaponAmmo(HANDGUN, 2);
  battle()->updateAmmoLabel(HANDGUN);
  runner_->tap(fingerFor(gun, target));
  EXPECT_LT(first->getBlood(), firstBlood);
  EXPECT_EQ(second->getBlood(), secondBlood);
  EXPECT_EQ(weaponsUser().getCurrentWeaponAmmo(HANDGUN), 1);
  EXPECT_EQ(battle()->getWeaponItem(HANDGUN)->getAmmoLabel()->getString(), "1");
  EXPECT_EQ(shots("weapon_handgun.wav"), 1);
  EXPECT_TRUE(gun->isVisible());
  EXPECT_EQ(gun->getPosition(), target);

  runner_->step(10);
  runner_->tap(fingerFor(gun, target));
  EXPECT_EQ(weaponsUser().getCurrentWeaponAmmo(HANDGUN), 0);
  const int afterTwo = first->getBlood() + second->getBlood();
  // Empty: the click of an empty gun, no shot and no damage.
  runner_->step(10);
  runner_->tap(fingerFor(gun, target));
  EXPECT_EQ(shots("weapon_handgun.wav"), 2);
  EXPECT_EQ(shots("het dan 1.wav"), 1);
  EXPECT_EQ(first->getBlood() + second->getBlood(), afterTwo);
  EXPECT_EQ(weaponsUser().getCurrentWeaponAmmo(HANDGUN), 0);
  EXPECT_EQ(engine::missingAssetCount(), 0) << testsupport::missingAssetsText();
}

TEST_F(BattleWeapons, AShotgunBlastHitsEveryMonsterInItsSquare) {
  startArmed();
  choose(SHOTGUN);
  ShotGun* gun = battle()->getShotGun();
  const engine::Vec2 target(500, 300);
  Monster* left = hold(ZOOMBIE_WORKER, {420, 250, 60, 100});   // reaches into the square
  Monster* right = hold(ZOOMBIE_WORKER, {530, 250, 60, 100});  // inside it
  Monster* far = hold(ZOOMBIE_WORKER, {800, 250, 60, 100});    // outside
  const int l = left->getBlood(), r = right->getBlood(), f = far->getBlood();
  const int ammo = weaponsUser().getCurrentWeaponAmmo(SHOTGUN);
  runner_->tap(fingerFor(gun, target));
  EXPECT_LT(left->getBlood(), l);
  EXPECT_LT(right->getBlood(), r);
  EXPECT_EQ(far->getBlood(), f);
  EXPECT_EQ(weaponsUser().getCurrentWeaponAmmo(SHOTGUN), ammo - 1);
  EXPECT_EQ(shots("weapon_shotgun.wav"), 1);
}

TEST_F(BattleWeapons, AShotgunBlastStopsAtTheFirstMonsterThatResistsIt) {
  makeSkaterResist(SHOTGUN);
  startArmed();
  ASSERT_FALSE(data().getVulnerableWeapon(ZOOMBIE_SKATEBOARD, SHOTGUN));
  ASSERT_TRUE(data().getVulnerableWeapon(ZOOMBIE_SKATEBOARD, MACHINEGUN));
  choose(SHOTGUN);
  ShotGun* gun = battle()->getShotGun();
  const engine::Vec2 target(500, 300);
  Monster* skater = hold(ZOOMBIE_SKATEBOARD, {470, 260, 60, 80});
  Monster* worker = hold(ZOOMBIE_WORKER, {480, 270, 60, 80});
  ASSERT_TRUE(skater && worker);
  auto& roster = battle()->getMonsters();
  const int s = skater->getBlood(), w = worker->getBlood();
  // The resisting one first: neither is hit.
  roster.eraseObject(skater);
  roster.insert(0, skater);
  battle()->shootShotGun(fingerFor(gun, target));
  EXPECT_EQ(skater->getBlood(), s);
  EXPECT_EQ(worker->getBlood(), w);
  EXPECT_NE(battle()->getChildByTag(MainGameScreen::kTagResist), nullptr);
  // The other way round the worker is hit before the blast stops.
  roster.eraseObject(worker);
  roster.insert(0, worker);
  battle()->shootShotGun(fingerFor(gun, target));
  EXPECT_LT(worker->getBlood(), w);
  EXPECT_EQ(skater->getBlood(), s);
}

TEST_F(BattleWeapons, HoldingTheMachineGunFiresOneShotPerDelayUntilTheAmmunitionIsGone) {
  startArmed();
  choose(MACHINEGUN);
  weaponsUser().setCurrentWeaponAmmo(MACHINEGUN, 3);
  const float delay = data().getTimeApplyDame(1);
  ASSERT_GT(delay, 0);
  runner_->touchDown({300, 300});
  EXPECT_TRUE(battle()->getIsHoldGun(MACHINEGUN));
  waitSeconds(2 * delay + 0.01f);
  const int early = shots("weapon_handgun.wav");
  EXPECT_GE(early, 2);
  EXPECT_LE(early, 3);
  waitSeconds(1);
  EXPECT_EQ(shots("weapon_handgun.wav"), 3);
  EXPECT_EQ(weaponsUser().getCurrentWeaponAmmo(MACHINEGUN), 0);
  runner_->touchUp({300, 300});
  EXPECT_FALSE(battle()->getIsHoldGun(MACHINEGUN));

  // A long hold with ammunition: one shot per delay.
  weaponsUser().setCurrentWeaponAmmo(MACHINEGUN, 50);
  runner_->touchDown({300, 300});
  waitSeconds(1);
  runner_->touchUp({300, 300});
  const int perSecond = shots("weapon_handgun.wav") - 3;
  EXPECT_NEAR(perSecond, 1 / delay, 1.5);
  waitSeconds(0.5f);
  EXPECT_EQ(shots("weapon_handgun.wav") - 3, perSecond);  // released: no more
}

TEST_F(BattleWeapons, AMachineGunShotAMonsterResistsEndsThatFramesUpdateAtOnce) {
  makeSkaterResist(MACHINEGUN);
  startArmed();
  ASSERT_FALSE(data().getVulnerableWeapon(ZOOMBIE_SKATEBOARD, MACHINEGUN));
  choose(MACHINEGUN);
  // Every shot lands within 20 points of the gun, inside the skater.
  const engine::Vec2 finger(400, 300);
  runner_->touchDown(finger);
  runner_->step();  // the first shot, into nothing: the gun takes its place
  const engine::Vec2 at = battle()->getMachineGun()->getPosition();
  Monster* skater = hold(ZOOMBIE_SKATEBOARD, {at.x - 60, at.y - 60, 120, 120});
  ASSERT_NE(skater, nullptr);
  const int blood = skater->getBlood();
  battle()->updateDelayShootMachineGun(0);
  weaponsUser().setCurGateBood(0);  // the gate is out: the lose check would end the level
  const int before = shots("weapon_handgun.wav");
  runner_->step();
  EXPECT_EQ(shots("weapon_handgun.wav"), before + 1);
  EXPECT_NE(battle()->getChildByTag(MainGameScreen::kTagResist), nullptr);
  EXPECT_EQ(skater->getBlood(), blood);
  EXPECT_FALSE(battle()->getIsEndGame()) << "the lose check waits for the next frame";
  runner_->step();
  EXPECT_TRUE(battle()->getIsEndGame());
  runner_->touchUp(finger);
}

TEST_F(BattleWeapons, AFlameBurstCostsOneUnitAtOnceAndOneMorePerEnergyInterval) {
  startArmed();
  choose(FIREGUN);
  const float interval = data().getDurationDecreaseEnergy(2);
  ASSERT_GT(interval, 0);
  const int ammo = weaponsUser().getCurrentWeaponAmmo(FIREGUN);
  runner_->touchDown({400, 300});
  EXPECT_EQ(weaponsUser().getCurrentWeaponAmmo(FIREGUN), ammo - 1);
  const float held = 1.0f;
  waitSeconds(held);
  const int spent = ammo - 1 - weaponsUser().getCurrentWeaponAmmo(FIREGUN);
  // The energy timer passes the interval once per interval plus a frame.
  EXPECT_NEAR(spent, held / (interval + 1.0f / 60), 1);
  runner_->touchUp({400, 300});
  const int left = weaponsUser().getCurrentWeaponAmmo(FIREGUN);
  waitSeconds(0.5f);
  EXPECT_EQ(weaponsUser().getCurrentWeaponAmmo(FIREGUN), left);
  EXPECT_GE(shots("weapon_firegun.wav"), 1);
}

TEST_F(BattleWeapons, AMonsterImmuneToFireShowsItsResistWhileTheOthersBurn) {
  startArmed();
  choose(FIREGUN);
  FireGun* gun = battle()->getFireGun();
  const engine::Vec2 finger(400, 300);
  runner_->touchDown(finger);
  runner_->touchMove(finger + engine::Vec2(1, 0));
  // Both stand over the whole area a flame can take.
  const engine::Vec2 at = gun->getPosition();
  Monster* kite = hold(ZOOMBIE_KITE, {at.x - 150, at.y - 150, 300, 300});
  Monster* worker = hold(ZOOMBIE_WORKER, {at.x - 150, at.y - 150, 300, 300});
  ASSERT_TRUE(kite && worker);
  const int kiteBlood = kite->getBlood(), workerBlood = worker->getBlood();
  waitSeconds(0.1f);
  EXPECT_NE(battle()->getChildByTag(MainGameScreen::kTagResist), nullptr);
  waitSeconds(0.4f);
  runner_->touchUp(finger);
  EXPECT_EQ(kite->getBlood(), kiteBlood);
  EXPECT_LT(worker->getBlood(), workerBlood);
  EXPECT_NE(worker->getTypeHit(), HIT_NORMAL);
  EXPECT_EQ(worker->getTypeHit(), HIT_FIRE);
}

TEST_F(BattleWeapons, TheElectricGunShocksWhatItsBoltTouchesWithOneBoltOnShow) {
  startArmed();
  choose(SHOCKGUN);
  const engine::Vec2 finger(400, 300);
  const int ammo = weaponsUser().getCurrentWeaponAmmo(SHOCKGUN);
  runner_->touchDown(finger);
  runner_->touchMove(finger + engine::Vec2(1, 0));
  EXPECT_EQ(weaponsUser().getCurrentWeaponAmmo(SHOCKGUN), ammo - 1);
  const engine::Vec2 at = battle()->getShockGun()->getPosition();
  Monster* worker = hold(ZOOMBIE_WORKER, {at.x - 150, at.y - 50, 300, 300});
  ASSERT_NE(worker, nullptr);
  const int blood = worker->getBlood();
  runner_->step(3);
  EXPECT_NE(battle()->getChildByTag(6666), nullptr);
  waitSeconds(0.5f);
  runner_->touchUp(finger);
  EXPECT_LT(worker->getBlood(), blood);
  EXPECT_EQ(worker->getTypeHit(), HIT_LIGHTNING);
  EXPECT_GE(shots("weapon_thunder.wav"), 1);
  // Released: the bolts play out and nothing more is spent.
  const int left = weaponsUser().getCurrentWeaponAmmo(SHOCKGUN);
  waitSeconds(0.5f);
  EXPECT_EQ(battle()->getChildByTag(6666), nullptr);
  EXPECT_EQ(weaponsUser().getCurrentWeaponAmmo(SHOCKGUN), left);
}

TEST_F(BattleWeapons, TheFlameAndTheElectricGunHurtOncePerTheirIntervalNotEveryFrame) {
  // The intervals are the first column of TimeWeaponData.csv's rows.
  struct Case {
    int kind;
    int row;
  };
  startArmed();
  for (const Case& c : {Case{FIREGUN, 2}, Case{SHOCKGUN, 3}}) {
    SCOPED_TRACE(c.kind);
    const float interval = data().getTimeApplyDame(c.row);
    ASSERT_GT(interval, 0.1f);
    choose(c.kind);
    weaponsUser().setCurrentWeaponAmmo(c.kind, 50);
    const engine::Vec2 finger(400, 300);
    runner_->touchDown(finger);
    runner_->touchMove(finger + engine::Vec2(1, 0));
    Weapon* gun = c.kind == FIREGUN ? static_cast<Weapon*>(battle()->getFireGun())
                                    : static_cast<Weapon*>(battle()->getShockGun());
    const engine::Vec2 at = gun->getPosition();
    Monster* worker = hold(ZOOMBIE_WORKER, {at.x - 300, at.y - 300, 600, 600});
    worker->setBlood(100000);
    gun->setCountAttack(0);
    waitSeconds(1.0f);
    runner_->touchUp(finger);
    const float hits = static_cast<float>(gun->getCountAttack());
    EXPECT_NEAR(hits, 1.0f / interval, 2) << "hits in a second";
    battle()->getMonsters().eraseObject(worker);
    worker->removeFromParent();
  }
}

TEST_F(BattleWeapons, TheChainsawCutsAMonsterAgainOnlyOnceItsOwnPauseHasPassed) {
  startArmed();
  choose(CHAINSAW);
  runner_->step();
  // Held still, the worker's own timer is paused too: the saw cuts it once,
  // and once more when that timer would have allowed it.
  Monster* worker = hold(ZOOMBIE_WORKER, {450, 200, 150, 200});
  worker->setBlood(100000);
  Chainsaw* saw = battle()->getChainsaw();
  saw->setCountAttack(0);
  runner_->touchDown({500, 300});
  waitSeconds(0.5f);
  EXPECT_EQ(saw->getCountAttack(), 1);
  worker->setIsApllyDameChainsaw(true);
  waitSeconds(0.3f);
  EXPECT_EQ(saw->getCountAttack(), 2);
  runner_->touchUp({500, 300});
}

TEST_F(BattleWeapons, GunsPassOverADyingMonsterToTheOneBehindIt) {
  startArmed();
  for (int kind : {HANDGUN, SHOTGUN}) {
    SCOPED_TRACE(kind);
    choose(kind);
    Weapon* gun = kind == HANDGUN ? static_cast<Weapon*>(battle()->getHandGun())
                                  : static_cast<Weapon*>(battle()->getShotGun());
    const engine::Vec2 target(600, 400);
    Monster* dying = hold(ZOOMBIE_WORKER, {560, 350, 80, 120});
    Monster* living = hold(ZOOMBIE_WORKER, {565, 355, 80, 120});
    auto& roster = battle()->getMonsters();
    roster.eraseObject(dying);
    roster.insert(0, dying);  // first in the roster, the one a shot meets first
    dying->setState(STATE_DIE);
    const int d = dying->getBlood(), l = living->getBlood();
    runner_->tap(fingerFor(gun, target));
    runner_->step();
    EXPECT_EQ(dying->getBlood(), d);
    EXPECT_LT(living->getBlood(), l);
    for (Monster* m : {dying, living}) {
      roster.eraseObject(m);
      m->removeFromParent();
    }
    waitSeconds(0.5f);
  }
}

TEST_F(BattleWeapons, AStraightStrokeCutsEachMonsterOnceAndAReversalCutsAgain) {
  startArmed();
  Monster* worker = hold(ZOOMBIE_WORKER, {450, 250, 100, 150});
  const int cut = MainGameScreen::damageOf(data().getDamgeUpgradeWeapon(KNIFE, 0), worker->getDefence(),
                                           data().getPerApplyDameWeapon(ZOOMBIE_WORKER, KNIFE));
  ASSERT_GT(cut, 0);
  auto lost = [worker, blood = worker->getBlood()]() mutable {
    const int taken = blood - worker->getBlood();
    blood = worker->getBlood();
    return taken;
  };
  // Many segments cross it, one cut (doubled when critical).
  runner_->touchDown({300, 320});
  for (int x = 340; x <= 700; x += 40) runner_->touchMove({float(x), 320});
  const int stroke = lost();
  EXPECT_TRUE(stroke == cut || stroke == 2 * cut) << stroke;
  // Back the other way in the same stroke: a new stroke, one more cut.
  for (int x = 660; x >= 300; x -= 40) runner_->touchMove({float(x), 320});
  const int reversal = lost();
  EXPECT_TRUE(reversal == cut || reversal == 2 * cut) << reversal;
  runner_->touchUp({300, 320});
  EXPECT_GE(shots("weapon_knife1.wav") + shots("weapon_knife2.wav") + shots("weapon_knife3.wav"), 8);
  // A new stroke cuts again.
  runner_->touchDown({300, 320});
  for (int x = 340; x <= 700; x += 40) runner_->touchMove({float(x), 320});
  runner_->touchUp({700, 320});
  EXPECT_GT(lost(), 0);
}

// Cuts are counted by their floating numbers, which a critical hit doubles
// but never multiplies.
int cutsShown(MainGameScreen* battle) {
  int n = 0;
  for (engine::Node* child : battle->getChildren())
    if (auto* label = dynamic_cast<engine::LabelBMFont*>(child);
        label && label->getFntFile() == "fontOrange_130.fnt")
      ++n;
  return n;
}

TEST_F(BattleWeapons, ATurnOfMoreThanAQuarterCircleStartsANewStrokeThatCutsAgain) {
  struct Case {
    float turnDegrees;
    int cuts;
  };
  // The turn is measured between two segments; 1.57 rad is the limit.
  const Case cases[] = {{0, 1}, {60, 1}, {85, 1}, {95, 2}, {120, 2}, {150, 2}, {170, 2}};
  startArmed();
  choose(KNIFE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turnDegrees);
    Monster* worker = hold(ZOOMBIE_WORKER, {150, 120, 700, 560});
    worker->setBlood(100000);
    const int labels = cutsShown(battle());
    // Steps longer than the knife's least move, so that each lays a segment.
    runner_->touchDown({250, 400});
    for (int x = 370; x <= 490; x += 120) runner_->touchMove({float(x), 400});
    // On from (490, 400) in the turned direction, still over the worker.
    const float t = c.turnDegrees * 3.14159265f / 180;
    for (int i = 1; i <= 2; ++i)
      runner_->touchMove({490 + 120.0f * i * std::cos(t), 400 + 120.0f * i * std::sin(t)});
    runner_->touchUp({490, 400});
    EXPECT_EQ(cutsShown(battle()) - labels, c.cuts);
    waitSeconds(0.6f);  // the numbers float away
    battle()->getMonsters().eraseObject(worker);
    worker->removeFromParent();
  }
}

TEST_F(BattleWeapons, ADiagonalStrokeCutsAlongItsOwnDirectionNotItsMirror) {
  startArmed();
  choose(KNIFE);
  // Up to the right from (300, 200) to (500, 400); the mirrored line would
  // run down to the right through (430, 270).
  Monster* onStroke = hold(ZOOMBIE_WORKER, {405, 315, 30, 30});
  Monster* onMirror = hold(ZOOMBIE_WORKER, {405, 255, 30, 30});
  const int a = onStroke->getBlood(), b = onMirror->getBlood();
  runner_->touchDown({300, 200});
  runner_->touchMove({500, 400});
  runner_->touchUp({500, 400});
  EXPECT_LT(onStroke->getBlood(), a);
  EXPECT_EQ(onMirror->getBlood(), b);
}

TEST_F(BattleWeapons, TheOverlapRuleCutsWhatShowsOfAMonsterBehindAnotherAndSparesWhatIsHidden) {
  // Two monsters: q is cut first, r after it; a blade laid from p1 to p2.
  struct Case {
    const char* what;
    engine::Rect q, r;
    engine::Vec2 p1, p2;
    bool rCut;
  };
  const Case cases[] = {
      {"same spot and size", {450, 250, 100, 150}, {452, 252, 100, 150}, {300, 320}, {700, 320}, false},
      {"smaller, behind a larger", {450, 250, 100, 150}, {452, 252, 60, 100}, {300, 300}, {700, 300}, false},
      {"larger, behind a smaller", {450, 250, 100, 150}, {452, 252, 100, 190}, {300, 300}, {700, 300}, true},
      // Stacked: r's top shows above q; its strip is (452, 450, 100, 100).
      {"stacked, through both", {450, 250, 100, 150}, {452, 300, 100, 200}, {300, 320}, {700, 320}, false},
      {"stacked, through q and the strip",
       {450, 250, 100, 150},
       {452, 300, 100, 200},
       {460, 300},
       {545, 520},
       true},
      // Stacked with r the shorter: its strip (452, 375, 100, -50) counts as
      // the band from 325 to 375.
      {"stacked, r shorter, through q and the strip",
       {450, 250, 100, 150},
       {452, 200, 100, 150},
       {300, 340},
       {700, 340},
       true},
      // Side by side, r to the left: its strip is (425, 250, 50, 150).
      {"left of q, through both", {450, 250, 100, 150}, {400, 250, 100, 150}, {520, 200}, {520, 450}, false},
      {"left of q, through q and the strip",
       {450, 250, 100, 150},
       {400, 250, 100, 150},
       {430, 200},
       {540, 450},
       true},
      // Side by side, r to the right: its strip is (575, 250, 50, 150).
      {"right of q, through both", {450, 250, 100, 150}, {500, 250, 100, 150}, {520, 200}, {520, 450}, false},
      {"right of q, through q and the strip",
       {450, 250, 100, 150},
       {500, 250, 100, 150},
       {540, 260},
       {590, 390},
       true},
  };
  startArmed();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Monster* q = hold(ZOOMBIE_WORKER, c.q);
    Monster* r = hold(ZOOMBIE_WORKER, c.r);
    // The cut list follows the roster: q first.
    battle()->getMonsters().eraseObject(q);
    battle()->getMonsters().eraseObject(r);
    battle()->getMonsters().pushBack(q);
    battle()->getMonsters().pushBack(r);
    for (Monster* m : {q, r}) {
      m->setBlood(100000);
      m->setIsNotGetKnifeHit(true);
    }
    engine::RefPtr<Wound> blade = Wound::create(0);
    blade->setPoint1(c.p1);
    blade->setPoint2(c.p2);
    battle()->updateColisionKfine(blade);
    EXPECT_LT(q->getBlood(), 100000) << "the blade crosses q";
    EXPECT_EQ(r->getBlood() < 100000, c.rCut);
    for (Monster* m : {q, r}) {
      battle()->getMonsters().eraseObject(m);
      m->removeFromParent();
    }
  }
}

TEST_F(BattleWeapons, OnlyTheFrontOfTwoMonstersAtTheSameSpotIsCut) {
  startArmed();
  hold(ZOOMBIE_WORKER, {450, 250, 100, 150});
  hold(ZOOMBIE_WORKER, {452, 252, 100, 150});
  runner_->step();
  Monster* first = battle()->getMonsters().at(0);
  Monster* second = battle()->getMonsters().at(1);
  const int a = first->getBlood(), b = second->getBlood();
  runner_->touchDown({300, 320});
  for (int x = 340; x <= 700; x += 40) runner_->touchMove({float(x), 320});
  runner_->touchUp({700, 320});
  EXPECT_LT(first->getBlood(), a);
  EXPECT_EQ(second->getBlood(), b);
}

TEST_F(BattleWeapons, ASegmentWhoseFirstMonsterWasAlreadyCutCutsNothingMore) {
  startArmed();
  Monster* cut = hold(ZOOMBIE_WORKER, {450, 200, 100, 300});
  Monster* other = hold(ZOOMBIE_WORKER, {1000, 700, 10, 10});
  runner_->touchDown({300, 320});
  for (int x = 340; x <= 460; x += 40) runner_->touchMove({float(x), 320});
  const int cutBlood = cut->getBlood();
  ASSERT_LT(cutBlood, cut->getMaxBlood());
  // The other one steps into the stroke's path, behind the one already cut
  // (neither at the same spot, nor stacked, nor side by side with it).
  other->setMrect({500, 300, 100, 40});
  auto& roster = battle()->getMonsters();
  if (roster.at(0) != cut) {
    roster.eraseObject(cut);
    roster.insert(0, cut);
  }
  const int otherBlood = other->getBlood();
  battle()->handleKnifeTouchMoved({540, 320});  // its segment crosses both
  ASSERT_EQ(battle()->getCutMonsters().size(), 2u);
  EXPECT_EQ(cut->getBlood(), cutBlood);
  EXPECT_EQ(other->getBlood(), otherBlood);
  // The same segment with the other one first cuts it.
  roster.eraseObject(other);
  roster.insert(0, other);
  battle()->handleKnifeTouchMoved({580, 320});
  EXPECT_LT(other->getBlood(), otherBlood);
  runner_->touchUp({580, 320});
}

TEST_F(BattleWeapons, AMonsterTheKnifeCannotHurtStopsTheCutWithItsResist) {
  startArmed();
  Monster* cuirass = hold(ZOOMBIE_CUIRASS, {450, 200, 100, 300});
  Monster* worker = hold(ZOOMBIE_WORKER, {500, 300, 100, 40});
  ASSERT_TRUE(cuirass && worker);
  auto& roster = battle()->getMonsters();
  roster.eraseObject(cuirass);
  roster.insert(0, cuirass);
  const int a = cuirass->getBlood(), b = worker->getBlood();
  runner_->touchDown({440, 320});
  battle()->handleKnifeTouchMoved({560, 320});  // one segment across both
  EXPECT_EQ(battle()->getCutMonsters().size(), 2u);
  EXPECT_NE(battle()->getChildByTag(MainGameScreen::kTagResist), nullptr);
  EXPECT_EQ(cuirass->getBlood(), a);
  EXPECT_EQ(worker->getBlood(), b);
  runner_->touchUp({560, 320});
}

TEST_F(BattleWeapons, TheChainsawSawsWhileItHasEnergyAndRechargesOnlyAfterRelease) {
  startArmed();
  choose(CHAINSAW);
  Chainsaw* saw = battle()->getChainsaw();
  engine::ProgressTimer* meter = battle()->getChainsawEnergyBar();
  EXPECT_EQ(saw->getState(), CHAINSAW_RELEASED);
  runner_->step();
  EXPECT_EQ(saw->getState(), CHAINSAW_RECHARGING);  // released, so recharging (already full)
  const engine::Vec2 finger(500, 300);
  Monster* worker = hold(ZOOMBIE_WORKER, {500, 250, 100, 100});
  const int blood = worker->getBlood();
  runner_->touchDown(finger);
  EXPECT_EQ(saw->getState(), CHAINSAW_START);
  runner_->step();
  EXPECT_EQ(saw->getState(), CHAINSAW_SAWING);
  runner_->step();
  EXPECT_EQ(shots("saw_cut_3.wav"), 1);  // the second frame of sawing
  waitSeconds(0.5f);
  EXPECT_LT(worker->getBlood(), blood);
  EXPECT_LT(meter->getPercentage(), 100);

  // Held to the end of the energy: the saw stops, and nothing refills while held.
  waitSeconds(data().getDurationDecreaseEnergy(0) + 0.2f);
  EXPECT_EQ(saw->getState(), CHAINSAW_EMPTY);
  EXPECT_EQ(saw->getNumberOfRunningActions(), 0u);
  EXPECT_LE(meter->getPercentage(), 0);
  waitSeconds(1.5f);
  EXPECT_LE(meter->getPercentage(), 0);
  const int sawnOut = worker->getBlood();
  waitSeconds(0.5f);
  EXPECT_EQ(worker->getBlood(), sawnOut);

  // Release: the recharge waits its pending time, then fills.
  runner_->touchUp(finger);
  EXPECT_EQ(saw->getState(), CHAINSAW_EMPTY);
  waitSeconds(data().getTimePendingRegenEnergy(0) - 0.1f);
  EXPECT_LE(meter->getPercentage(), 0);
  waitSeconds(0.3f);
  EXPECT_EQ(saw->getState(), CHAINSAW_RECHARGING);
  waitSeconds(data().getDurationRegenEnergy(0) + 0.1f);
  EXPECT_FLOAT_EQ(meter->getPercentage(), 100);
}

TEST_F(BattleWeapons, AMonsterTheChainsawCannotHurtShowsItsResistAndShieldsTheRest) {
  startArmed();
  choose(CHAINSAW);
  Monster* kite = hold(ZOOMBIE_KITE, {500, 250, 100, 100});
  Monster* worker = hold(ZOOMBIE_WORKER, {540, 200, 100, 60});  // neither same spot, stacked nor beside
  ASSERT_TRUE(kite && worker);
  auto& roster = battle()->getMonsters();
  const int k = kite->getBlood(), w = worker->getBlood();
  roster.eraseObject(kite);
  roster.insert(0, kite);
  runner_->touchDown({500, 260});
  battle()->updateChainsaw(1.0f / 60);  // starts and saws in the same step
  EXPECT_EQ(battle()->getCutMonsters().size(), 2u);
  EXPECT_NE(battle()->getChildByTag(MainGameScreen::kTagResist), nullptr);
  EXPECT_EQ(kite->getBlood(), k);
  EXPECT_EQ(worker->getBlood(), w);
  runner_->touchUp({500, 260});
}

TEST_F(BattleWeapons, AChainsawPressedEmptyDoesNotSaw) {
  startArmed();
  choose(CHAINSAW);
  Chainsaw* saw = battle()->getChainsaw();
  engine::ProgressTimer* meter = battle()->getChainsawEnergyBar();
  meter->stopAllActions();
  meter->setPercentage(0);
  // A recharge already running is started over: choosing it while empty
  // waits the pending time again.
  battle()->regenChainSaw();
  choose(CHAINSAW);
  EXPECT_EQ(saw->getState(), CHAINSAW_EMPTY);
  waitSeconds(0.5f * data().getTimePendingRegenEnergy(0));
  EXPECT_LE(meter->getPercentage(), 0);
  Monster* worker = hold(ZOOMBIE_WORKER, {500, 250, 100, 100});
  const int blood = worker->getBlood();
  runner_->touchDown({500, 300});
  runner_->step(10);
  EXPECT_EQ(saw->getState(), CHAINSAW_EMPTY);
  EXPECT_EQ(worker->getBlood(), blood);
  EXPECT_EQ(shots("saw_cut_3.wav"), 0);
  runner_->touchUp({500, 300});
  waitSeconds(data().getTimePendingRegenEnergy(0) + 0.2f);
  EXPECT_EQ(saw->getState(), CHAINSAW_RECHARGING);
  EXPECT_GT(battle()->getChainsawEnergyBar()->getPercentage(), 0);
}

TEST_F(BattleWeapons, ATouchAtTheRightEdgeFiresNothing) {
  startArmed();
  choose(HANDGUN);
  const int ammo = weaponsUser().getCurrentWeaponAmmo(HANDGUN);
  runner_->tap({0.995f * 1024, 300});
  EXPECT_EQ(shots("weapon_handgun.wav"), 0);
  EXPECT_EQ(weaponsUser().getCurrentWeaponAmmo(HANDGUN), ammo);
  runner_->tap({0.98f * 1024, 300});
  EXPECT_EQ(shots("weapon_handgun.wav"), 1);
}

TEST(KnifeSegment, CrossingARectangle) {
  const engine::Rect box(100, 100, 50, 40);
  const struct {
    engine::Vec2 p1, p2;
    bool crosses;
  } cases[] = {
      {{50, 120}, {200, 120}, true},    // straight through
      {{120, 50}, {130, 200}, true},    // top to bottom
      {{90, 90}, {160, 150}, true},     // diagonal through the corners' box
      {{50, 120}, {90, 120}, false},    // stops short on the left
      {{160, 50}, {200, 200}, false},   // both right of it
      {{50, 50}, {200, 60}, false},     // both below it
      {{120, 120}, {130, 125}, true},   // inside it, the line crosses
      {{40, 200}, {200, 170}, false},   // passes above
      {{120, 120}, {120, 120}, false},  // no length
  };
  for (const auto& c : cases)
    EXPECT_EQ(MainGameScreen::isCollisionWithSegment(box, c.p1, c.p2), c.crosses)
        << "(" << c.p1.x << "," << c.p1.y << ")-(" << c.p2.x << "," << c.p2.y << ")";
}

}  // namespace

namespace {

// Pictures of the tray and of each weapon at work, to look at.
TEST_F(BattleWeapons, PicturesOfEachWeaponAtWork) {
  startArmed();
  for (int lane = 0; lane < 3; ++lane) battle()->createMonster(ZOOMBIE_WORKER);
  waitSeconds(3);
  screenshot("weapons_tray_knife.png");
  for (int kind : {GRENADE, DRONE, HYDROBOMB}) {
    battle()->setIsReadyWeapon(kind, false);
    battle()->cooldownWeapon(battle()->getCooldownTimer(kind), 2.0f + static_cast<float>(kind - GRENADE),
                             kind);
  }
  waitSeconds(1);
  screenshot("weapons_tray_cooldowns.png");

  runner_->touchDown({380, 300});
  for (int x = 420; x <= 700; x += 40) runner_->touchMove({float(x), 300 + float(x - 380) / 4});
  screenshot("weapons_knife_trail.png");
  runner_->touchUp({700, 370});

  const struct {
    int kind;
    const char* picture;
  } guns[] = {{HANDGUN, "weapons_handgun.png"},       {SHOTGUN, "weapons_shotgun.png"},
              {MACHINEGUN, "weapons_machinegun.png"}, {FIREGUN, "weapons_firegun.png"},
              {SHOCKGUN, "weapons_shockgun.png"},     {CHAINSAW, "weapons_chainsaw.png"}};
  for (const auto& gun : guns) {
    choose(gun.kind);
    const engine::Vec2 finger(650, 260);
    runner_->touchDown(finger);
    runner_->touchMove(finger + engine::Vec2(2, 0));
    runner_->step(gun.kind == HANDGUN || gun.kind == SHOTGUN ? 2 : 12);
    screenshot(gun.picture);
    runner_->touchUp(finger);
    runner_->step(30);
  }
  EXPECT_EQ(engine::missingAssetCount(), 0) << testsupport::missingAssetsText();
}

}  // namespace
