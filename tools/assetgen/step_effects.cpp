// Frame-animation sheets of the battle: weapon effects, monster and boss
// effects, the level-up and unlock glories. Each sheet holds exactly the
// numbered frames of its animation, since the game counts them.
#include <string>

#include "draw/atlas.h"
#include "effects/frames.h"
#include "step.h"
#include "ui/kit.h"
#include "weapons/art.h"

namespace assetgen {
namespace {

using draw::Canvas;
using draw::Color;
using effects::Look;

// One row of the table that drives runEffects. The sheet string names the atlas, the prefix names
// its frames, and the folder is the subfolder handed to Context::tiny.
struct Sheet {
  const char* sheet;
  // The frame index is appended directly, with no padding, so any leading zero has to be part of
  // the prefix: "blood_red_0" and frame 3 give "blood_red_03.png". With such a prefix an eleventh
  // frame would get three digits, "_010". The two Effect_UI rows carry no zero and number their
  // frames with a single digit, as in "Effect_Level_Up9.png".
  const char* prefix;
  const char* folder;
  // Frame size is in pixels. The count does double duty: it ends the loop and is passed to
  // drawFrame with the index, so changing it also changes what the drawing code is told about the
  // animation's length.
  int frames, w, h;
  effects::EffectLook look;
};

// The strings go into the output exactly as spelled here, and sheet and frame names need not
// match: the sheet "add_blood" holds "add_hp_00.png" to "add_hp_07.png". Rows that need no caption
// leave out the last member of the look.
const Sheet kSheets[] = {
    {"blood_spray", "blood_red_0", "Effect_Monster", 6, 90, 90, {Look::Splash, Color::hex(0xc0161e)}},
    {"wound_effect", "wound_effect_0", "Effect_Monster", 6, 90, 60, {Look::Slash, Color::hex(0xe8303a)}},
    {"case_machine", "case_machine_0", "Effect_Weapon", 6, 30, 30, {Look::Casing, Color::hex(0xe0b040)}},
    {"cartouche_shortgun",
     "cartouche_shortgun_0",
     "Effect_Weapon",
     6,
     30,
     30,
     {Look::Casing, Color::hex(0xd23a2a)}},
    {"shotgun_effect", "shotgun_effect_0", "Effect_Weapon", 5, 50, 50, {Look::Spark, Color::hex(0xffc23a)}},
    {"fire", "fire_0", "Effect_Weapon", 8, 70, 110, {Look::Flame, Color::hex(0xe8401c)}},
    {"shock_gun", "shock_0", "Effect_Weapon", 6, 60, 150, {Look::Bolt, Color::hex(0x48c8ff)}},
    {"explosion", "explosion_0", "Effect_Weapon", 8, 200, 200, {Look::Burst, Color::hex(0xff8a1c)}},
    {"drone_lane_effect",
     "drone_lane_effect_0",
     "Effect_Weapon",
     6,
     160,
     30,
     {Look::Beam, Color::hex(0xff3030)}},
    {"drone_effect_light",
     "drone_effect_light_0",
     "Effect_Weapon",
     6,
     70,
     70,
     {Look::Spark, Color::hex(0xff5050)}},
    {"add_speed", "add_speed_0", "Effect_Monster", 8, 80, 90, {Look::Rise, Color::hex(0x3ad0ff), "^"}},
    {"add_blood", "add_hp_0", "Effect_Monster", 8, 80, 90, {Look::Rise, Color::hex(0x3ee05a), "+"}},
    {"dracula_fire_ball",
     "dracula_fire_ball_0",
     "Effect_Monster",
     6,
     60,
     60,
     {Look::Ball, Color::hex(0xa03cf0)}},
    {"silk_burst", "silk_burst_0", "Effect_Monster", 6, 90, 90, {Look::Burst, Color::hex(0xf4f4f4)}},
    {"burst_rocket", "burst_rocket_0", "Effect_Monster", 6, 120, 120, {Look::Burst, Color::hex(0xff7a1a)}},
    {"boom_ninja", "boom_ninja_0", "Effect_Monster", 6, 60, 60, {Look::Bomb, Color::hex(0xffc23a)}},
    {"burst_bullet", "burst_bullet_0", "Effect_Monster", 6, 50, 50, {Look::Spark, Color::hex(0xffd84a)}},
    {"flame_tank", "flame_tank_0", "Effect_Monster", 6, 90, 140, {Look::Flame, Color::hex(0xf05a10)}},
    {"shield_tank_hit",
     "shield_tank_hit_0",
     "Effect_Monster",
     6,
     120,
     120,
     {Look::Spark, Color::hex(0x6ad8ff)}},
    {"shield_boss_tank",
     "shield_boss_tank_0",
     "Effect_Monster",
     6,
     260,
     260,
     {Look::Shield, Color::hex(0x3aa8ff)}},
    {"burst_rocket_tank",
     "burst_rocket_tank_0",
     "Effect_Monster",
     6,
     130,
     130,
     {Look::Burst, Color::hex(0xff6a10)}},
    {"laser_start", "laser_start_0", "Effect_Monster", 4, 60, 60, {Look::Ball, Color::hex(0xff2a6a)}},
    {"laser_body", "laser_body_0", "Effect_Monster", 4, 128, 40, {Look::Beam, Color::hex(0xff2a6a)}},
    {"laser_end", "laser_end_0", "Effect_Monster", 4, 60, 60, {Look::Spark, Color::hex(0xff2a6a)}},
    {"laser_effect", "laser_effect_0", "Effect_Monster", 4, 100, 100, {Look::Burst, Color::hex(0xff4a8a)}},
    {"poison_ball", "poison_ball_0", "Effect_Monster", 6, 60, 60, {Look::Ball, Color::hex(0x62d82a)}},
    {"laser_ultimate", "laser_ultimate_0", "Effect_Monster", 6, 128, 48, {Look::Beam, Color::hex(0x9a4aff)}},
    {"bubble_poison", "bubble_poison_0", "Effect_Monster", 6, 80, 80, {Look::Bubble, Color::hex(0x7ae03a)}},
    {"shield_normal_ultimate",
     "shield_normal_ultimate_0",
     "Effect_Monster",
     6,
     300,
     300,
     {Look::Shield, Color::hex(0xb05aff)}},
    {"shield_ultimate_crack",
     "shield_ultimate_crack_0",
     "Effect_Monster",
     6,
     300,
     300,
     {Look::Burst, Color::hex(0xc07aff)}},
    {"shield_hit_ultimate",
     "shield_hit_ultimate_0",
     "Effect_Monster",
     6,
     140,
     140,
     {Look::Spark, Color::hex(0xd09aff)}},
    {"bubble_poison_crack",
     "bubble_poison_crack_0",
     "Effect_Monster",
     6,
     100,
     100,
     {Look::Splash, Color::hex(0x7ae03a)}},
    {"effect unlock weapon_default",
     "effecf unlock weapon",
     "Effect_UI",
     10,
     200,
     200,
     {Look::Glory, Color::hex(0xffe36a), "NEW!"}},
    {"Effect_Level_Up_default",
     "Effect_Level_Up",
     "Effect_UI",
     10,
     // Played centred on the battle's level label, it shows beside it.
     640,
     220,
     {Look::Glory, Color::hex(0x7ae8ff), "LEVEL UP"}},
};

// Call this after the last frame has been added, because it checks the finished packing. The
// animation must land on a single page; otherwise the whole generator stops with exit code 1. The
// check comes before the write, so a sheet that fails leaves no files of its own, though sheets
// written earlier stay.
void writeSheet(const Context& ctx, draw::Atlas& atlas, const char* folder) {
  if (atlas.plistNames().size() != 1) {
    std::fprintf(stderr, "assetgen: animation sheet does not fit one page\n");
    std::exit(1);
  }
  atlas.write(ctx.tiny(folder));
}

// The chainsaw at work: the chain shifts and sparks fly off the blade.
void chainsawSheet(const Context& ctx, int level) {
  // Levels count from 0 in the code and from 1 in the file names, so level 0 becomes
  // "chainsaw_lv1".
  std::string n = std::to_string(level + 1);
  draw::Atlas atlas("chainsaw_lv" + n);
  for (int i = 0; i < 4; ++i) {
    Canvas& c = atlas.add("chainsaw_lv" + n + "_0" + std::to_string(i) + ".png", 180, 100);
    // The saw shakes between two positions: even frames centre it at (88, 49), odd frames at (92,
    // 51). Frames 0 and 2 therefore show the saw in the same place and differ just in their
    // sparks.
    weapons::weapon(c, 1, level, 90 + (i % 2 ? 2 : -2), 50 + (i % 2 ? 1 : -1), 170);
    // Spark ends come from index arithmetic instead of random numbers, so a rerun draws the same
    // picture. For frame 1 and spark 2 the line starts at (166, 49), since (7 + 22) % 20 is 9, and
    // ends at (176, 29), since (5 + 26) % 30 is 1.
    for (int k = 0; k < 4; ++k)
      c.line(160 + k * 3, 40 + (i * 7 + k * 11) % 20, 172 + k * 2, 28 + (i * 5 + k * 13) % 30, 2,
             ui::colors::yellow);
  }
  writeSheet(ctx, atlas, "Effect_Weapon");
}

// The thrown grenade tumbling through the air.
void grenadeSheet(const Context& ctx, int level) {
  std::string n = std::to_string(level + 1);
  // Sheet and frames use two spellings, "granade_lv1" against "grenade_lv1_00.png". Both end up in
  // the output, so they are separate names to anything that looks them up.
  draw::Atlas atlas("granade_lv" + n);
  for (int i = 0; i < 8; ++i) {
    Canvas& c = atlas.add("grenade_lv" + n + "_0" + std::to_string(i) + ".png", 60, 60);
    c.save();
    // Moving the origin to the middle of the 60 by 60 frame lets the weapon be drawn at (0, 0) and
    // turn about its own centre. Eight steps of 45 degrees end at 315, so the loop runs back into
    // frame 0 without showing a pose twice.
    c.translate(30, 30);
    c.rotate(i * 45);
    weapons::weapon(c, 7, level, 0, 0, 44);
    c.restore();
  }
  writeSheet(ctx, atlas, "Effect_Weapon");
}

void runEffects(const Context& ctx) {
  for (const Sheet& s : kSheets) {
    draw::Atlas atlas(s.sheet);
    for (int i = 0; i < s.frames; ++i)
      effects::drawFrame(atlas.add(s.prefix + std::to_string(i) + ".png", s.w, s.h), s.look, i, s.frames);
    writeSheet(ctx, atlas, s.folder);
  }
  // Four levels make names lv1 to lv4, with a separate atlas per weapon and level.
  for (int level = 0; level < 4; ++level) {
    chainsawSheet(ctx, level);
    grenadeSheet(ctx, level);
  }
}

}  // namespace
// The registrar is a static object, so the step enters the list during static initialisation,
// before the driver can read it. Order 20 is shared with the fonts, items and sound steps, which
// may run at the same time; this step must not depend on their output.
ASSETGEN_STEP(effects, "effects", 20, runEffects);
}  // namespace assetgen
