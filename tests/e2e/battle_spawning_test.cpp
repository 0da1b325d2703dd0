// Spawning from the wave script: timing, lanes, roster order, waves waiting
// for an empty field, banners, the new-monster board, and broken scripts.

#include <algorithm>
#include <limits>
#include <vector>

#include "battle/DataResourceManager.h"
#include "battle_fixture.h"
#include "enemies/Monster.h"
#include "engine/label_bmfont.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

namespace battletest {
namespace {

// Writes small wave scripts, starts a battle on them and steps it frame by frame to see when
// monsters, banners and the new-monster board appear. Script lines come from group(), and the
// tests read the result from the battle's order counter, wave index, roster and banner. Most tests
// mark the monster kinds as met right after the start, since a first meeting would stop spawning
// for its board; the board tests then take that mark back for the kind they need. Timing is
// counted in frames, 60 to the second.
constexpr const char* kNoDrops = ",0,0,0,0,0,0,0\n";

// Builds one script line: group(0, 1, 2.0f, 0, 2, 0.25f) gives wave 0, group 1, a delay of
// 2.000000, kind 0, two monsters and 0.250000 between them, then seven zeros. std::to_string
// writes infinity and NaN as words, which is how the broken-script tests get them into the file.
std::string group(int wave, int group, float groupDelay, int kind, int count, float monsterDelay) {
  return std::to_string(wave) + "," + std::to_string(group) + "," + std::to_string(groupDelay) + "," +
         std::to_string(kind) + "," + std::to_string(count) + "," + std::to_string(monsterDelay) + kNoDrops;
}

class SpawningTest : public BattleTest {
 protected:
  // Steps until spawning runs; returns the frame it started at.
  unsigned long long waitForSpawning() {
    // A timeout is recorded as a failure but does not stop the test, and the current frame is
    // returned all the same.
    EXPECT_TRUE(waitFor([this] { return spawning(); }, kAnnouncements + 1));
    return runner_->frames();
  }
  // Frame numbers at which the roster grew, until it holds `count` monsters.
  std::vector<unsigned long long> creationFrames(std::size_t count, float seconds) {
    std::vector<unsigned long long> frames;
    // The start value is the roster's size while later values come from the order counter, so the
    // two match only if no monster has left the field before the call. Monsters already standing
    // there get no entry.
    std::size_t seen = battle()->getMonsters().size();
    for (int i = 0; i < static_cast<int>(seconds * 60) && frames.size() < count; ++i) {
      runner_->step();
      const std::size_t now = battle()->getMonsterOrderCounter();
      // Adds one entry per new monster, so two made in the same frame give that frame number
      // twice.
      for (; seen < now; ++seen) frames.push_back(runner_->frames());
    }
    return frames;
  }
  std::vector<int> orderNumbers() {
    std::vector<int> numbers;
    for (Monster* monster : battle()->getMonsters()) numbers.push_back(monster->getOrderNumber());
    return numbers;
  }
  // Gives null when the banner has no such child or it is not a sprite; bannerShows then answers
  // false.
  engine::Sprite* bannerSprite() {
    return dynamic_cast<engine::Sprite*>(
        battle()->getWaveBanner()->getChildByTag(MainGameScreen::kTagBannerSprite));
  }
  // Looks at visibility and picture but not at scale, so a banner folded to zero height can still
  // pass. Tests that need it open check getScaleY as well.
  bool bannerShows(const std::string& frame) {
    auto* sprite = bannerSprite();
    return sprite && sprite->isVisible() &&
           sprite->isFrameDisplayed(engine::SpriteFrameCache::instance().getSpriteFrameByName(frame));
  }
};

TEST_F(SpawningTest, GroupsWaitTheirDelayThenReleaseMonstersTheMonsterDelayApart) {
  writeWaves(0, 1, group(0, 0, 1.0f, 0, 3, 0.5f) + group(0, 1, 2.0f, 0, 2, 0.25f));
  startBattle(0, 1);
  introduceAllKinds();
  const auto start = waitForSpawning();
  // The expected gaps add up to 301 frames, well within the 480 that 8 s allow.
  const auto frames = creationFrames(5, 8);
  ASSERT_EQ(frames.size(), 5u);
  // Group delay, then the monster timer's own wait; the monster timer keeps
  // its count across the group change, so the second group waits only the
  // rest of its 0.25 s.
  const long expectedGaps[] = {90, 30, 30, 1 + 120 + 15, 15};
  // The first gap runs from the start of spawning: 60 frames of group delay and 30 of monster
  // delay make 90. Later gaps run from the monster before, so small rounding errors do not pile
  // up.
  long previous = static_cast<long>(start);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const long gap = static_cast<long>(frames[i]) - previous;
    EXPECT_NEAR(gap, expectedGaps[i], 3) << "monster " << i + 1;
    previous = static_cast<long>(frames[i]);
  }
  EXPECT_EQ(engine::missingAssetCount(), 0);
}

TEST_F(SpawningTest, TheMonsterTimerKeepsCountingAcrossTheGroupChangeToTheFrame) {
  // The first group's one monster comes after a short wait; the frame after it the
  // group changes, and the monster timer, counting since that monster and
  // not started again, reaches the second group's 0.505 s 31 frames into the
  // new group (a timer started again at the change would take one more).
  writeWaves(0, 1, group(0, 0, 0.1f, 0, 1, 0.0f) + group(0, 1, 0.0f, 0, 1, 0.505f));
  startBattle(0, 1);
  introduceAllKinds();
  waitForSpawning();
  const auto frames = creationFrames(2, 3);
  ASSERT_EQ(frames.size(), 2u);
  // At 60 frames a second 0.505 s is 30.3 frames, so 30 fall short and 31 are enough. The
  // comparison is exact because a single frame is the difference being tested.
  EXPECT_EQ(static_cast<long>(frames[1] - frames[0]), 1 + 31);
}

TEST_F(SpawningTest, NewMonstersTakeTheEmptiestLaneHighestFirstAndTheRosterKeepsDrawingOrder) {
  writeWaves(0, 1, group(0, 0, 0.0f, 0, 5, 0.05f));
  startBattle(0, 1);
  introduceAllKinds();
  // On an empty field the four lanes tie, and the highest wins.
  EXPECT_EQ(battle()->getRandomLaneNewMonster(), LANE_3);
  waitForSpawning();
  ASSERT_EQ(creationFrames(5, 3).size(), 5u);
  runner_->step();
  // Order numbers start at 1, so slot 0 stays -1.
  std::vector<int> lanes(6, -1);
  for (Monster* monster : battle()->getMonsters())
    lanes[monster->getOrderNumber()] = monster->getLaneOfMonster();
  // The first four monsters fill lanes 3, 2, 1 and 0; the fifth finds one in each and takes lane 3
  // again.
  EXPECT_EQ(lanes, (std::vector<int>{-1, 3, 2, 1, 0, 3}));
  // Front lanes draw higher; within a lane the later monster comes first.
  EXPECT_EQ(orderNumbers(), (std::vector<int>{4, 3, 2, 5, 1}));
  // Lanes 0 and 2 then hold one each and lanes 1 and 3 none: lane 3 again.
  auto& roster = battle()->getMonsters();
  // Numbers 5 and 1 empty lane 3 and number 3 empties lane 1, leaving number 4 in lane 0 and
  // number 2 in lane 2.
  for (int number : {5, 1, 3}) {
    for (Monster* monster : roster) {
      if (monster->getOrderNumber() == number) {
        monster->removeFromParent();
        // This changes the roster being looped over, so the loop has to be left at once.
        roster.eraseObject(monster);
        break;
      }
    }
  }
  EXPECT_EQ(battle()->getRandomLaneNewMonster(), LANE_3);
}

TEST_F(SpawningTest, SortMonsterOrdersAnyRangeByZThenOrderNumberDescending) {
  // The 50 s delay keeps scripted monsters away, so the seven made below get the order numbers 1
  // to 7.
  writeWaves(0, 1, group(0, 0, 50.0f, 0, 1, 0.0f));
  startBattle(0, 1);
  engine::RefVector<Monster> list;
  const int zs[] = {1, 4, 2, 4, 1, 3, 2};
  for (int i = 0; i < 7; ++i) {
    Monster* monster = battle()->createMonster(ZOOMBIE_WORKER);
    ASSERT_NE(monster, nullptr);
    // The z order is the leading part of the sort key, which is z * 10000 plus the order number.
    battle()->reorderChild(monster, zs[i]);
    list.pushBack(monster);
  }
  // The counts are sorted before comparing, because the monsters change places in the list and
  // only the set of counts must stay the same.
  const auto counts = [&] {
    std::vector<uint32_t> refs;
    for (Monster* monster : list) refs.push_back(monster->referenceCount());
    std::sort(refs.begin(), refs.end());
    return refs;
  };
  const auto before = counts();
  // Both bounds are inclusive: 0 to 6 covers the seven monsters.
  MainGameScreen::sortMonster(list, 0, 6);
  std::vector<int> keys;
  for (Monster* monster : list) keys.push_back(MainGameScreen::orderKeyOf(monster));
  // Read backwards the keys must rise, so the list falls: 40004, 40002, 30006, 20007, 20003,
  // 10005, 10001.
  EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend()));
  EXPECT_EQ(keys.front(), 4 * 10000 + 4);
  EXPECT_EQ(keys.back(), 1 * 10000 + 1);
  EXPECT_EQ(counts(), before) << "sorting keeps every reference";
  // Only the range given is sorted; a range past the end changes nothing.
  engine::RefVector<Monster> reversed;
  for (auto it = list.data().rbegin(); it != list.data().rend(); ++it) reversed.pushBack(*it);
  // The last valid index is 6, so a range up to 9 is refused as a whole and 10001 stays in front.
  MainGameScreen::sortMonster(reversed, 0, 9);
  EXPECT_EQ(MainGameScreen::orderKeyOf(reversed.front()), 1 * 10000 + 1);
  // Sorts the last four of the rising list, 20007, 30006, 40002 and 40004, which brings 40004 to
  // index 3 and leaves the first three alone.
  MainGameScreen::sortMonster(reversed, 3, 6);
  EXPECT_EQ(MainGameScreen::orderKeyOf(reversed.front()), 1 * 10000 + 1);
  EXPECT_EQ(MainGameScreen::orderKeyOf(reversed.at(3)), keys[0]);
}

TEST_F(SpawningTest, TheNextWaveWaitsForAnEmptyFieldAndTheLastWaveIsTheHugeOne) {
  writeWaves(
      0, 1, group(0, 0, 0.0f, 0, 2, 0.05f) + group(1, 0, 0.0f, 0, 1, 0.05f) + group(2, 0, 0.0f, 0, 1, 0.05f));
  startBattle(0, 1);
  introduceAllKinds();
  // Names count from one, and the last wave is called huge instead of getting its number.
  EXPECT_EQ(battle()->waveNameOf(0), "wave 01");
  EXPECT_EQ(battle()->waveNameOf(2), "huge wave");
  // The first banners: World, Level, then the first wave's picture.
  ASSERT_TRUE(waitFor([this] { return bannerShows("wave 01.png"); }, kAnnouncements));
  waitForSpawning();
  ASSERT_EQ(creationFrames(2, 2).size(), 2u);
  waitSeconds(2);
  EXPECT_EQ(battle()->getWaveIndex(), 0) << "monsters still on the field hold the next wave";
  battle()->killAllMonster();
  ASSERT_TRUE(waitFor([this] { return battle()->getWaveIndex() == 1; }, 5));
  EXPECT_TRUE(waitFor(
      [this] { return bannerShows("wave 02.png") && battle()->getWaveBanner()->getScaleY() > 0.9f; }, 1));
  // The order counter runs on across waves: two monsters from the first wave and one from the
  // second make 3.
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsterOrderCounter() == 3; }, 2));
  battle()->killAllMonster();
  ASSERT_TRUE(waitFor([this] { return battle()->getWaveIndex() == 2; }, 5));
  EXPECT_TRUE(waitFor([this] { return bannerShows("huge wave.png"); }, 1));
  EXPECT_EQ(engine::missingAssetCount(), 0);
}

TEST_F(SpawningTest, ASingleWaveIsAnnouncedAsTheHugeWave) {
  writeWaves(0, 1, group(0, 0, 0.0f, 0, 1, 0.0f));
  startBattle(0, 1);
  // Wave 0 is both first and last here, and the name for the last one wins.
  EXPECT_EQ(battle()->waveNameOf(0), "huge wave");
  EXPECT_TRUE(waitFor([this] { return bannerShows("huge wave.png"); }, kAnnouncements));
}

TEST_F(SpawningTest, OnABossLevelNoWaveBannerOrLabelAppearsBetweenWaves) {
  writeWaves(0, 5, group(0, 0, 0.0f, 0, 1, 0.0f) + group(1, 0, 3.0f, 0, 1, 0.0f));
  startBattle(0, 5);
  introduceAllKinds();
  EXPECT_FALSE(battle()->getWaveLabel()->isVisible()) << "a boss level shows no wave count";
  // World, then the boss banner; spawning starts after two announcements.
  ASSERT_TRUE(waitFor([this] { return bannerShows("wave boss.png"); }, 3));
  ASSERT_TRUE(waitFor([this] { return spawning(); }, 3));
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsterOrderCounter() == 1; }, 1));
  battle()->killAllMonster();
  ASSERT_TRUE(waitFor([this] { return battle()->getWaveIndex() == 1; }, 5));
  // These 150 frames are 2.5 s, inside the second wave's 3 s group delay, so they cover the time
  // in which an ordinary level would announce the wave.
  for (int frame = 0; frame < 150; ++frame) {
    runner_->step();
    ASSERT_EQ(battle()->getWaveBanner()->getScaleY(), 0.0f) << "frame " << frame;
  }
}

TEST_F(SpawningTest, AFirstMetKindStopsSpawningUntilItsBoardIsClosed) {
  writeWaves(0, 1, group(0, 0, 0.0f, 0, 3, 0.05f));
  startBattle(0, 1);
  introduceAllKinds();
  // Has to come after introduceAllKinds, which would otherwise mark the worker as met again.
  DataUser::shareInstance()->setNewZBComing(ZOOMBIE_WORKER, false);
  waitForSpawning();
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsterOrderCounter() == 1; }, 1));
  EXPECT_TRUE(battle()->getIsCreatingNewZoombie());
  // The kind counts as met from its creation, about 2 s before its board opens.
  EXPECT_TRUE(DataUser::shareInstance()->getNewZBComing(ZOOMBIE_WORKER));
  // Another new kind made meanwhile (a boss's summons) opens no second board.
  DataResourceManager::shareInstance()->loadResourceMonster(ZOOMBIE_SKATEBOARD);
  DataUser::shareInstance()->setNewZBComing(ZOOMBIE_SKATEBOARD, false);
  Monster* skater = battle()->createMonster(ZOOMBIE_SKATEBOARD);
  ASSERT_NE(skater, nullptr);
  // The second kind stays unmet, and the pending board still belongs to the worker.
  EXPECT_FALSE(DataUser::shareInstance()->getNewZBComing(ZOOMBIE_SKATEBOARD));
  EXPECT_EQ(battle()->getNewZombieType(), ZOOMBIE_WORKER);

  // Together with the 0.3 s window below, this brackets the worker's board delay of 2 s.
  waitSeconds(1.9f);
  EXPECT_FALSE(battle()->getIsShowingNewZoombie());
  // The other two monsters were due 0.05 s apart, so a count still at 1 shows that spawning
  // stopped.
  EXPECT_EQ(battle()->getCreatedInGroup(), 1) << "spawning waits for the board";
  ASSERT_TRUE(waitFor([this] { return battle()->getIsShowingNewZoombie(); }, 0.3f));
  EXPECT_NE(battle()->getChildByTag(MainGameScreen::kTagDimLayer), nullptr);
  EXPECT_TRUE(battle()->getIsMonsterPaused());
  EXPECT_FALSE(spawning());
  // The back key does nothing while the board is up.
  runner_->keyRelease(engine::kKeyBack);
  runner_->step();
  EXPECT_FALSE(battle()->getIsClickedPause());

  waitSeconds(1.2f);
  battle()->callBackCloseButton(nullptr);
  // Both flags drop within the call, while the dimmed layer is given up to 1.2 s to go; the
  // monsters are checked for walking on after that.
  EXPECT_FALSE(battle()->getIsShowingNewZoombie());
  EXPECT_FALSE(battle()->getIsCreatingNewZoombie());
  ASSERT_TRUE(
      waitFor([this] { return battle()->getChildByTag(MainGameScreen::kTagDimLayer) == nullptr; }, 1.2f));
  EXPECT_EQ(battle()->getZombieBoard(), nullptr);
  EXPECT_FALSE(battle()->getIsMonsterPaused());
  // Closing a board schedules the lesson step on this level too, although it is not the first one.
  EXPECT_TRUE(battle()->isScheduled("runTuttorial"));
  EXPECT_TRUE(waitFor([this] { return battle()->getCreatedInGroup() == 3; }, 1));
  EXPECT_EQ(engine::missingAssetCount(), 0);
}

// Asks the static function directly, without a battle. The tests around it see the worker's 2 s
// and the goblin's 4 s on the field.
TEST(NewMonsterBoard, EachKindWaitsItsOwnDelayBeforeItsBoard) {
  const struct {
    TypeOfMonster kind;
    float seconds;
  } cases[] = {
      {GOBLIN, 4},        {BOSS_ORC_GAINT, 4}, {BOSS_AMORED, 4},        {BOSS_BIOHAZZAS, 3},
      {BOSS_NINJA, 1.5f}, {BOSS_ULTIMATE, 6},  {ZOOMBIE_WORKER, 2},     {ZOOMBIE_SKATEBOARD, 2},
      {BOSS_PREDATOR, 2}, {ZOOMBIE_KITE, 2},   {ZOOMBIE_LAVA_SWORM, 2},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(MainGameScreen::newZombieBoardDelay(c.kind), c.seconds) << c.kind;
}

TEST_F(SpawningTest, AFirstMetGoblinsBoardComesFourSecondsAfterIt) {
  writeWaves(0, 1, group(0, 0, 0.0f, GOBLIN, 1, 0.0f));
  startBattle(0, 1);
  introduceAllKinds();
  DataUser::shareInstance()->setNewZBComing(GOBLIN, false);
  waitForSpawning();
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsterOrderCounter() == 1; }, 1));
  // The board is still missing after 3.9 s and must be up by about 4.2 s.
  waitSeconds(3.9f);
  EXPECT_FALSE(battle()->getIsShowingNewZoombie());
  EXPECT_TRUE(waitFor([this] { return battle()->getIsShowingNewZoombie(); }, 0.3f));
}

TEST_F(SpawningTest, BrokenScriptLinesAreLoggedOnceAndTheLevelGoesOn) {
  writeWaves(0, 1,
             group(0, 0, 0.0f, 0, 0, 0.0f) +        // no monsters: skipped once its delay has passed
                 group(0, 1, -5.0f, 0, 3, -1.0f) +  // negative delays: one monster a frame
                 group(0, 2, 0.0f, 99, 2, 0.0f) +   // no such kind: the line is dropped
                 group(0, 3, std::numeric_limits<float>::infinity(), 0, 1, 0.0f));  // not a number of seconds
  startBattle(0, 1);
  introduceAllKinds();
  waitForSpawning();
  // These three come from the second line alone, since the first has no monsters to give.
  const auto frames = creationFrames(3, 1);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1] - frames[0], 1u);
  EXPECT_EQ(frames[2] - frames[1], 1u);
  // Of the four lines, the one with kind 99 is dropped while loading; the empty group still
  // counts.
  EXPECT_EQ(DataWareHouse::shareInstance()->getTotalGroup(0), 3);
  // The endless delay is taken as none: the last monster comes at once.
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsterOrderCounter() == 4; }, 0.2f));
  int fileLines = 0, kindLines = 0;
  // A line naming 99 is also a line naming the file, so 1 for both counts means it is the same
  // message and the odd delays add none of their own.
  for (const auto& entry : log_->lines()) {
    const std::string line = entry.text();
    fileLines += line.find("Level1.csv") != std::string::npos;
    kindLines += line.find("Level1.csv") != std::string::npos && line.find("99") != std::string::npos;
  }
  EXPECT_EQ(kindLines, 1) << "the unknown kind is named once, with its file";
  EXPECT_EQ(fileLines, 1) << "one line for the broken file";
}

TEST_F(SpawningTest, ADelayThatIsNotANumberIsLoggedWithItsFileAndWaitsNothing) {
  writeWaves(0, 1, group(0, 0, std::numeric_limits<float>::quiet_NaN(), 0, 1, 0.0f));
  startBattle(0, 1);
  introduceAllKinds();
  waitForSpawning();
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsterOrderCounter() == 1; }, 0.1f));
  int lines = 0;
  // The file name and the complaint must stand in the same log entry to count.
  for (const auto& entry : log_->lines())
    lines += entry.text().find("Level1.csv") != std::string::npos &&
             entry.text().find("not a number") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(SpawningTest, ALongGroupDelayIsWaitedOutAsItStands) {
  writeWaves(0, 1, group(0, 0, 0.0f, 0, 1, 0.0f) + group(0, 1, 100.0f, 0, 1, 0.0f));
  startBattle(0, 1);
  introduceAllKinds();
  waitForSpawning();
  ASSERT_TRUE(waitFor([this] { return battle()->getMonsterOrderCounter() == 1; }, 0.5f));
  battle()->getMonsters().front()->setPositionX(1e6f);  // out of the way of the gate
  // The second monster is due 100 s after the group change: not yet at 99.5 s, but within the
  // second that follows.
  waitSeconds(99.5f);
  EXPECT_EQ(battle()->getMonsterOrderCounter(), 1);
  EXPECT_TRUE(waitFor([this] { return battle()->getMonsterOrderCounter() == 2; }, 1));
  // A long but finite delay is valid, so the file must not be named in the log.
  for (const auto& entry : log_->lines()) EXPECT_EQ(entry.text().find("Level1.csv"), std::string::npos);
}

}  // namespace
}  // namespace battletest
