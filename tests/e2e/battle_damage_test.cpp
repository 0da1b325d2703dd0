// The hit rule: vulnerability and the resist notice, the damage formula,
// critical hits and the hit counter, monsters that take no damage, and the
// two roster queries of the support zombies.

#include <algorithm>

#include "battle/BossHitReceiver.h"
#include "battle/DataResourceManager.h"
#include "battle_fixture.h"
#include "e2e/stand_in_boss.h"
#include "enemies/Monster.h"
#include "engine/label_bmfont.h"
#include "weapons/Wound.h"

namespace battletest {
namespace {

// Checks how a hit becomes lost blood, first through the static formula alone and then through a
// battle. DamageTest starts a level in which nothing spawns during the test; the tests make their
// own monsters, set blood and defence by hand and pass knife_ straight to the hit methods, so most
// results are read back without stepping a frame. The wound's counter selects an entry of its
// critical table, and a critical entry doubles the damage, so tests that expect an exact number
// set the counter before the hit.
constexpr int kStateWalk = 3;
constexpr int kStateDie = 63;
constexpr int kStateReadyHit = 68;

class DamageTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // One worker, far off: its kind's resources are loaded, and nothing
    // spawns during a test.
    writeWaves(0, 1, "0,0,50,0,1,0,0,0,0,0,0,0,0\n");
    startBattle(0, 1);
    knife_ = Wound::create(0);
    ASSERT_NE(knife_.get(), nullptr);
  }
  // The level loads resources only for its own worker, so those of any other kind are loaded here
  // before the monster is made. A null result fails the test but is still returned.
  Monster* monster(TypeOfMonster kind = ZOOMBIE_WORKER) {
    DataResourceManager::shareInstance()->loadResourceMonster(kind);
    Monster* made = battle()->createMonster(kind);
    EXPECT_NE(made, nullptr);
    return made;
  }
  // A hit number the weapon's table marks critical (or not).
  int hitNumber(Weapon* weapon, bool critical) {
    for (int n = 0; n < Weapon::kCritTableSize; ++n)
      if (weapon->isCrit(n) == critical) return n;
    ADD_FAILURE() << "no such hit in the table";
    return 0;
  }
  int childrenAt(int z) {
    int n = 0;
    for (engine::Node* child : battle()->getChildren()) n += child->getLocalZOrder() == z;
    return n;
  }
  int childrenTagged(int tag) {
    int n = 0;
    for (engine::Node* child : battle()->getChildren()) n += child->getTag() == tag;
    return n;
  }
  // The texts of the floating damage numbers on the battle layer.
  std::vector<std::string> damageLabels() {
    std::vector<std::string> texts;
    for (engine::Node* child : battle()->getChildren())
      if (auto* label = dynamic_cast<engine::LabelBMFont*>(child);
          label && label->getFntFile() == "fontOrange_130.fnt")
        texts.push_back(label->getString());
    return texts;
  }
  engine::RefPtr<Wound> knife_;
};

TEST(DamageFormula, PowerMinusDefenceTimesThePercentageTruncatedTowardZero) {
  struct Case {
    int damage, defence, percentage, expected;
  };
  // The difference is multiplied by the percentage and divided by 100: (50 - 10) * 75 / 100 = 30,
  // and (10 - 21) * 50 / 100 = -5.5 becomes -5. Results are held within 2^29 either way, so
  // doubling gives at most 2^30, which an int still holds. INT_MAX minus INT_MIN does not fit an
  // int, so that row also needs wider arithmetic.
  const Case cases[] = {
      {50, 10, 75, 30},  // the plain case
      {20, 10, 33, 3},   // 3.3 truncated
      {13, 0, 100, 13},  // full damage
      {100, 0, 0, 0},    // a kind the weapon barely scratches
      {10, 20, 50, -5},  // defence above the damage: no lower bound
      {10, 17, 33, -2},  // truncated toward zero, not down
      {10, 0, 75, 7},    // 7.5 truncated, not rounded up
      {3, 0, 66, 1},     // 1.98
      {10, 21, 50, -5},  // -5.5 truncated toward zero, not rounded away
      // Extremes a damaged table could hold: nothing wraps, and a critical
      // hit's doubling still fits.
      {INT_MIN, 0, 100, -(1 << 29)},
      {INT_MAX, INT_MIN, 100, 1 << 29},
      {1'000'000, -1'000'000, 1'000'000, 1 << 29},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MainGameScreen::damageOf(c.damage, c.defence, c.percentage), c.expected)
        << c.damage << " - " << c.defence << " at " << c.percentage << "%";
}

TEST(DamageFormula, EachWeaponHitsWithItsElement) {
  EXPECT_EQ(MainGameScreen::hitTypeOf(FIREGUN), 1);
  EXPECT_EQ(MainGameScreen::hitTypeOf(SHOCKGUN), 2);
  for (int weapon : {KNIFE, CHAINSAW, HANDGUN, SHOTGUN, MACHINEGUN, GRENADE, DRONE})
    EXPECT_EQ(MainGameScreen::hitTypeOf(weapon), 0) << weapon;
}

TEST_F(DamageTest, AHitTakesTheTableDamageShowsItAndStartsTheHitReaction) {
  Monster* worker = monster();
  ASSERT_TRUE(DataWareHouse::shareInstance()->getVulnerableWeapon(ZOOMBIE_WORKER, KNIFE));
  worker->setBlood(1000);
  worker->setDefence(10);
  knife_->setDamge(50);
  knife_->setCountAttack(hitNumber(knife_, false));
  const int counter = knife_->getCountAttack();
  const int percentage = DataWareHouse::shareInstance()->getPerApplyDameWeapon(ZOOMBIE_WORKER, KNIFE);
  // Taken from the same formula the battle uses, so this test covers the steps around it: blood,
  // counter, label and state.
  const int expected = MainGameScreen::damageOf(50, 10, percentage);
  const auto stateBefore = worker->getState();

  battle()->hitMonster(knife_, worker);
  EXPECT_EQ(worker->getBlood(), 1000 - expected);
  EXPECT_EQ(knife_->getCountAttack(), counter + 1);
  EXPECT_EQ(damageLabels(), std::vector<std::string>{std::to_string(expected)});
  EXPECT_EQ(static_cast<int>(worker->getState()), kStateReadyHit);
  EXPECT_EQ(worker->getPrevState(), stateBefore);
  EXPECT_EQ(static_cast<int>(worker->getTypeHit()), 0);

  // A second hit before the reaction plays takes blood but keeps the reaction.
  knife_->setCountAttack(hitNumber(knife_, false));
  battle()->hitMonster(knife_, worker);
  EXPECT_EQ(worker->getBlood(), 1000 - 2 * expected);
  // Had the second hit stored the state again, the hit reaction would now be its own previous
  // state and the original one would be lost.
  EXPECT_EQ(worker->getPrevState(), stateBefore);
  waitSeconds(0.6f);
  EXPECT_TRUE(damageLabels().empty()) << "the numbers float away";
}

TEST_F(DamageTest, ACriticalHitDoublesTheDamageAndShowsTheMarker) {
  Monster* worker = monster();
  worker->setBlood(1000);
  worker->setDefence(0);
  knife_->setDamge(40);
  knife_->setCountAttack(hitNumber(knife_, true));
  const int percentage = DataWareHouse::shareInstance()->getPerApplyDameWeapon(ZOOMBIE_WORKER, KNIFE);
  const int normal = MainGameScreen::damageOf(40, 0, percentage);
  // Counted relative to the start, because the layer may already hold other children at this
  // height.
  const int markersBefore = childrenAt(MainGameScreen::kZGuns);
  battle()->applyDameMonster(knife_, worker);
  EXPECT_EQ(worker->getBlood(), 1000 - 2 * normal);
  EXPECT_EQ(damageLabels(), std::vector<std::string>{std::to_string(2 * normal)});
  EXPECT_EQ(childrenAt(MainGameScreen::kZGuns), markersBefore + 1) << "the critical marker";
  waitSeconds(0.8f);
  EXPECT_EQ(childrenAt(MainGameScreen::kZGuns), markersBefore);
}

// The counter is put at 100, just past the entries 0 to 99. The hit starts it again at 0 and then
// counts itself, which gives 1. The blood is high enough for the worker to survive, critical or
// not.
TEST_F(DamageTest, TheHundredthHitResetsTheCounterAndReshufflesTheTable) {
  Monster* worker = monster();
  worker->setBlood(100000);
  auto layout = [this] {
    std::vector<bool> table;
    for (int n = 0; n < 100; ++n) table.push_back(knife_->isCrit(n));
    return table;
  };
  const std::vector<bool> before = layout();
  knife_->setCountAttack(100);
  battle()->applyDameMonster(knife_, worker);
  EXPECT_EQ(knife_->getCountAttack(), 1);
  const std::vector<bool> after = layout();
  // Five of every hundred hits are critical, on new places after the reset
  // (the same five places again is a chance of one in 75 million).
  EXPECT_EQ(std::count(after.begin(), after.end(), true), 5);
  EXPECT_EQ(std::count(before.begin(), before.end(), true), 5);
  EXPECT_NE(after, before) << "the table was not reshuffled";
}

TEST_F(DamageTest, AShieldTakesTheHitFirstAndABreakingShieldPassesTheRestToTheBlood) {
  DataResourceManager::shareInstance()->loadResourceMonster(ZOOMBIE_WORKER);
  auto& data = *DataWareHouse::shareInstance();
  int weapon = -1;
  for (int w = 0; w < kWeaponCount && weapon < 0; ++w)
    if (data.getVulnerableWeapon(BOSS_AMORED, w) && data.getPerApplyDameWeapon(BOSS_AMORED, w) > 0)
      weapon = w;
  ASSERT_GE(weapon, 0);
  knife_->setType(static_cast<TypeOfWeapons>(weapon));
  knife_->setDamge(400);
  const int d = MainGameScreen::damageOf(400, 0, data.getPerApplyDameWeapon(BOSS_AMORED, weapon));
  // Keeps the first shield below, d - 30, above zero.
  ASSERT_GT(d, 30);

  struct Case {
    float shield;
    int bloodLost;
    float shieldLeft;
    std::vector<std::string> labels;
  };
  // With d = 400, a shield of 370 breaks and lets 30 through, one of 450 keeps 50, and one of 400
  // ends at 0 with no blood lost. A broken shield shows two numbers, the surplus first, even when
  // that surplus is 0.
  const Case cases[] = {
      {static_cast<float>(d - 30), 30, 0, {"30", std::to_string(d)}},  // breaks: the rest and the whole hit
      {static_cast<float>(d + 50), 0, 50, {std::to_string(d)}},        // holds
      {static_cast<float>(d), 0, 0, {"0", std::to_string(d)}},         // just breaks, nothing left over
  };
  for (const Case& c : cases) {
    engine::RefPtr<StandInBoss> boss = StandInBoss::create(BOSS_AMORED, true);
    ASSERT_NE(boss.get(), nullptr);
    battle()->addChild(boss);
    boss->setDefence(0);
    boss->setBlood(1000);
    boss->bloodShield = c.shield;
    // Set again in each round, because a hit moves the counter on and the next entry could be
    // critical.
    knife_->setCountAttack(hitNumber(knife_, false));
    battle()->hitMonster(knife_, boss);
    EXPECT_EQ(boss->getBlood(), 1000 - c.bloodLost) << "shield " << c.shield;
    EXPECT_FLOAT_EQ(boss->bloodShield, c.shieldLeft);
    EXPECT_EQ(boss->shieldEffects, 1);
    EXPECT_EQ(boss->countHits, 0) << "a shielded hit does not count";
    EXPECT_EQ(damageLabels(), c.labels);
    // Walks over a copy, since removing a child changes the list itself. The labels have to go by
    // hand: no frame runs between the cases, so they would still be there for the next comparison.
    for (engine::Node* child : std::vector<engine::Node*>(battle()->getChildren()))
      if (auto* label = dynamic_cast<engine::LabelBMFont*>(child);
          label && label->getFntFile() == "fontOrange_130.fnt")
        child->removeFromParent();
    boss->removeFromParent();
  }
}

// Neither the defence nor the critical entry is fixed here, so the test asks only that blood was
// lost, not how much.
TEST_F(DamageTest, ABossWithoutAShieldTakesTheHitAndCountsIt) {
  DataResourceManager::shareInstance()->loadResourceMonster(ZOOMBIE_WORKER);
  engine::RefPtr<StandInBoss> orc = StandInBoss::create(BOSS_ORC_GAINT, false);
  ASSERT_NE(orc.get(), nullptr);
  battle()->addChild(orc);
  orc->setBlood(1000);
  int weapon = -1;
  for (int w = 0; w < kWeaponCount && weapon < 0; ++w)
    if (DataWareHouse::shareInstance()->getVulnerableWeapon(BOSS_ORC_GAINT, w) &&
        DataWareHouse::shareInstance()->getPerApplyDameWeapon(BOSS_ORC_GAINT, w) > 0)
      weapon = w;
  ASSERT_GE(weapon, 0);
  knife_->setType(static_cast<TypeOfWeapons>(weapon));
  knife_->setDamge(300);
  battle()->hitMonster(knife_, orc);
  EXPECT_EQ(orc->countHits, 1);
  EXPECT_LT(orc->getBlood(), 1000);
  EXPECT_NE(static_cast<int>(orc->getState()), kStateReadyHit) << "bosses have no hit reaction from the rule";
  orc->removeFromParent();
}

// Calls all three entry points on both monsters, so each has to turn the hit away by itself. The
// unchanged counter shows that a refused hit does not use up a table entry either.
TEST_F(DamageTest, DyingOrImmuneMonstersTakeNothing) {
  Monster* dying = monster();
  dying->setBlood(500);
  dying->setState(static_cast<StateMonter>(kStateDie));
  Monster* immune = monster();
  immune->setBlood(500);
  immune->setTypeApply(static_cast<TypeOfApplyDamge>(0));
  knife_->setDamge(50);
  knife_->setCountAttack(3);
  for (Monster* target : {dying, immune}) {
    battle()->hitMonster(knife_, target);
    battle()->applyDameMonster(knife_, target);
    battle()->getHit(knife_, target);
    EXPECT_EQ(target->getBlood(), 500);
  }
  EXPECT_EQ(static_cast<int>(immune->getState()) == kStateReadyHit, false);
  EXPECT_EQ(knife_->getCountAttack(), 3);
  EXPECT_TRUE(damageLabels().empty());
}

TEST_F(DamageTest, AWeaponThatCannotHurtTheKindShowsOneResistNoticeAtATime) {
  auto& data = *DataWareHouse::shareInstance();
  int kind = -1, weapon = -1;
  // Stops at the first pair the table marks as not vulnerable; setting kind ends both loops.
  for (int k = 0; k < 16 && kind < 0; ++k)
    for (int w = 0; w < kWeaponCount && kind < 0; ++w)
      if (k != GOBLIN && !data.getVulnerableWeapon(k, w)) kind = k, weapon = w;
  ASSERT_GE(kind, 0) << "the shipped tables have a kind some weapon cannot hurt";
  Monster* target = monster(static_cast<TypeOfMonster>(kind));
  ASSERT_NE(target, nullptr);
  target->setBlood(300);
  knife_->setType(static_cast<TypeOfWeapons>(weapon));
  // More than three times the blood of 300, so the notice has to replace the damage, not merely go
  // with it.
  knife_->setDamge(1000);
  battle()->hitMonster(knife_, target);
  battle()->hitMonster(knife_, target);
  EXPECT_EQ(target->getBlood(), 300);
  EXPECT_EQ(childrenTagged(MainGameScreen::kTagResist), 1);
  waitSeconds(0.6f);
  EXPECT_EQ(childrenTagged(MainGameScreen::kTagResist), 0);
  battle()->createResist(target, weapon);
  EXPECT_EQ(childrenTagged(MainGameScreen::kTagResist), 1);
  EXPECT_EQ(engine::missingAssetCount(), 0);
}

// The ratio is blood over full blood: 50 of 100 is 0.5 and 25 of 100 is 0.25. Full and empty
// monsters are left out, so once the rest are filled up the answer is null, although the empty one
// has the lowest ratio of all.
TEST_F(DamageTest, TheWeakestMonsterIsTheLowestBloodRatioStrictlyBetweenEmptyAndFull) {
  Monster* full = monster();
  Monster* empty = monster();
  Monster* half = monster();
  Monster* quarter = monster();
  Monster* alsoQuarter = monster();
  for (Monster* m : {full, empty, half, quarter, alsoQuarter}) m->setMaxBlood(100);
  full->setBlood(100);
  empty->setBlood(0);
  half->setBlood(50);
  quarter->setBlood(25);
  alsoQuarter->setBlood(25);
  EXPECT_EQ(battle()->getMonsterBloodAtLeast(), quarter) << "the first of equals wins";
  quarter->setBlood(100);
  alsoQuarter->setBlood(100);
  half->setBlood(100);
  EXPECT_EQ(battle()->getMonsterBloodAtLeast(), nullptr);
  // A kind whose table gives it no blood is never the weakest.
  half->setMaxBlood(0);
  half->setBlood(0);
  EXPECT_EQ(battle()->getMonsterBloodAtLeast(), nullptr);
}

// Rearmost means the largest x among walkers that are on screen and not yet buffed. The monsters
// at 900 and 950 lie further back than the one at 700 but are passed over, one for its flag and
// one for its state. The test sets the flag after each pick, which moves the choice from 700 to
// 300.
TEST_F(DamageTest, TheSpeedBuffGoesToTheRearmostUnbuffedWalker) {
  Monster* near = monster();
  Monster* far = monster();
  Monster* buffed = monster();
  Monster* standing = monster();
  Monster* offScreen = monster();
  const std::pair<Monster*, float> places[] = {
      {near, 300}, {far, 700}, {buffed, 900}, {standing, 950}, {offScreen, -5}};
  for (const auto& [m, x] : places) {
    m->setPositionX(x);
    m->setState(static_cast<StateMonter>(kStateWalk));
  }
  buffed->setIsBuffSpeed(true);
  standing->setState(static_cast<StateMonter>(7));
  EXPECT_EQ(battle()->getMonsterBuffSpeed(), far);
  far->setIsBuffSpeed(true);
  EXPECT_EQ(battle()->getMonsterBuffSpeed(), near);
  near->setIsBuffSpeed(true);
  // Nobody left: every flag is cleared for the next round.
  EXPECT_EQ(battle()->getMonsterBuffSpeed(), nullptr);
  // The query that finds nobody also resets the flags, so asking is not free of side effects. The
  // walker at -5 was never a candidate.
  for (Monster* m : battle()->getMonsters()) EXPECT_FALSE(m->getIsBuffSpeed());
}

}  // namespace
}  // namespace battletest
