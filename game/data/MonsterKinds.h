#pragma once
// One record per monster kind: the names its assets go by and what a battle
// loads for it. The game and the asset generator both read these records, so
// a kind's pictures, armature and sounds cannot drift apart between them. The
// data is constexpr and header-only; only monsterKindInfo lives in the game
// library.

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "data/Catalogue.h"

// A frame animation the battle keeps in a slot named by its sheet: the
// sheet's frames prefix + 0..N-1 + ".png", the whole run lasting `duration`
// seconds.
struct AnimationSlot {
  const char* sheet;
  const char* prefix;
  float duration;
};

struct MonsterKindInfo {
  TypeOfMonster kind;
  // Stem of the kind's pictures in the collection and on the new-monster
  // board ("ZOOMBIE_WORKER.png", "BoardLeft_ZOOMBIE_WORKER.png", ...).
  const char* collectionName;
  // The name its armature is registered and created under; the skeletal
  // file is this name followed by ".ExportJson".
  const char* armatureName;
  bool boss;
  // What it plays when it dies: one of these, drawn at even odds when there
  // are two (no draw is made for a single sound).
  std::span<const char* const> deathSounds;
  // A boss's one death movement; null for the regular kinds, whose death
  // movement follows the hit that killed them.
  const char* deathMovement;
  // Sounds, sheets and frame animations loaded with the kind, beyond the
  // battle's own sets; the sounds and sheets go with the battle's tear-down.
  std::span<const char* const> sounds;
  std::span<const char* const> sheets;
  std::span<const AnimationSlot> animations;
  // The kinds a boss calls into the fight; they are loaded with its level.
  std::span<const TypeOfMonster> summons;
};

inline constexpr const char* kArmatureFileSuffix = ".ExportJson";

// How far, as a fraction of the screen width, the ninja's kunai volley
// carries it back: its movement drifts that far and the game then moves the
// ninja itself by as much.
inline constexpr float kNinjaKunaiRecoil = 0.146f;

namespace monster_kinds {

inline constexpr const char* kZombieDeath[] = {"Zombie die 1.wav", "Zombie die 2.wav"};
inline constexpr const char* kBugDeath[] = {"bug die.wav"};
inline constexpr const char* kOgreDeath[] = {"Ogre die.wav"};
inline constexpr const char* kNemesysDeath[] = {"Nemesys die.wav"};
inline constexpr const char* kPredatorDeath[] = {"Predator die.wav"};
inline constexpr const char* kQueenDeath[] = {"Xeno Queen die.wav"};
inline constexpr const char* kShieldActive = "Shield active.wav";
inline constexpr const char* kOgreWithShield[] = {kOgreDeath[0], kShieldActive};
inline constexpr const char* kQueenWithShield[] = {kQueenDeath[0], kShieldActive};

inline constexpr const char* kBloodBar = "blood_boss_bar.plist";
inline constexpr const char* kShieldBar = "boss_shield_bar.plist";
inline constexpr const char* kBloodBarOnly[] = {kBloodBar};
inline constexpr const char* kShieldAndBloodBars[] = {kShieldBar, kBloodBar};
inline constexpr const char* kBloodAndShieldBars[] = {kBloodBar, kShieldBar};

inline constexpr AnimationSlot kBurstRocket = {"burst_rocket.plist", "burst_rocket_0", 0.2f};
inline constexpr AnimationSlot kBurstBullet = {"burst_bullet.plist", "burst_bullet_0", 0.2f};

inline constexpr AnimationSlot kBuffSpeedSlots[] = {{"add_speed.plist", "add_speed_0", 1.0f}};
inline constexpr AnimationSlot kHealerSlots[] = {{"add_blood.plist", "add_hp_0", 0.5f}};
inline constexpr AnimationSlot kSpiderSlots[] = {{"silk_burst.plist", "silk_burst_0", 0.5f}};
inline constexpr AnimationSlot kDraculaSlots[] = {{"dracula_fire_ball.plist", "dracula_fire_ball_0", 0.5f}};
inline constexpr AnimationSlot kBiohazardSlots[] = {kBurstRocket, kBurstBullet};
inline constexpr AnimationSlot kNinjaSlots[] = {kBurstRocket, {"boom_ninja.plist", "boom_ninja_0", 0.2f}};
inline constexpr AnimationSlot kTankSlots[] = {
    {"flame_tank.plist", "flame_tank_0", 0.2f},
    {"shield_tank_hit.plist", "shield_tank_hit_0", 0.2f},
    {"shield_boss_tank.plist", "shield_boss_tank_0", 0.2f},
    {"burst_rocket_tank.plist", "burst_rocket_tank_0", 0.1f},
    kBurstBullet,
};
inline constexpr AnimationSlot kPredatorSlots[] = {
    {"laser_start.plist", "laser_start_0", 0.15f},
    {"laser_body.plist", "laser_body_0", 0.15f},
    {"laser_end.plist", "laser_end_0", 0.15f},
    {"laser_effect.plist", "laser_effect_0", 0.2f},
    kBurstBullet,
};
inline constexpr AnimationSlot kQueenSlots[] = {
    {"poison_ball.plist", "poison_ball_0", 0.2f},
    {"laser_ultimate.plist", "laser_ultimate_0", 0.3f},
    {"bubble_poison.plist", "bubble_poison_0", 0.3f},
    {"shield_normal_ultimate.plist", "shield_normal_ultimate_0", 0.2f},
    {"shield_ultimate_crack.plist", "shield_ultimate_crack_0", 0.2f},
    {"shield_hit_ultimate.plist", "shield_hit_ultimate_0", 0.2f},
    {"bubble_poison_crack.plist", "bubble_poison_crack_0", 0.2f},
};

inline constexpr TypeOfMonster kOrcSummons[] = {ZOOMBIE_WORKER};
inline constexpr TypeOfMonster kBiohazardSummons[] = {ZOOMBIE_CUIRASS};
inline constexpr TypeOfMonster kNinjaSummons[] = {ZOOMBIE_POLICE};
inline constexpr TypeOfMonster kTankSummons[] = {ZOOMBIE_BOOMB};
inline constexpr TypeOfMonster kQueenSummons[] = {ZOOMBIE_LAVA_SWORM};

// A regular kind with nothing of its own beyond its armature.
constexpr MonsterKindInfo plain(TypeOfMonster kind, const char* collectionName, const char* armatureName,
                                std::span<const char* const> deathSounds = kZombieDeath,
                                std::span<const AnimationSlot> animations = {}) {
  return {kind, collectionName, armatureName, false, deathSounds, nullptr, {}, {}, animations, {}};
}

constexpr MonsterKindInfo boss(TypeOfMonster kind, const char* collectionName, const char* armatureName,
                               std::span<const char* const> deathSound, const char* deathMovement,
                               std::span<const char* const> sounds, std::span<const char* const> sheets,
                               std::span<const AnimationSlot> animations,
                               std::span<const TypeOfMonster> summons) {
  return {kind,          collectionName, armatureName, true,       deathSound,
          deathMovement, sounds,         sheets,       animations, summons};
}

}  // namespace monster_kinds

inline constexpr std::array<MonsterKindInfo, kMonsterCount> kMonsterKinds = [] {
  using namespace monster_kinds;
  return std::array<MonsterKindInfo, kMonsterCount>{{
      plain(ZOOMBIE_WORKER, "ZOOMBIE_WORKER", "Worker"),
      plain(ZOOMBIE_SKATEBOARD, "ZOOMBIE_SKATEBOARD", "Skating"),
      plain(ZOOMBIE_HARLEY, "ZOOMBIE_HARLEY", "Harley"),
      plain(GOBLIN, "GOBLIN", "gobin"),
      plain(ZOOMBIE_JAVELIN, "ZOOMBIE_JAVELIN", "phong lao"),
      plain(ZOOMBIE_CUIRASS, "ZOOMBIE_CUIRASS", "giap"),
      plain(ZOOMBIE_RAMBO_HAMMER, "ZOOMBIE_RAMBO_HAMMER", "rambo"),
      plain(ZOOMBIE_MARINE, "ZOOMBIE_MARINE", "marine"),
      plain(ZOOMBIE_BUFF, "ZOOMBIE_BUFF", "Buff Speeder", kZombieDeath, kBuffSpeedSlots),
      plain(ZOOMBIE_HEALER, "ZOOMBIE_HEALER", "Healer", kZombieDeath, kHealerSlots),
      plain(ZOOMBIE_BOOMB, "ZOOMBIE_BOOMB", "kamikaze"),
      plain(ZOOMBIE_ZERG, "ZOOMBIE_ZERG", "Bug", kBugDeath),
      plain(ZOOMBIE_SLING, "ZOOMBIE_SLING", "Spider ", kBugDeath, kSpiderSlots),  // the blank is the name's
      plain(ZOOMBIE_DRACULA, "ZOOMBIE_DRACULA", "dracula", kZombieDeath, kDraculaSlots),
      plain(ZOOMBIE_KITE, "ZOOMBIE_KITE", "tau luon"),
      plain(ZOOMBIE_POLICE, "ZOOMBIE_POLICE", "Police"),
      boss(BOSS_ORC_GAINT, "BOSS_ORC_GAINT", "Orc3", kOgreDeath, "Die_Copy1", kOgreDeath, kBloodBarOnly, {},
           kOrcSummons),
      boss(BOSS_BIOHAZZAS, "BOSS_BIOHAZZAS", "Biozara 2", kNemesysDeath, "Die_2", kNemesysDeath,
           kBloodBarOnly, kBiohazardSlots, kBiohazardSummons),
      boss(BOSS_NINJA, "BOSS_NINJA", "Ninja", kOgreDeath, "Die_2_Copy1", kOgreDeath, kBloodBarOnly,
           kNinjaSlots, kNinjaSummons),
      boss(BOSS_AMORED, "BOSS_AMORED", "boss tank", kOgreDeath, "die_Copy1", kOgreWithShield,
           kShieldAndBloodBars, kTankSlots, kTankSummons),
      boss(BOSS_PREDATOR, "BOSS_PREDATOR", "Predator", kPredatorDeath, "Die_2", kPredatorDeath, kBloodBarOnly,
           kPredatorSlots, {}),
      boss(BOSS_ULTIMATE, "BOSS_ULTIMATE", "Final boss", kQueenDeath, "Die until don't life_Copy1_Copy1",
           kQueenWithShield, kBloodAndShieldBars, kQueenSlots, kQueenSummons),
      // The mini-boss of the last world counts as a regular kind.
      plain(ZOOMBIE_LAVA_SWORM, "ZOOMBIE_LAVA_SWORM", "NewAnimation", kBugDeath),
  }};
}();

namespace monster_kinds {

constexpr bool inKindOrder() {
  for (std::size_t i = 0; i < kMonsterKinds.size(); ++i)
    if (static_cast<std::size_t>(kMonsterKinds[i].kind) != i) return false;
  return true;
}

constexpr bool complete() {
  for (const MonsterKindInfo& info : kMonsterKinds) {
    if (!info.collectionName || !info.armatureName || info.deathSounds.empty()) return false;
    if (info.boss != (info.deathMovement != nullptr)) return false;
  }
  return true;
}

}  // namespace monster_kinds

static_assert(kMonsterKinds.size() == kMonsterCount, "one record per monster kind");
static_assert(monster_kinds::inKindOrder(), "record i describes kind i");
static_assert(monster_kinds::complete(),
              "every kind has its names and a death sound, every boss its movement");

// The kind's record; a value outside TypeOfMonster logs once and gives the
// worker's record. Defined in the game library (the generator indexes
// kMonsterKinds directly).
const MonsterKindInfo& monsterKindInfo(TypeOfMonster kind);

// "Worker" -> "Worker.ExportJson".
inline std::string armatureFileOf(const MonsterKindInfo& info) {
  return std::string(info.armatureName) + kArmatureFileSuffix;
}
