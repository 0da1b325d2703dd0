// The kinds' records against the rules they stand for. What each kind loads
// is checked where it is loaded (data_resource_manager_test).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/MonsterKinds.h"
#include "engine/log.h"
#include "support/log_capture.h"

namespace {

// Copies the names into strings so that EXPECT_EQ compares their text; bare const char pointers
// would be compared by address.
std::vector<std::string> kindNames(std::span<const char* const> list) { return {list.begin(), list.end()}; }

// Compares addresses, not contents: a lookup must hand back the table's own record. Three bad
// values are tried but a single message is expected, and it names -1, the first of them, so later
// bad lookups have to stay silent.
TEST(MonsterKinds, AKindOutsideTheEnumerationGetsTheWorkersRecordAndOneLogLine) {
  for (const MonsterKindInfo& info : kMonsterKinds) EXPECT_EQ(&monsterKindInfo(info.kind), &info);

  testsupport::LogCapture capture;
  for (int bad : {-1, kMonsterCount, 1000})
    EXPECT_EQ(&monsterKindInfo(static_cast<TypeOfMonster>(bad)), &kMonsterKinds[ZOOMBIE_WORKER]) << bad;
  const std::vector<std::string> log = capture.messages();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("-1"), std::string::npos) << log[0];
}

// The insect, the spider and the lava swarm die with the bug's sound, the
// bosses with their own, every other kind with one of the two zombie sounds.
TEST(MonsterKinds, BossesAreSixteenToTwentyOneAndEachDiesWithItsSound) {
  const std::set<TypeOfMonster> bugs = {ZOOMBIE_ZERG, ZOOMBIE_SLING, ZOOMBIE_LAVA_SWORM};
  for (const MonsterKindInfo& info : kMonsterKinds) {
    SCOPED_TRACE(info.collectionName);
    // Ties the flag to the enumeration's order: a kind placed between these two values must be a
    // boss, and one outside them must not.
    EXPECT_EQ(info.boss, info.kind >= BOSS_ORC_GAINT && info.kind <= BOSS_ULTIMATE);
    if (info.boss) {
      // These are assertions that stop the test, because the checks below read element 0 of each
      // list.
      ASSERT_EQ(info.deathSounds.size(), 1u);
      ASSERT_FALSE(info.sounds.empty());
      ASSERT_FALSE(info.sheets.empty());
      EXPECT_NE(std::string(info.deathSounds[0]).find(" die.wav"), std::string::npos);
      EXPECT_EQ(std::string(info.sounds[0]), info.deathSounds[0]) << "a boss preloads its death sound";
      EXPECT_NE(std::string(info.sheets[0]).find("_bar.plist"), std::string::npos) << "and shows a bar";
    } else if (bugs.count(info.kind)) {
      EXPECT_EQ(kindNames(info.deathSounds), std::vector<std::string>{"bug die.wav"});
    } else {
      EXPECT_EQ(kindNames(info.deathSounds),
                (std::vector<std::string>{"Zombie die 1.wav", "Zombie die 2.wav"}));
    }
    // Sounds and extra sheets belong to boss records alone; giving a regular kind either one fails
    // here.
    if (!info.boss) {
      EXPECT_TRUE(info.sounds.empty());
      EXPECT_TRUE(info.sheets.empty());
    }
  }
}

TEST(MonsterKinds, NamesAreTheCataloguesAndNoTwoKindsShareAnAsset) {
  // Sets drop duplicates, so a set as large as the table proves that no name occurs twice.
  std::set<std::string> armatures, pictures;
  for (const MonsterKindInfo& info : kMonsterKinds) {
    EXPECT_EQ(arrMonsImgCollection[info.kind], info.collectionName);
    armatures.insert(info.armatureName);
    pictures.insert(info.collectionName);
  }
  EXPECT_EQ(armatures.size(), kMonsterKinds.size());
  EXPECT_EQ(pictures.size(), kMonsterKinds.size());
  // The name list has one entry past the last kind, and it must stay empty.
  EXPECT_EQ(arrMonsImgCollection[kMonsterCount], "");
  EXPECT_EQ(armatureFileOf(kMonsterKinds[ZOOMBIE_SLING]), "Spider .ExportJson") << "the blank is the name's";
}

}  // namespace
