// The grenade, the laser drone and the atomic bomb in a running battle,
// thrown and called in by touches, against monsters held still where the
// tests put them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/DataResourceManager.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/EncodedText.h"
#include "e2e/battle_fixture.h"
#include "e2e/stand_in_boss.h"
#include "enemies/Monster.h"
#include "engine/armature.h"
#include "engine/label_bmfont.h"
#include "engine/log.h"
#include "weapons/Drone.h"
#include "weapons/Grenade.h"

namespace battletest {
namespace {

// Checks where thrown and called-in weapons land, whom they hurt and what they cost. A typical
// test arms the player, chooses a weapon, places monsters at known lanes and x positions, sends
// touches through runner_, lets battle time pass and then compares blood, ammunition, ready flags
// and sound counts. The battle must be running before a weapon is chosen or a monster placed, and
// a resistance is arranged before the battle starts. Placed monsters begin with 100000 blood, the
// baseline that the checks compare against. The lane band test needs no battle and calls the band
// function directly.
constexpr float kW = 1024;
constexpr float kH = 768;
constexpr int kWorld = 0;
constexpr int kLevel = 1;  // no lessons on this level
// A worker and a skater, long after the tests are over, so that the level
// loads both kinds.
constexpr const char* kQuietLevel =
    "1,1,1000,0,1,1,0,0,0,0,0,0,0\n"
    "1,2,1000,1,1,1,0,0,0,0,0,0,0\n";

DataUser& thrownUser() { return *DataUser::shareInstance(); }
DataWareHouse& data() { return *DataWareHouse::shareInstance(); }

class ThrownTest : public BattleTest {
 protected:
  // An error line logged during a battle fails the test even when its own checks pass. The log is
  // read first because log_ belongs to the base class, whose teardown follows.
  void TearDown() override {
    for (const auto& line : log_->messages(engine::LogLevel::Error))
      ADD_FAILURE() << "error logged: " << line;
    BattleTest::TearDown();
  }

  // Every weapon unlocked with ammunition, then the battle of the quiet level.
  void startArmed() { BattleTest::startArmed(kWorld, kLevel, kQuietLevel, 20); }

  // The assertion leaves only this helper when it fails, so the calling test carries on with the
  // failure recorded.
  void choose(int kind) { ASSERT_TRUE(battle()->chooseWeaponByKind(kind)) << "kind " << kind; }

  // A monster standing still on `lane` at x, with blood to spare.
  Monster* place(TypeOfMonster kind, int lane, float x) {
    // The battle creates the monster and enters it in its roster itself, unlike the bosses below,
    // which are added by hand.
    Monster* monster = battle()->createMonster(kind);
    EXPECT_NE(monster, nullptr);
    if (!monster) return nullptr;
    hold(monster, lane, x);
    return monster;
  }
  // The monster is paused so that it does not walk off its mark. The x is written after the lane
  // placement, so it ends at the requested value whatever that placement did.
  void hold(Monster* monster, int lane, float x) {
    monster->pause();
    monster->setLaneOfMonster(static_cast<Lane>(lane));
    monster->setPosInLane(static_cast<Lane>(lane));
    monster->setPositionX(x);
    monster->setBlood(100000);
  }
  // A stand-in boss in the roster, on `lane` at x.
  StandInBoss* placeBoss(TypeOfMonster kind, bool shield, int lane, float x) {
    DataResourceManager::shareInstance()->loadResourceMonster(ZOOMBIE_WORKER);
    StandInBoss* boss = StandInBoss::create(kind, shield, static_cast<Lane>(lane));
    EXPECT_NE(boss, nullptr);
    if (!boss) return nullptr;
    // The boss does not come from createMonster, so it needs both steps: being a child of the
    // battle puts it in the scene, and being in the roster lets weapons find it.
    battle()->addChild(boss, boss->getLocalZOrder());
    battle()->getMonsters().pushBack(boss);
    hold(boss, lane, x);
    // With no defence, the blood lost to the bomb equals what bombDamage works out.
    boss->setDefence(0);
    return boss;
  }
  void clearField() {
    // The loop walks a copy of the roster, so a change to the roster while monsters are being
    // removed cannot upset the iteration.
    for (Monster* monster :
         std::vector<Monster*>(battle()->getMonsters().begin(), battle()->getMonsters().end()))
      monster->removeFromParent();
    battle()->getMonsters().clear();
  }
  engine::Node* flyingDrone() { return battle()->getChildByTag(Monster::kDroneTag); }
  // A grenade counts as flying as long as it is a direct child of the battle, so tests take its
  // disappearance as the landing.
  bool grenadeInFlight() {
    for (engine::Node* child : battle()->getChildren())
      if (dynamic_cast<Grenade*>(child)) return true;
    return false;
  }
  // The blast of the atomic bomb, while it plays.
  engine::Armature* atomicBlast() {
    // A monster is passed over even if it is an armature too. The result is null once the blast is
    // gone, which is how a test sees that it has played out.
    for (engine::Node* child : battle()->getChildren())
      if (auto* armature = dynamic_cast<engine::Armature*>(child); armature && !dynamic_cast<Monster*>(child))
        return armature;
    return nullptr;
  }
  // Damage numbers are recognised by their font file. A label counts only while it is still a
  // child of the battle, so the count has to be read soon after the hit.
  int damageLabels() {
    int n = 0;
    for (engine::Node* child : battle()->getChildren())
      if (auto* label = dynamic_cast<engine::LabelBMFont*>(child);
          label && label->getFntFile() == "fontOrange_130.fnt")
        ++n;
    return n;
  }
  // What the atomic bomb takes off a monster of the kind without defence.
  int bombDamage(TypeOfMonster kind) {
    // The zero is the defence, so an exact comparison holds only for a monster whose defence was
    // set to 0. The weapon level is the user's current one.
    return MainGameScreen::damageOf(
        data().getDamgeUpgradeWeapon(HYDROBOMB, thrownUser().getCurrentWeaponLevel(HYDROBOMB)), 0,
        data().getPerApplyDameWeapon(kind, HYDROBOMB));
  }
};

// The heights sit closely on both sides of each border. At 0.235 of the window both lanes 0 and 1
// claim the finger and 0 wins, while at 0.24 only lane 1 is left.
TEST(LaneBands, AFingerHeightGivesTheLaneOfItsBandAndAnOverlapTheLowerLane) {
  const struct {
    float y;  // window heights
    int lane;
  } cases[] = {
      {0.05f, MainGameScreen::kNoLane},
      {0.12f, MainGameScreen::kNoLane},  // the bottom edge is no band's
      {0.13f, 0},
      {0.235f, 0},  // 0 and 1 overlap: the lower lane
      {0.24f, 1},
      {0.365f, 1},
      {0.37f, 2},
      {0.465f, 2},
      {0.47f, 3},
      {0.56f, 3},
      {0.57f, MainGameScreen::kNoLane},  // nor the top edge
      {0.8f, MainGameScreen::kNoLane},
  };
  for (const auto& c : cases) EXPECT_EQ(MainGameScreen::laneBandOf(c.y * kH, kH), c.lane) << c.y;
}

TEST_F(ThrownTest, AGrenadeBlastReachesItsBandsNeighbourLanesWithinItsReach) {
  startArmed();
  choose(GRENADE);
  const float x = 500;
  // The reach is 0.14 * 1024 = 143.36 points. The offsets therefore test 142.86 on both sides,
  // just inside, and 143.86 on the right, just outside.
  const float reach = 0.14f * kW;
  const float offsets[] = {0, reach - 0.5f, -(reach - 0.5f), reach + 0.5f};
  const float bandY[] = {0.18f, 0.3f, 0.415f, 0.515f};
  int ammo = thrownUser().getCurrentWeaponAmmo(GRENADE);
  for (int band = 0; band < kLaneCount; ++band) {
    std::vector<std::pair<Monster*, bool>> field;  // monster, should be hit
    // A worker should be hit in the aimed lane or a direct neighbour, and within reach. For band 0
    // that means lanes 0 and 1 with three of their four workers each; for band 1 it means lanes 0
    // to 2.
    for (int lane = 0; lane < kLaneCount; ++lane)
      for (float dx : offsets)
        field.emplace_back(place(ZOOMBIE_WORKER, lane, x + dx), std::abs(lane - band) <= 1 && dx < reach);
    const engine::Vec2 point(x, bandY[band] * kH);
    runner_->touchDown(point);
    EXPECT_TRUE(battle()->getGrenadeTarget()->isVisible());
    EXPECT_EQ(battle()->getGrenadeTarget()->getPosition(), point);
    runner_->touchUp(point);
    // The expected count is lowered here, once per throw, so it carries over from band to band.
    EXPECT_EQ(thrownUser().getCurrentWeaponAmmo(GRENADE), --ammo);
    EXPECT_FALSE(battle()->getIsReadyWeapon(GRENADE));
    EXPECT_TRUE(grenadeInFlight());
    // The two waits bracket the landing: nobody is hurt after 0.9 seconds, and by 1.1 seconds the
    // blast is done and the weapon is ready again.
    waitSeconds(0.9f);
    for (const auto& [monster, hit] : field) EXPECT_EQ(monster->getBlood(), 100000) << "before the landing";
    waitSeconds(0.2f);
    EXPECT_FALSE(grenadeInFlight());
    EXPECT_FALSE(battle()->getGrenadeTarget()->isVisible());
    EXPECT_TRUE(battle()->getIsReadyWeapon(GRENADE));
    for (const auto& [monster, hit] : field)
      EXPECT_EQ(monster->getBlood() < 100000, hit)
          << "band " << band << ", lane " << monster->getLaneOfMonster() << ", dx "
          << monster->getPositionX() - x;
    // Hurt workers must go before the next band, which expects full blood on a field of its own.
    clearField();
  }
  EXPECT_EQ(effectCount("weapon_grenade.wav"), kLaneCount);
  EXPECT_EQ(effectCount("het dan 1.wav"), 0);
}

TEST_F(ThrownTest, AGrenadeThatCannotBeThrownClicksAndHidesItsMarker) {
  startArmed();
  choose(GRENADE);
  // Above the lanes: the click, no marker, no throw.
  runner_->touchDown({500, 0.65f * kH});
  EXPECT_EQ(effectCount("het dan 1.wav"), 1);
  EXPECT_FALSE(battle()->getGrenadeTarget()->isVisible());
  // Into the lanes the marker follows; back out it goes.
  runner_->touchMove({500, 0.3f * kH});
  EXPECT_TRUE(battle()->getGrenadeTarget()->isVisible());
  runner_->touchMove({500, 0.62f * kH});
  EXPECT_FALSE(battle()->getGrenadeTarget()->isVisible());
  runner_->touchUp({500, 0.62f * kH});
  EXPECT_FALSE(grenadeInFlight());
  // Out of grenades: the click, nothing thrown.
  thrownUser().setCurrentWeaponAmmo(GRENADE, 0);
  runner_->tap({500, 0.3f * kH});
  // Two clicks in all: the first touch above the lanes and this tap. The release at 0.62 added
  // none.
  EXPECT_EQ(effectCount("het dan 1.wav"), 2);
  EXPECT_FALSE(grenadeInFlight());
  EXPECT_TRUE(battle()->getIsReadyWeapon(GRENADE));
}

TEST_F(ThrownTest, AGrenadeBlastStopsAtTheFirstMonsterThatResistsIt) {
  makeSkaterResist(GRENADE);
  startArmed();
  // This confirms that the resistance set before the start reached the loaded data; without it the
  // skater would simply be hurt.
  ASSERT_FALSE(data().getVulnerableWeapon(ZOOMBIE_SKATEBOARD, GRENADE));
  choose(GRENADE);
  // One lane: the newest stands first in the roster.
  Monster* last = place(ZOOMBIE_WORKER, 1, 520);
  Monster* skater = place(ZOOMBIE_SKATEBOARD, 1, 500);
  Monster* first = place(ZOOMBIE_WORKER, 1, 480);
  // The order is read after a step and then asserted, because the outcome depends on it. All three
  // stand within 20 points of the tap, well inside the reach, so only the roster order can spare
  // the last one.
  runner_->step();
  const auto& roster = battle()->getMonsters();
  ASSERT_EQ(roster.size(), 3u);
  ASSERT_EQ(roster.at(0), first);
  ASSERT_EQ(roster.at(1), skater);
  runner_->tap({500, 0.3f * kH});
  ASSERT_TRUE(waitFor([this] { return !grenadeInFlight(); }, 1.5f));
  EXPECT_LT(first->getBlood(), 100000);
  EXPECT_EQ(skater->getBlood(), 100000);
  EXPECT_EQ(last->getBlood(), 100000) << "the blast stopped at the skater";
  EXPECT_NE(battle()->getChildByTag(MainGameScreen::kTagResist), nullptr);
}

TEST_F(ThrownTest, GrenadeAndBombHitShieldsBeforeBloodAndCountOnlyWhereTheirRulesSay) {
  startArmed();
  choose(GRENADE);
  StandInBoss* shielded = placeBoss(BOSS_AMORED, true, 1, 480);
  StandInBoss* bare = placeBoss(BOSS_AMORED, false, 1, 500);
  StandInBoss* orc = placeBoss(BOSS_ORC_GAINT, false, 1, 520);
  ASSERT_TRUE(shielded && bare && orc);
  // The shield is far too large for one grenade to break, so any blood lost would mean that the
  // blast bypassed it.
  shielded->bloodShield = 1e6f;
  runner_->tap({500, 0.3f * kH});
  ASSERT_TRUE(waitFor([this] { return !grenadeInFlight(); }, 1.5f));
  EXPECT_LT(shielded->bloodShield, 1e6f);
  EXPECT_EQ(shielded->getBlood(), 100000) << "the shield takes the grenade";
  EXPECT_EQ(shielded->shieldEffects, 1);
  EXPECT_LT(bare->getBlood(), 100000);
  EXPECT_EQ(shielded->countHits + bare->countHits, 0) << "the grenade never counts on a shield boss";
  EXPECT_LT(orc->getBlood(), 100000);
  EXPECT_EQ(orc->countHits, 1);
  clearField();

  // The bomb: the shield first, what it cannot hold goes to the blood.
  const int d = bombDamage(BOSS_AMORED);
  // A shield of 2 must break and leave damage over. With a d of 50, for example, the shield drops
  // to 0, the blood loses 48 and the hit counts once.
  ASSERT_GT(d, 2);
  const struct {
    TypeOfMonster kind;
    bool shield;
    float shieldBlood;
    float shieldLeft;
    int bloodLost, counted;
  } cases[] = {
      {BOSS_AMORED, true, float(d), 0, 0, 0},  // it holds the whole of it
      {BOSS_AMORED, true, 2, 0, d - 2, 1},     // it breaks
      {BOSS_AMORED, false, 0, 0, d, 1},        // no shield up
      {BOSS_ULTIMATE, true, 2, 0, bombDamage(BOSS_ULTIMATE) - 2, 1},
      {BOSS_ORC_GAINT, false, 0, 0, bombDamage(BOSS_ORC_GAINT), 0},  // no count from the bomb
  };
  std::vector<StandInBoss*> bosses;
  for (const auto& c : cases) {
    // All the bosses can share one spot, because the bomb does not choose its victims by position.
    bosses.push_back(placeBoss(c.kind, c.shield, 2, 600));
    bosses.back()->bloodShield = c.shieldBlood;
  }
  // The explosion is called directly, without the touch and the aeroplane, so the results can be
  // read at once.
  battle()->atomiced();
  for (size_t i = 0; i < bosses.size(); ++i) {
    EXPECT_FLOAT_EQ(bosses[i]->bloodShield, cases[i].shieldLeft) << i;
    EXPECT_EQ(bosses[i]->getBlood(), 100000 - cases[i].bloodLost) << i;
    EXPECT_EQ(bosses[i]->countHits, cases[i].counted) << i;
    // Unlike the grenade, the bomb sets off no shield effect, even when it breaks the shield.
    EXPECT_EQ(bosses[i]->shieldEffects, 0) << i;
  }
}

TEST_F(ThrownTest, TheBombHurtsEveryMonsterThatCanBeHurtWithoutCritOrResist) {
  makeSkaterResist(HYDROBOMB);
  startArmed();
  Monster* worker = place(ZOOMBIE_WORKER, 0, 300);
  Monster* skater = place(ZOOMBIE_SKATEBOARD, 3, 900);  // no vulnerability test for the bomb
  Monster* dying = place(ZOOMBIE_WORKER, 1, 500);
  Monster* immune = place(ZOOMBIE_WORKER, 2, 500);
  // Zero defence makes the loss equal to bombDamage exactly, so a critical hit would show up as a
  // mismatch.
  for (Monster* m : {worker, skater, dying, immune}) m->setDefence(0);
  dying->setState(STATE_DIE);
  immune->setTypeApply(APPLY_NONE);
  battle()->atomiced();
  EXPECT_EQ(worker->getBlood(), 100000 - bombDamage(ZOOMBIE_WORKER));
  EXPECT_EQ(skater->getBlood(), 100000 - bombDamage(ZOOMBIE_SKATEBOARD));
  EXPECT_EQ(dying->getBlood(), 100000);
  EXPECT_EQ(immune->getBlood(), 100000);
  // Only the worker and the skater get a number; the dying and the immune monster are skipped
  // without one.
  EXPECT_EQ(damageLabels(), 2);
  EXPECT_EQ(battle()->getChildByTag(MainGameScreen::kTagResist), nullptr);
}

TEST_F(ThrownTest, TheBombIsCalledOnlyFromItsPartOfTheLanes) {
  startArmed();
  choose(HYDROBOMB);
  const struct {
    engine::Vec2 finger;  // window fractions
    // These are running totals, not counts per touch: the single click from 0.6 stays in the rows
    // after it.
    int clicks, planes;   // after this touch, in all
  } cases[] = {
      {{0.5f, 0.13f}, 0, 0},                        // the lanes' lowest strip: nothing, silently
      {{0.5f, 0.14f}, 0, 0}, {{0.5f, 0.6f}, 1, 0},  // above the lanes: the click
      {{0.05f, 0.3f}, 1, 0},                        // the lanes' left end: nothing
      {{0.97f, 0.3f}, 1, 0},                        // and their right end
      {{0.5f, 0.3f}, 1, 1},                         // the aeroplane
  };
  const int ammo = thrownUser().getCurrentWeaponAmmo(HYDROBOMB);
  for (const auto& c : cases) {
    runner_->tap({c.finger.x * kW, c.finger.y * kH});
    EXPECT_EQ(effectCount("het dan 1.wav"), c.clicks) << c.finger.x << ", " << c.finger.y;
    EXPECT_EQ(effectCount("maybay 1.wav"), c.planes) << c.finger.x << ", " << c.finger.y;
  }
  // Of all the taps only the last one spent a bomb; the refused ones cost nothing.
  EXPECT_EQ(thrownUser().getCurrentWeaponAmmo(HYDROBOMB), ammo - 1);
  EXPECT_FALSE(battle()->getIsReadyWeapon(HYDROBOMB));
  // Not ready yet: the click.
  runner_->tap({0.5f * kW, 0.3f * kH});
  EXPECT_EQ(effectCount("het dan 1.wav"), 2);
  EXPECT_EQ(effectCount("maybay 1.wav"), 1);
}

TEST_F(ThrownTest, TheBombOnAnEmptyFieldExplodesAndItsMarkersComeBack) {
  startArmed();
  choose(HYDROBOMB);
  EXPECT_TRUE(battle()->getAtomicMarker()->isVisible());
  const int ammo = thrownUser().getCurrentWeaponAmmo(HYDROBOMB);
  ASSERT_GE(ammo, 1);
  runner_->tap({0.5f * kW, 0.3f * kH});
  // The stages are told apart by time: at 1.55 seconds the markers are hidden and nothing has
  // exploded, and at 2.05 seconds the explosion has sounded and its blast is playing.
  waitSeconds(1.55f);  // the aeroplane has crossed
  EXPECT_FALSE(battle()->getAtomicMarker()->isVisible());
  EXPECT_FALSE(battle()->getAtomicSkull()->isVisible());
  EXPECT_EQ(effectCount("bom_3.wav"), 0);
  waitSeconds(0.5f);  // the bomb has fallen
  EXPECT_EQ(effectCount("bom_3.wav"), 1);
  engine::Armature* blast = atomicBlast();
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->getAnimation()->getCurrentMovementID(), "atomic_effect");
  EXPECT_EQ(damageLabels(), 0);
  ASSERT_TRUE(waitFor([this] { return atomicBlast() == nullptr; }, 3));
  EXPECT_TRUE(battle()->getAtomicMarker()->isVisible());
  EXPECT_TRUE(battle()->getAtomicSkull()->isVisible());
  EXPECT_EQ(thrownUser().getCurrentWeaponAmmo(HYDROBOMB), ammo - 1);
}

TEST_F(ThrownTest, ADroneCrossesItsLaneHittingEachMonsterOnceAndPassesOneItCannotHurt) {
  makeSkaterResist(DRONE);
  startArmed();
  ASSERT_FALSE(data().getVulnerableWeapon(ZOOMBIE_SKATEBOARD, DRONE));
  choose(DRONE);
  Monster* skater = place(ZOOMBIE_SKATEBOARD, 2, 300);
  Monster* near = place(ZOOMBIE_WORKER, 2, 600);
  Monster* far = place(ZOOMBIE_WORKER, 2, 900);
  Monster* otherLane = place(ZOOMBIE_WORKER, 1, 600);
  const int ammo = thrownUser().getCurrentWeaponAmmo(DRONE);

  const float y = 0.415f * kH;
  runner_->touchDown({500, y});
  EXPECT_TRUE(battle()->getAimingDrone()->isVisible());
  runner_->touchMove({520, y});
  // The height 0.415 lies in the band of lane 2, so only that lane's strip may light up while
  // aiming.
  for (int lane = 0; lane < kLaneCount; ++lane)
    EXPECT_EQ(battle()->getDroneLane(lane)->isVisible(), lane == 2) << lane;
  runner_->touchUp({520, y});
  EXPECT_FALSE(battle()->getAimingDrone()->isVisible());
  auto* drone = dynamic_cast<Drone*>(flyingDrone());
  ASSERT_NE(drone, nullptr);
  EXPECT_EQ(drone->getLaneDrone(), 2);
  EXPECT_EQ(thrownUser().getCurrentWeaponAmmo(DRONE), ammo - 1);
  // The notice is already there on release, before the drone has flown a single frame.
  EXPECT_NE(battle()->getChildByTag(MainGameScreen::kTagResist), nullptr) << "the skater's notice";
  EXPECT_EQ(effectCount("drone.wav"), 1);

  // Frame by frame: how often each one's blood drops.
  Monster* watched[] = {skater, near, far, otherLane};
  int drops[4] = {}, blood[4];
  for (int i = 0; i < 4; ++i) blood[i] = watched[i]->getBlood();
  int frames = 0;
  // The limit of 180 frames, three seconds, ends the loop even if the drone never leaves.
  while (flyingDrone() && frames < 3 * 60) {
    runner_->step();
    ++frames;
    for (int i = 0; i < 4; ++i) {
      // The comparison adds 0 or 1, so this counts the frames in which blood fell, not how much. A
      // critical hit still counts as one.
      drops[i] += watched[i]->getBlood() < blood[i];
      blood[i] = watched[i]->getBlood();
    }
  }
  EXPECT_EQ(flyingDrone(), nullptr) << "the drone leaves the field";
  EXPECT_NEAR(frames, Drone::kFlightSeconds * 60, 2);
  EXPECT_EQ(drops[0], 0) << "the skater is passed by";
  EXPECT_EQ(drops[1], 1);
  EXPECT_EQ(drops[2], 1) << "the drone went on past the skater";
  EXPECT_EQ(drops[3], 0) << "another lane";
  EXPECT_FALSE(battle()->getDroneLane(2)->isVisible());
}

TEST_F(ThrownTest, ADroneAimedAtTheLanesEdgeThatNoBandOwnsIsRefused) {
  startArmed();
  choose(DRONE);
  const int ammo = thrownUser().getCurrentWeaponAmmo(DRONE);
  // These are the two border heights that laneBandOf gives to no lane, about 92 and 438 points up.
  for (float edge : {0.12f, 0.57f}) {
    const engine::Vec2 point(500, edge * kH);
    runner_->touchDown(point);
    runner_->touchMove(point);
    for (int lane = 0; lane < kLaneCount; ++lane) EXPECT_FALSE(battle()->getDroneLane(lane)->isVisible());
    runner_->touchUp(point);
    EXPECT_FALSE(battle()->getAimingDrone()->isVisible()) << edge;
    EXPECT_EQ(flyingDrone(), nullptr) << edge;
    // A refused drone leaves the weapon ready and, as checked below, its ammunition untouched.
    EXPECT_TRUE(battle()->getIsReadyWeapon(DRONE)) << edge;
  }
  EXPECT_EQ(thrownUser().getCurrentWeaponAmmo(DRONE), ammo);
  EXPECT_EQ(effectCount("drone.wav"), 0);
}

}  // namespace
}  // namespace battletest
