/*
 * Checks which animation slots the shared AnimationManager fills and empties, and what the
 * animations in them look like. A table pairs loaders with their removers and the sheets,
 * durations and armature files they should bring in. The tests run a loader, ask the manager about
 * every known sheet, and compare the answering set with the expected one. That state is shared
 * across the process, so cases within one test must clean up after themselves, while the
 * BattleResources fixture clears up between tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle_resources_sandbox.h"
#include "data/MonsterKinds.h"
#include "engine/animation.h"

namespace {

using namespace battletest;

// A sheet file, which is also the key of its slot, and the length of the whole animation in
// seconds, not of one frame.
struct Slot {
  std::string sheet;
  float duration;
};

// One loader with the remover that must undo it, and everything the pair is expected to touch. An
// empty slots list means that the loader may fill no known slot at all.
struct LoaderCase {
  const char* name;
  std::function<void()> load;
  std::function<void()> remove;
  std::vector<Slot> slots;
  std::vector<std::string> armatures;
};

// A monster kind's named loader fills the slots of that kind's record.
LoaderCase kindCase(const char* name, TypeOfMonster kind, std::function<void()> load,
                    std::function<void()> remove) {
  // The expected slots are copied from the kind's record, so these cases check that loader and
  // record agree. Changing a duration in the record changes the expectation with it.
  std::vector<Slot> slots;
  for (const AnimationSlot& slot : monsterKindInfo(kind).animations)
    slots.push_back({slot.sheet, slot.duration});
  return {name, std::move(load), std::move(remove), std::move(slots), {}};
}

const std::vector<LoaderCase>& loaderCases() {
  // The lambdas reach the manager only when a test calls them, so building this list loads
  // nothing.
  static const std::vector<LoaderCase> cases = {
      {"unknow",
       [] { anims().loadAnimationUnknow(); },
       [] { anims().removeAnimationUnknow(); },
       {{"blood_spray.plist", 0.1f}, {"wound_effect.plist", 0.15f}},
       {}},
      {"chainsaw level 0",
       [] { anims().loadAnimationChainSaw(0); },
       [] { anims().removeAnimationChainSaw(0); },
       {{"chainsaw_lv1.plist", 0.1f}},
       {}},
      {"chainsaw level 3",
       [] { anims().loadAnimationChainSaw(3); },
       [] { anims().removeAnimationChainSaw(3); },
       {{"chainsaw_lv4.plist", 0.1f}},
       {}},
      {"handgun",
       [] { anims().loadAnimationHandgun(); },
       [] { anims().removeAnimationHandgun(); },
       {{"case_machine.plist", 0.2f}},
       {}},
      {"shotgun",
       [] { anims().loadAnimationShotgun(); },
       [] { anims().removeAnimationShotgun(); },
       {{"cartouche_shortgun.plist", 0.2f}, {"shotgun_effect.plist", 0.15f}},
       {}},
      {"firegun",
       [] { anims().loadAnimationFiregun(); },
       [] { anims().removeAnimationFiregun(); },
       {{"fire.plist", 0.3f}},
       {}},
      {"shockgun",
       [] { anims().loadAnimationShockgun(); },
       [] { anims().removeAnimationShockgun(); },
       {{"shock_gun.plist", 0.1f}},
       {}},
      {"grenade level 2",
       [] { anims().loadAnimationGrenade(2); },
       [] { anims().removeAnimationGrenade(); },
       {{"explosion.plist", 0.2f}, {"granade_lv3.plist", 0.1f}},
       {}},
      {"drone",
       [] { anims().loadAnimationDrone(); },
       [] { anims().removeAnimationDrone(); },
       {{"drone_lane_effect.plist", 0.5f}, {"drone_effect_light.plist", 1.0f}},
       {"Drone Effect 01.ExportJson"}},
      {"hydro",
       [] { anims().loadAnimationHydro(); },
       [] { anims().removeAnimationHydro(); },
       {},
       {"atomic bomb 01.ExportJson"}},
      kindCase(
          "buff speed", ZOOMBIE_BUFF, [] { anims().loadAminationBuffSpeed(); },
          [] { anims().removeAminationBuffSpeed(); }),
      kindCase(
          "buff blood", ZOOMBIE_HEALER, [] { anims().loadAminationBuffBlood(); },
          [] { anims().removeAminationBuffBlood(); }),
      kindCase(
          "dracula", ZOOMBIE_DRACULA, [] { anims().loadAminationDracula(); },
          [] { anims().removeAminationDracula(); }),
      kindCase(
          "spider", ZOOMBIE_SLING, [] { anims().loadAnimationSpider(); },
          [] { anims().removeAminationSpider(); }),
      kindCase(
          "ninja", BOSS_NINJA, [] { anims().loadAnimBossNinja(); }, [] { anims().removeAnimBossNinja(); }),
      kindCase(
          "biohazard", BOSS_BIOHAZZAS, [] { anims().loadAnimBossBiohaza(); },
          [] { anims().removeAnimBossBiohaza(); }),
      kindCase(
          "tank", BOSS_AMORED, [] { anims().loadAnimBossTank(); }, [] { anims().removeAnimBossTank(); }),
      kindCase(
          "predator", BOSS_PREDATOR, [] { anims().loadAnimBossPredator(); },
          [] { anims().removeAnimBossPredator(); }),
      kindCase(
          "ultimate", BOSS_ULTIMATE, [] { anims().loadAnimBossUltimate(); },
          [] { anims().removeAnimBossUltimate(); }),
  };
  return cases;
}

// Every slot sheet any loader fills, plus the per-level sheets no case above loads.
std::set<std::string> allSlotSheets() {
  // A set, because several loaders may share a sheet, as the tank and predator bosses do with
  // burst_bullet.plist.
  std::set<std::string> sheets;
  for (const auto& c : loaderCases())
    for (const auto& slot : c.slots) sheets.insert(slot.sheet);
  // The table loads the saw only at levels 0 and 3 and the grenade only at level 2. Without this
  // loop filledSlots would never notice chainsaw_lv3.plist, the level 2 saw that the action phase
  // test expects.
  for (int level = 0; level < 4; ++level) {
    sheets.insert(AnimationManager::chainSawSheet(level));
    sheets.insert(AnimationManager::grenadeSheet(level));
  }
  return sheets;
}

// Asks the manager for each known sheet and keeps those that answer. A slot whose sheet is not in
// allSlotSheets goes unseen, so a new loader needs a case in the table to be covered.
std::set<std::string> filledSlots() {
  std::set<std::string> filled;
  for (const auto& sheet : allSlotSheets())
    if (anims().getAnimation(sheet)) filled.insert(sheet);
  return filled;
}

using AnimationSlots = BattleResources;

TEST_F(AnimationSlots, FramesAreNamedByIndexAndShareTheDuration) {
  const std::string sheet = std::string(GD_TEST_FIXTURES) + "/services/twelve_sparks.plist";
  engine::Animation* animation = AnimationManager::createAnimation(sheet, "spark_0", 1.2f, true);
  ASSERT_EQ(animation->getFrames().size(), 12u);
  auto& cache = engine::SpriteFrameCache::instance();
  // The indices straddle the step from one digit to two. The number is appended to the prefix
  // without padding, so frame 9 is spark_09.png and frame 10 is spark_010.png. Sorting by name or
  // padding the number would give other frames.
  for (int i : {0, 9, 10, 11}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(animation->getFrames()[i].spriteFrame,
              cache.getSpriteFrameByName("spark_0" + std::to_string(i) + ".png"));
  }
  // The duration is spread evenly: 1.2 seconds over 12 frames is 0.1 each.
  EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
  EXPECT_EQ(animation->getLoops(), 1u);
  EXPECT_TRUE(animation->getRestoreOriginalFrame());
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

TEST_F(AnimationSlots, AMissingSheetGivesAnEmptyAnimationAndIsReported) {
  engine::Animation* animation =
      AnimationManager::createAnimation("no_such_sheet.plist", "none_0", 0.5f, false);
  // A missing sheet still yields an object, so callers can use the result without a null check;
  // the failure shows only in the empty frame list and the missing-asset count.
  ASSERT_NE(animation, nullptr);
  EXPECT_TRUE(animation->getFrames().empty());
  EXPECT_GE(engine::missingAssetCount(), 1);
}

// Compares whole sets, so a loader that fills one slot too many fails just like one that leaves a
// slot out. The cases share one fixture, and a remover that leaves something behind would also
// upset the cases after it.
TEST_F(AnimationSlots, EachLoaderFillsExactlyItsSlotsAndItsRemoverEmptiesThem) {
  for (const auto& c : loaderCases()) {
    SCOPED_TRACE(c.name);
    c.load();
    std::set<std::string> expected;
    for (const auto& slot : c.slots) {
      expected.insert(slot.sheet);
      engine::Animation* animation = anims().getAnimation(slot.sheet);
      // Stops the test here, because the next checks dereference the pointer.
      ASSERT_NE(animation, nullptr) << slot.sheet;
      EXPECT_FALSE(animation->getFrames().empty()) << slot.sheet;
      EXPECT_NEAR(animation->getDuration(), slot.duration, 1e-5f) << slot.sheet;
      EXPECT_FALSE(animation->getRestoreOriginalFrame());
    }
    EXPECT_EQ(filledSlots(), expected);
    for (const auto& file : c.armatures) EXPECT_TRUE(armatureLoaded(file)) << file;

    c.remove();
    // Looks at all known slots, not just this case's, to show that nothing is left before the next
    // loader runs.
    EXPECT_TRUE(filledSlots().empty());
    for (const auto& file : c.armatures) EXPECT_FALSE(armatureLoaded(file)) << file;
  }
  EXPECT_TRUE(sheetLoaded("timerSaw.plist"));  // the chainsaw's extra sheet stays for the battle
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

TEST_F(AnimationSlots, ASharedSlotKeepsTheLaterLoadAndEitherRemoverEmptiesIt) {
  anims().loadAnimBossTank();
  engine::Animation* fromTank = anims().getAnimation("burst_bullet.plist");
  // The extra reference keeps the first animation alive after its slot is refilled. Without it the
  // count below could be read from a freed object, and the second animation could land at the same
  // address and look equal.
  fromTank->retain();
  const auto heldBefore = fromTank->referenceCount();
  anims().loadAnimBossPredator();
  engine::Animation* fromPredator = anims().getAnimation("burst_bullet.plist");
  EXPECT_NE(fromPredator, fromTank);
  EXPECT_EQ(fromTank->referenceCount(), heldBefore - 1);  // the slot let go of the first
  fromTank->release();

  // The slot now holds the predator's animation, yet the tank's remover empties it, since slots
  // are keyed by sheet and not by who loaded them. laser_body.plist must survive, so the remover
  // clears only its own sheets.
  anims().removeAnimBossTank();
  EXPECT_EQ(anims().getAnimation("burst_bullet.plist"), nullptr);
  EXPECT_NE(anims().getAnimation("laser_body.plist"), nullptr);
}

// Levels count from 0 while sheet names count from 1, so a saw at level 2 expects
// chainsaw_lv3.plist and a grenade at level 1 expects granade_lv2.plist. The knife and the machine
// gun are unlocked in some cases but add no slot to the expected set.
TEST_F(AnimationSlots, TheActionPhaseLoadsTheAnimationsOfUnlockedWeaponsAtTheirLevels) {
  const struct {
    const char* name;
    std::vector<std::pair<TypeOfWeapons, int>> unlocked;  // weapon, level
    std::set<std::string> slots;
    std::vector<std::string> armatures;
  } cases[] = {
      {"knife and handgun", {{KNIFE, 2}, {HANDGUN, 1}}, {"case_machine.plist"}, {}},
      {"saw and grenade at their levels",
       {{CHAINSAW, 2}, {GRENADE, 1}, {MACHINEGUN, 3}},
       {"chainsaw_lv3.plist", "explosion.plist", "granade_lv2.plist"},
       {}},
      {"called-in weapons",
       {{DRONE, 0}, {HYDROBOMB, 0}, {FIREGUN, 0}},
       {"drone_lane_effect.plist", "drone_effect_light.plist", "fire.plist"},
       {"Drone Effect 01.ExportJson", "atomic bomb 01.ExportJson"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Locks everything first, or the weapons of the previous case would load again and add slots
    // that this case does not expect.
    for (int w = 0; w < kWeaponCount; ++w) user().setWeaponUnlocked(w, false);
    for (auto [weapon, level] : c.unlocked) {
      user().setWeaponUnlocked(weapon, true);
      user().setCurrentWeaponLevel(weapon, level);
    }
    anims().loadAnimationActionPhase();
    EXPECT_EQ(filledSlots(), c.slots);
    for (const auto& file : c.armatures) EXPECT_TRUE(armatureLoaded(file)) << file;
    // Called with the same weapons still unlocked at the same levels as during the load.
    anims().removeAnimationActionPhase();
    EXPECT_TRUE(filledSlots().empty());
    for (const auto& file : c.armatures) EXPECT_FALSE(armatureLoaded(file)) << file;
  }
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

TEST_F(AnimationSlots, KeyedEffectsAreKeptOnceAndHandedOutAsFreshCopies) {
  const std::string levelUp = "Effect_Level_Up_default.plist";
  anims().loadAnimEffect(0, levelUp, "Effect_Level_Up", 1.5f, false);
  // Prefix, duration and restore flag all differ from the first call, so the checks for 1.5
  // seconds and no restore further down would fail if this call replaced the held effect.
  anims().loadAnimEffect(0, levelUp, "wrong_prefix", 9.0f, true);  // already held: ignored
  anims().loadAnimEffect(0, "effect unlock weapon_default.plist", "effecf unlock weapon", 1.5f, false);

  engine::Animation* first = anims().getAnimEffect(levelUp);
  engine::Animation* second = anims().getAnimEffect(levelUp);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Each request gives a separate Animation object, but the copies point to the same sprite
  // frames, so the pictures are not duplicated.
  EXPECT_NE(first, second);
  // Guards the indexing of the first frame below.
  ASSERT_FALSE(first->getFrames().empty());
  EXPECT_EQ(first->getFrames().size(), second->getFrames().size());
  EXPECT_EQ(first->getFrames()[0].spriteFrame, second->getFrames()[0].spriteFrame);
  EXPECT_NEAR(first->getDuration(), 1.5f, 1e-5f);
  EXPECT_FALSE(first->getRestoreOriginalFrame());
  EXPECT_NE(anims().getAnimEffect("effect unlock weapon_default.plist"), nullptr);

  EXPECT_EQ(anims().getAnimEffect("unknown.plist"), nullptr);
  // Removal goes by the sheet name, and afterwards the key behaves like one that was never loaded.
  anims().removeAnimEffect(levelUp);
  EXPECT_EQ(anims().getAnimEffect(levelUp), nullptr);
  EXPECT_EQ(engine::missingAssetCount(), 0) << missing();
}

}  // namespace
