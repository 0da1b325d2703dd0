// A fixed seed and a fixed script of touches give the same battle twice:
// every monster's kind, lane, position and blood, the gate's blood and the
// score are hashed after a scripted fight.

#include <cstdint>
#include <cstring>

#include "battle_fixture.h"
#include "enemies/Monster.h"

namespace battletest {
namespace {

constexpr long kSeed = 20261225;

class DeterminismTest : public BattleTest {
 protected:
  // The counts stand beside the hash so the test can also ask whether anything happened; monsters
  // holds those still on the field, created also those already gone.
  struct Outcome {
    uint64_t hash = 1469598103934665603ull;
    int monsters = 0;
    int created = 0;
    int gateBlood = 0;
    bool operator==(const Outcome&) const = default;
  };

  // Xor and then multiply, byte by byte, makes the result depend on order: the same monsters
  // listed in another order give another hash.
  static void mix(uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  }
  // Hashes the value's bytes as they lie in memory, so two positions must agree to the last bit.
  // Pass plain numbers; a struct with padding would bring in bytes of no fixed value.
  template <class T>
  static void mix(uint64_t& hash, T value) {
    mix(hash, &value, sizeof value);
  }

  // Knife strokes across the lanes, then the handgun at the nearest monster,
  // then knife again; the same touches at the same frames every run.
  Outcome play(long seed) {
    return play(seed, 0, 1,
                "0,0,0.5,0,4,0.7,20,20,20,0,0,20,30\n"
                "0,1,1.0,1,3,0.9,20,20,20,0,0,20,30\n"
                "0,2,1.0,4,2,1.2,20,20,20,0,0,20,30\n");
  }

  // `fight` seconds more pass before the hash is taken.
  Outcome play(long seed, int world, int level, const std::string& waves, float fight = 0) {
    app_.setFixedSeed(seed);
    writeWaves(world, level, waves);
    startBattle(world, level);
    introduceAllKinds();
    EXPECT_TRUE(waitFor([this] { return spawning(); }, kAnnouncements + 1));
    waitSeconds(4);
    for (int round = 0; round < 12; ++round) {
      const float x = 300.0f + 40.0f * static_cast<float>(round % 5);
      runner_->touchDown({x, 600});
      for (int step = 1; step <= 8; ++step) {
        runner_->touchMove({x + 10.0f * static_cast<float>(step), 600.0f - 55.0f * static_cast<float>(step)});
        runner_->step();
      }
      runner_->touchUp({x + 80, 160});
      waitSeconds(0.5f);
      if (round == 5) battle()->chooseWeaponByKind(HANDGUN);
      if (round >= 5 && !battle()->getMonsters().empty()) {
        Monster* target = battle()->getMonsters().back();
        const engine::Rect box = target->getMrect();
        runner_->tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
      }
      if (round == 9) battle()->chooseWeaponByKind(KNIFE);
    }
    waitSeconds(3 + fight);

    Outcome outcome;
    for (Monster* monster : battle()->getMonsters()) {
      mix(outcome.hash, static_cast<int>(monster->getType()));
      mix(outcome.hash, static_cast<int>(monster->getLaneOfMonster()));
      mix(outcome.hash, monster->getPositionX());
      mix(outcome.hash, monster->getPositionY());
      mix(outcome.hash, monster->getBlood());
      mix(outcome.hash, static_cast<int>(monster->getState()));
    }
    outcome.monsters = static_cast<int>(battle()->getMonsters().size());
    outcome.created = battle()->getMonsterOrderCounter();
    outcome.gateBlood = DataUser::shareInstance()->getCurGateBood();
    mix(outcome.hash, outcome.gateBlood);
    mix(outcome.hash, GlobalObject::shareInstance()->getTotalGainScore());
    mix(outcome.hash, DataUser::shareInstance()->getCurMoneyMc());
    mix(outcome.hash, static_cast<int>(battle()->getItems().size()));
    EXPECT_EQ(engine::missingAssetCount(), 0);
    return outcome;
  }
};

TEST_F(DeterminismTest, TheSameSeedAndTouchesGiveTheSameBattle) {
  const Outcome first = play(kSeed);
  // Two battles in which nothing happened would match as well, so the first has to show spawns and
  // a score.
  EXPECT_GT(first.created, 5);
  EXPECT_GT(GlobalObject::shareInstance()->getTotalGainScore(), 0) << "the script kills something";
  // Takes the fixture down and builds it anew by hand, so the second run does not inherit the
  // first battle's state. The framework's own SetUp and TearDown still pair up around the two
  // calls.
  TearDown();
  SetUp();
  const Outcome second = play(kSeed);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

// A boss level: the tank's skills, summons and shield draw on the same
// source, so they repeat too.
TEST_F(DeterminismTest, TheSameSeedAndTouchesGiveTheSameBossFight) {
  constexpr const char* kTankLevel = "0,0,0.5,19,1,0.5,20,20,20,0,0,20,30\n";
  const Outcome first = play(kSeed, 3, 5, kTankLevel, 30);
  bool bossFought = false;
  for (Monster* monster : battle()->getMonsters())
    bossFought = bossFought || monster->getType() == BOSS_AMORED;
  EXPECT_TRUE(bossFought) << "the tank is on the field when the hash is taken";
  TearDown();
  SetUp();
  const Outcome second = play(kSeed, 3, 5, kTankLevel, 30);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace battletest
