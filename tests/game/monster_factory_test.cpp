/*
 * Builds monsters through the factory and compares the concrete class, animation, starting state
 * and values with the data table. startBattle() comes first in each test because it registers the
 * animations of the kinds it is given, and without its animation a kind cannot be made. Numbers
 * outside the known kinds give a null pointer too. The last two tests spoil the input, a table row
 * and an armature file, and follow a worker until it dies to show that it still fights and that
 * each fault is logged once.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <typeinfo>

#include "enemies/BossAmored.h"
#include "enemies/BossBiohazas.h"
#include "enemies/BossNinja.h"
#include "enemies/BossOrcGaint.h"
#include "enemies/BossPredator.h"
#include "enemies/BossUltimate.h"
#include "enemies/Goblin.h"
#include "enemies/ZoomBieBoomb.h"
#include "enemies/ZoomBieBossMini.h"
#include "enemies/ZoomBieBuff.h"
#include "enemies/ZoomBieCuirass.h"
#include "enemies/ZoomBieDracula.h"
#include "enemies/ZoomBieHarley.h"
#include "enemies/ZoomBieHealer.h"
#include "enemies/ZoomBieJavelin.h"
#include "enemies/ZoomBieKite.h"
#include "enemies/ZoomBieMarine.h"
#include "enemies/ZoomBiePolice.h"
#include "enemies/ZoomBieRamboHammer.h"
#include "enemies/ZoomBieSkateBoard.h"
#include "enemies/ZoomBieSling.h"
#include "enemies/ZoomBieWorker.h"
#include "enemies/ZoomBieZerg.h"
#include "engine/file_lookup.h"
#include "monster_fixture.h"

namespace {

using namespace monstertest;

struct FactoryCase {
  TypeOfMonster kind;
  const char* animation;
  // A reference is enough, since type information lives until the program ends.
  const std::type_info& type;
};

const std::vector<FactoryCase>& regularKinds() {
  static const std::vector<FactoryCase> cases = {
      {ZOOMBIE_WORKER, "Worker", typeid(ZoomBieWorker)},
      {ZOOMBIE_SKATEBOARD, "Skating", typeid(ZoomBieSkateBoard)},
      {ZOOMBIE_HARLEY, "Harley", typeid(ZoomBieHarley)},
      {GOBLIN, "gobin", typeid(Goblin)},
      {ZOOMBIE_JAVELIN, "phong lao", typeid(ZoomBieJavelin)},
      {ZOOMBIE_CUIRASS, "giap", typeid(ZoomBieCuirass)},
      {ZOOMBIE_RAMBO_HAMMER, "rambo", typeid(ZoomBieRamboHammer)},
      {ZOOMBIE_MARINE, "marine", typeid(ZoomBieMarine)},
      {ZOOMBIE_BUFF, "Buff Speeder", typeid(ZoomBieBuff)},
      {ZOOMBIE_HEALER, "Healer", typeid(ZoomBieHealer)},
      {ZOOMBIE_BOOMB, "kamikaze", typeid(ZoomBieBoomb)},
      {ZOOMBIE_ZERG, "Bug", typeid(ZoomBieZerg)},
      {ZOOMBIE_SLING, "Spider ", typeid(ZoomBieSling)},
      {ZOOMBIE_DRACULA, "dracula", typeid(ZoomBieDracula)},
      {ZOOMBIE_KITE, "tau luon", typeid(ZoomBieKite)},
      {ZOOMBIE_POLICE, "Police", typeid(ZoomBiePolice)},
      {ZOOMBIE_LAVA_SWORM, "NewAnimation", typeid(ZoomBieBossMini)},
  };
  return cases;
}

TEST_F(MonsterTest, TheFactoryMakesEachRegularKindFromItsAnimationWithTheTableValues) {
  std::vector<TypeOfMonster> kinds;
  for (const FactoryCase& c : regularKinds()) kinds.push_back(c.kind);
  startBattle(kinds);
  const DataWareHouse* data = DataWareHouse::shareInstance();
  for (const FactoryCase& c : regularKinds()) {
    SCOPED_TRACE(c.animation);
    // Made by the factory directly and not by spawn(), with no frame run afterwards, so the checks
    // below see the monster as it was built.
    Monster* monster = ZoombieFactory::getInstance()->createZoombie(c.kind, LANE_2);
    ASSERT_NE(monster, nullptr);
    // typeid of the object behind the pointer gives its real class, so a kind built as a base or
    // derived class of the expected one would fail.
    EXPECT_EQ(typeid(*monster), c.type);
    EXPECT_EQ(monster->getAnimationName(), c.animation);
    EXPECT_EQ(monster->getType(), c.kind);
    // The biker is the exception: it comes out of the factory already prepared to walk.
    EXPECT_EQ(monster->getState(), c.kind == ZOOMBIE_HARLEY ? STATE_READY_WALK : STATE_NEW);
    EXPECT_EQ(monster->getMaxBlood(), data->getHPMonster(c.kind));
    EXPECT_EQ(monster->getBlood(), monster->getMaxBlood());
    // Stored as the inverse of the table value: a table speed of 2 becomes 0.5, and a greater
    // stored number means a slower monster.
    EXPECT_FLOAT_EQ(monster->getSpeedMonster(), 1 / data->getSpeedMonster(c.kind));
    EXPECT_EQ(monster->getDamge(), data->getDameMonster(c.kind));
    EXPECT_EQ(monster->getDefence(), data->getDefenceMonster(c.kind));
    EXPECT_FLOAT_EQ(monster->getScore(), data->getScoreMonster(c.kind));
    EXPECT_EQ(monster->getExp(), data->getExpMonster(c.kind));
    EXPECT_EQ(monster->getTypeHit(), HIT_NONE);
    EXPECT_EQ(monster->getTypeApply(), APPLY_NORMAL);
    EXPECT_TRUE(monster->getIsCheck());
    EXPECT_TRUE(monster->getIsNotGetKnifeHit());
    EXPECT_FALSE(monster->getIsBuffSpeed());
    // The spider chooses its own lane, so the lane passed in says nothing about its lane, drawing
    // order or height.
    if (c.kind != ZOOMBIE_SLING) {
      EXPECT_EQ(monster->getLaneOfMonster(), LANE_2);
      EXPECT_EQ(monster->getLocalZOrder(), 2);
    }
    // The kite hovers 0.15 of the height above its lane, which puts it at 0.43 + 0.15 = 0.58 here.
    const float lift = c.kind == ZOOMBIE_KITE ? 0.15f * kH : 0;
    if (c.kind != ZOOMBIE_SLING) {
      EXPECT_FLOAT_EQ(monster->getPositionY(), 0.43f * kH + lift);
    }
    ASSERT_NE(monster->getShadow(), nullptr);
    // The shadow is stretched to the monster's width: a picture 50 wide under a monster 100 wide
    // gets a scale of 2.
    EXPECT_FLOAT_EQ(monster->getShadow()->getContentSize().width * monster->getShadow()->getScaleX(),
                    monster->getContentSize().width);
  }
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

TEST_F(MonsterTest, TheFactoryMakesTheBossesFromTheirAnimationsAndUnknownKindsGiveNothing) {
  struct BossCase {
    TypeOfMonster kind;
    const char* animation;
    const std::type_info& type;
  };
  const BossCase bosses[] = {
      {BOSS_ORC_GAINT, "Orc3", typeid(BossOrcGaint)},    {BOSS_BIOHAZZAS, "Biozara 2", typeid(BossBiohazas)},
      {BOSS_AMORED, "boss tank", typeid(BossAmored)},    {BOSS_NINJA, "Ninja", typeid(BossNinja)},
      {BOSS_PREDATOR, "Predator", typeid(BossPredator)}, {BOSS_ULTIMATE, "Final boss", typeid(BossUltimate)},
  };
  std::vector<TypeOfMonster> kinds;
  for (const BossCase& c : bosses) kinds.push_back(c.kind);
  startBattle(kinds);
  const DataWareHouse* data = DataWareHouse::shareInstance();
  for (const BossCase& c : bosses) {
    SCOPED_TRACE(c.animation);
    Monster* boss = ZoombieFactory::getInstance()->createZoombie(c.kind, LANE_1);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(typeid(*boss), c.type);
    EXPECT_EQ(boss->getAnimationName(), c.animation);
    EXPECT_EQ(boss->getType(), c.kind);
    EXPECT_EQ(boss->getMaxBlood(), data->getHPMonster(c.kind));
    EXPECT_NE(dynamic_cast<BossHitReceiver*>(boss), nullptr) << "the hit rule counts its hits";
  }
  // Neither number is a kind the factory knows. It answers with a null pointer and, as the check
  // at the end shows, logs no error.
  EXPECT_EQ(ZoombieFactory::getInstance()->createZoombie(static_cast<TypeOfMonster>(23), LANE_0), nullptr);
  EXPECT_EQ(ZoombieFactory::getInstance()->createZoombie(static_cast<TypeOfMonster>(-1), LANE_0), nullptr);
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
  EXPECT_TRUE(errors().empty());
}

TEST_F(MonsterTest, AKindWhoseAnimationIsNotRegisteredGivesNothing) {
  startBattle({ZOOMBIE_WORKER});
  // The worker shows that the factory itself works in this battle, so the marine's null comes from
  // its animation, which was not passed to startBattle().
  EXPECT_NE(ZoombieFactory::getInstance()->createZoombie(ZOOMBIE_WORKER, LANE_0), nullptr);
  EXPECT_EQ(ZoombieFactory::getInstance()->createZoombie(ZOOMBIE_MARINE, LANE_0), nullptr);
}

TEST_F(MonsterTest, AMonsterRowWithoutBloodIsLoggedOnceAndTheMonsterStillFights) {
  std::ifstream plain(std::string(GD_TEST_SOURCE_DIR) + "/assets/data/MonsterData.csv");
  std::stringstream table;
  table << plain.rdbuf();
  std::string text = table.str();
  const std::string row = "0,Worker,1,1.0,1,0,10,60,5,10,3";
  // Without this check a changed table would make replace() throw for a position that does not
  // exist, instead of failing with a clear message.
  ASSERT_NE(text.find(row), std::string::npos);
  // The fourth value, the speed, goes from 1.0 to 0 and the eighth, the blood, from 60 to 0; the
  // rest of the row stays as it was.
  text.replace(text.find(row), row.size(), "0,Worker,1,0,1,0,10,0,5,10,3");  // no speed, no blood
  overlayData({{"MonsterData.csv", encodeText(text, 2)}});
  startBattle({ZOOMBIE_WORKER});
  const int gate = user().getCurGateBood();
  Monster* first = spawn(ZOOMBIE_WORKER, LANE_1, 300);
  Monster* second = spawn(ZOOMBIE_WORKER, LANE_2, 300);
  ASSERT_NE(first, nullptr);
  engine::RefPtr<Monster> keep(first);
  // Zero blood is raised to 1, which is also why a single hit of 1 is enough to kill this worker
  // further down.
  EXPECT_EQ(first->getMaxBlood(), 1);
  EXPECT_GT(second->getSpeedMonster(), 0);
  // Two workers are made from a row with two bad values. Logging per monster would give 4 lines,
  // logging per value gives 2.
  EXPECT_EQ(logCount("MonsterData.csv"), 2) << "blood and speed, once each";
  frames(5);
  EXPECT_EQ(first->getState(), STATE_WALK) << "alive and walking";
  ASSERT_TRUE(until([&] { return user().getCurGateBood() < gate; }, 60 * 20));
  hit(first, 1);
  ASSERT_TRUE(until([&] { return !inRoster(first); }, 300));
}

TEST_F(MonsterTest, AnArmatureWithoutAMovementAKindPlaysIsLoggedOnceAndDoesNotStallIt) {
  startBattle({ZOOMBIE_WORKER});
  // The worker's file with its wind-up and attack renamed away.
  const std::string real = engine::FileLookup::instance().fullPathFor("Worker.ExportJson");
  std::ifstream in(real);
  std::stringstream content;
  content << in.rdbuf();
  std::string text = content.str();
  for (const std::string name : {"\"prepare_attack\"", "\"attack\""}) {
    // The search text includes both quotes, so looking for "attack" cannot stop at
    // "prepare_attack".
    const auto at = text.find("\"name\": " + name);
    ASSERT_NE(at, std::string::npos) << name;
    // The text before the name's opening quote is 8 characters long, and the size less 1 leads to
    // just before the closing quote, so "attack" turns into "attack_gone" with its quotes intact.
    text.insert(at + 8 + name.size() - 1, "_gone");
  }
  const std::string broken = (tempDir_ / "Worker.ExportJson").string();
  // The unnamed stream is closed at the end of this statement, so the whole file is on disk before
  // the next line loads it.
  std::ofstream(broken) << text;
  // Loaded after startBattle() has registered the real file under the same name, so this one takes
  // its place; the hasMovement() check below confirms it.
  ASSERT_TRUE(engine::ArmatureDataManager::instance().addArmatureFileInfo(broken));
  const int gate = user().getCurGateBood();
  Monster* worker = spawn(ZOOMBIE_WORKER, LANE_1, 250);
  ASSERT_NE(worker, nullptr);
  EXPECT_FALSE(worker->getAnimation()->hasMovement("attack"));
  // Two strikes are asked for, not one, because a worker could get through its first attack and
  // then wait forever for the end of a movement that does not exist.
  ASSERT_TRUE(until([&] { return user().getCurGateBood() <= gate - 2 * worker->getDamge(); }, 60 * 20))
      << "it winds up and strikes all the same";
  EXPECT_EQ(logCount("Worker.ExportJson has no movement"), 2) << "once per missing movement";
  EXPECT_GT(engine::missingAssetCount(), 0) << "a missing movement is still counted as missing";
  hit(worker, worker->getBlood());
  ASSERT_TRUE(until([&] { return !inRoster(worker); }, 300)) << "and dies as usual";
}

}  // namespace
