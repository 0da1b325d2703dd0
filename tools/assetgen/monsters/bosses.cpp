// The six bosses, two to three times a zombie's size, each with its own
// skill movements and the frame events the fight reads (names and counts).
#include <cmath>

#include "data/MonsterKinds.h"
#include "monsters/builders.h"
#include "monsters/props.h"
#include "monsters/rig.h"

namespace assetgen::monsters {
namespace {

using draw::Paint;
using draw::Path;
using draw::Style;
namespace palette = draw::palette;

// Height in armature units that the bosses scale from: the ninja at 2.0 is 280 tall, the queen at
// 2.7 is 378.
constexpr double kZombie = 140;
// A heavy skill's wind-up lasts as long as the warning mark pulses over the
// boss (three pulses of a second), so a player who sees the mark has all of
// that time to land the hits that break it.
constexpr int kWindUpFrames = 180;
// The design width the game's fractions of W refer to.
constexpr double kDesignWidth = 1024;

// The name the game plays the boss's death by.
const char* deathMovementOf(TypeOfMonster boss) { return kMonsterKinds[boss].deathMovement; }

// Boss deaths keep the body on the field: no fade.
void bossDeath(Armature& a, const Humanoid& h, const std::string& name, bool forward = false) {
  death(a, h, name, forward, HitKind::Normal, false, 70);
}

// Plays a dazed sway: the body lurches twice while the head swings against it, and the arms and
// the sunken root hold from 15% to 85%. Key times are fractions of the 90 frames. Every channel
// starts and ends at 0, so the movement joins the rest pose at both ends.
Movement& stunned(Armature& a, const Humanoid& h, const std::string& name) {
  Movement& m = a.movement(name, 90, false);
  Motion mo(m);
  mo.add(Humanoid::body, Channel::Rotation, {{0, 0}, {0.15, 14}, {0.35, 6}, {0.55, 14}, {0.75, 6}, {1, 0}});
  mo.add(Humanoid::head, Channel::Rotation, {{0, 0}, {0.25, 20}, {0.5, -10}, {0.75, 20}, {1, 0}});
  mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.15, -60}, {0.85, -60}, {1, 0}});
  mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.15, -50}, {0.85, -50}, {1, 0}});
  mo.add(Humanoid::root, Channel::Y, {{0, 0}, {0.15, -h.height * 0.03}, {0.85, -h.height * 0.03}, {1, 0}});
  return m;
}

// A gun burst: the arm holds up at `aim` degrees from its rest and kicks up
// at each of `shots` events, the body jolting back; `gun`, when given, is a
// prop that recoils on each shot as well.
Movement& burst(Armature& a, const Humanoid& h, const std::string& name, int duration, int shots,
                const std::string& event, double aim = 8, const std::string& gun = "") {
  Movement& m = a.movement(name, duration, false);
  // Shots fill the span from 18% to 85% of the movement, which leaves time to raise the arm before
  // and lower it after. Eight shots in 80 frames run from frame 14 to frame 68.
  int first = int(duration * 0.18), last = int(duration * 0.85);
  {
    Motion mo(m);
    const double d = duration;
    // All three tracks open with keys at 0 and 0.15, so the first shot has to fall later than 15%.
    // With 18% rounded down it does for the durations used here: 14 / 80 is 0.175.
    std::vector<std::pair<double, double>> arm{{0, 0}, {0.15, aim}}, jolt{{0, 0}, {0.15, 0}},
        kick{{0, 0}, {0.15, 0}};
    for (int i = 0; i < shots; ++i) {
      // A single shot would divide by zero, so it goes straight to the first frame. Otherwise
      // integer division rounds down: in the 80-frame case the second shot is at 14 + 54 / 7,
      // which is frame 21.
      int frame = shots == 1 ? first : first + (last - first) * i / (shots - 1);
      // Each kick peaks on the shot's frame and is gone three frames later, so shots need more
      // than three frames between them to keep the keys in time order. The tightest use, 12 shots
      // in 90 frames, leaves five.
      arm.insert(arm.end(), {{frame / d, aim + 9}, {(frame + 3) / d, aim}});
      jolt.insert(jolt.end(), {{frame / d, h.height * 0.015}, {(frame + 3) / d, 0}});
      kick.insert(kick.end(), {{frame / d, h.height * 0.035}, {(frame + 3) / d, 0}});
    }
    // Only the arm needs closing keys, since the jolt and the kick already returned to 0 after the
    // last shot. That return must come before 0.9: with 80 frames it is at 71 / 80, but below 60
    // frames it could come too late.
    arm.insert(arm.end(), {{0.9, aim}, {1, 0}});
    mo.add(Humanoid::armFront, Channel::Rotation, arm);
    mo.add(Humanoid::body, Channel::X, jolt);
    mo.add(Humanoid::body, Channel::Rotation, {{0, 0}, {0.15, 4}, {0.9, 4}, {1, 0}});
    if (!gun.empty()) mo.add(gun, Channel::X, kick);
  }
  // Takes the same count, first and last frame as the loop above, so that events and recoil cover
  // the same span. Change them together.
  volley(m, event, shots, first, last);
  return m;
}

}  // namespace

// Builds the shared humanoid first, then hangs the axe on its hand, then adds the movements that
// pose those bones. The movement names are the strings the movements are found by, and bosses
// spell them differently, as with stuned here and Stun elsewhere, so they cannot be unified from
// this side alone.
void buildOrc(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Orc",
                    .height = kZombie * 2.4,
                    .bulk = 1.5,
                    .headScale = 0.9,
                    .skin = Color::hex(0x5e8c31),
                    .shirt = Color::hex(0x6d4c41),
                    .pants = Color::hex(0x3e2723),
                    .armRest = 35,
                    .hunch = true};
  // Decorations are drawn in fractions of the part's picture, so they follow any change of height
  // or headScale. They must be set before buildHumanoid receives the look.
  look.headDecor = [](Canvas& c, double w, double h) {
    c.polygon({{w * 0.28, h * 0.66}, {w * 0.32, h * 0.5}, {w * 0.37, h * 0.66}},
              {palette::white, palette::outline, 2.5, true});
    c.polygon({{w * 0.5, h * 0.66}, {w * 0.54, h * 0.52}, {w * 0.58, h * 0.66}},
              {palette::white, palette::outline, 2.5, true});
    c.polygon({{w * 0.75, h * 0.2}, {w * 0.95, 0}, {w * 0.85, h * 0.3}},
              {Color::hex(0xe0d5c0), palette::outline, 3, true});
  };
  look.torsoDecor = [](Canvas& c, double w, double h) {
    c.line(w * 0.15, h * 0.1, w * 0.85, h * 0.7, 10, Color::hex(0x3e2723));
    c.circle(w * 0.5, h * 0.4, w * 0.1, {Color::hex(0xbdbdbd), palette::outline, 3, true});
  };
  Humanoid h = buildHumanoid(f, a, look);
  // The numbers are the picture's size, the pivot inside it, the offset from the parent bone, the
  // rotation and the depth. The pivot (92, 200) sits low on the 150 by 220 picture, where the hand
  // grips, and the half turn points the axe head away from the arm.
  addProp(f, a, "axe", Humanoid::hand, "Orc_axe.png", 150, 220, 92, 200, 0, 0, 180, 5.5, props::axe);
  walkCycle(a, h, "walk", 64, 0.8);
  idleLoop(a, h, "idle", 80);
  cheer(a, h, "call zombie", 70);
  strike(a, h, "attack", 50, "axe");
  // The heavy skill is two movements: this wind-up and the super attack after it. Its length comes
  // from kWindUpFrames and should stay tied to it.
  windUp(a, h, "prepare", kWindUpFrames);
  strike(a, h, "super attack", 60, "super axe", 1.3);
  stunned(a, h, "stuned");
  bossDeath(a, h, deathMovementOf(BOSS_ORC_GAINT));
}

void buildBiohazard(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Bio",
                    .height = kZombie * 2.3,
                    .bulk = 1.6,
                    .headScale = 0.8,
                    .skin = Color::hex(0xb5c99a),
                    .shirt = Color::hex(0x1b1b1b),
                    .pants = Color::hex(0x2d2d2d),
                    .armRest = 80,
                    .hunch = true};
  look.headDecor = [](Canvas& c, double w, double h) {
    for (double x : {0.3, 0.5, 0.7})
      c.line(w * x, h * 0.15, w * (x + 0.05), h * 0.45, 3, Color::hex(0x6a040f));  // stitches
  };
  look.torsoDecor = [](Canvas& c, double w, double h) {
    c.circle(w * 0.5, h * 0.4, w * 0.18, {Color::hex(0xffd60a), palette::outline, 3, true});
    // Drawn as text, so it needs a font that has this character, and the source must stay in an
    // encoding that keeps it.
    c.text("☣", w * 0.5, h * 0.4, {.size = w * 0.3, .fill = palette::outline, .outlineWidth = 0});
  };
  Humanoid h = buildHumanoid(f, a, look);
  // The launcher's 280 degrees and the look's armRest of 80 add up to a full turn, so a change to
  // one calls for a change to the other.
  addProp(f, a, "launcher", Humanoid::hand, "Bio_launcher.png", 170, 70, 110, 35, 0, 0, 280, 5.5,
          props::rocketPod);
  walkCycle(a, h, "Walk", 64, 0.8);
  idleLoop(a, h, "Stand by me", 80);
  Movement& jump = a.movement("Jump", 70, false);
  {
    Motion mo(jump);
    // Crouch, stretch at take-off, then a second squash on landing. No key here moves the root, so
    // the movement shows the effort of a jump without any travel of its own.
    mo.add(Humanoid::body, Channel::ScaleY,
           {{0, 1}, {0.12, 0.85}, {0.2, 1.08}, {0.85, 1}, {0.92, 0.88}, {1, 1}});
    mo.add(Humanoid::legFront, Channel::Rotation, {{0, 0}, {0.12, 20}, {0.3, -30}, {0.85, 0}});
    mo.add(Humanoid::legBack, Channel::Rotation, {{0, 0}, {0.12, -20}, {0.3, 30}, {0.85, 0}});
    mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.3, 60}, {0.85, 0}});
  }
  // Frame 12 of 70 is about 0.17, between the deepest crouch at 0.12 and the full stretch at 0.2,
  // where the feet would leave the ground.
  jump.event(12, "jump", Humanoid::root);
  burst(a, h, "Attack", 80, 8, "shot", 8, "launcher");
  // Rockets go up and over: the launcher is raised and aimed high first.
  windUp(a, h, "Attack_Musle_Wait", kWindUpFrames, 140);
  // Aim is measured from the arm's rest, so armRest is taken off the 140 that the wind-up was
  // given; with a rest of 80 the arm turns by 60. Keep both at 140 or the arm jumps when the
  // wind-up hands over.
  burst(a, h, "Attack_Musle", 80, 6, "rocket", 140 - h.armRest, "launcher");
  cheer(a, h, "Call me baby", 70);
  stunned(a, h, "Stun");
  bossDeath(a, h, deathMovementOf(BOSS_BIOHAZZAS));
}

void buildNinja(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Ninja",
                    .height = kZombie * 2.0,
                    .bulk = 1.0,
                    .skin = Color::hex(0x9cbf82),
                    .shirt = Color::hex(0x161a1d),
                    .pants = Color::hex(0x0b090a),
                    .shoes = Color::hex(0x333333),
                    .armRest = 30};
  look.headDecor = [](Canvas& c, double w, double h) {
    // Hood with an eye slit and trailing headband.
    c.draw(Path()
               .moveTo(w * 0.06, h * 0.5)
               .quadTo(w * 0.1, 0, w * 0.5, 2)
               .quadTo(w * 0.95, 0, w * 0.94, h * 0.55)
               .quadTo(w * 0.9, h * 0.9, w * 0.5, h * 0.92)
               .quadTo(w * 0.1, h * 0.9, w * 0.06, h * 0.5)
               .close(),
           {Color::hex(0x161a1d), palette::outline, 3, true});
    // The eye slit is a patch in the same colour as look.skin, painted over the hood, so the two
    // must be changed together.
    c.roundRect(w * 0.12, h * 0.34, w * 0.5, h * 0.16, 5, Style::fillOnly(Color::hex(0x9cbf82)));
    c.circle(w * 0.25, h * 0.42, h * 0.05, Style::fillOnly(Color::hex(0xe5383b)));
    c.circle(w * 0.45, h * 0.42, h * 0.04, Style::fillOnly(Color::hex(0xe5383b)));
    c.rect(w * 0.06, h * 0.22, w * 0.9, h * 0.07, Style::fillOnly(Color::hex(0xc1121f)));
  };
  look.torsoDecor = [](Canvas& c, double w, double h) {
    c.rect(w * 0.05, h * 0.62, w * 0.9, h * 0.08, Style::fillOnly(Color::hex(0xc1121f)));
  };
  Humanoid h = buildHumanoid(f, a, look);
  addProp(f, a, "katana", Humanoid::hand, "Ninja_katana.png", 40, 170, 20, 150, 0, 0, 180, 5.5,
          props::katana);
  Movement& appear = a.movement("Appear", 40, false);
  {
    Motion mo(appear);
    // Fades in from nothing while unfolding from a fifth of the height, overshooting to 1.1 before
    // settling. Smoke bom is the counterpart that leaves the ninja invisible.
    mo.add(Humanoid::root, Channel::Opacity, {{0, 0}, {0.5, 255}});
    mo.add(Humanoid::root, Channel::ScaleY, {{0, 0.2}, {0.5, 1.1}, {0.7, 1}});
  }
  Movement& jump = a.movement("Jump", 60, false);
  {
    // Crouch, then a somersault about the middle of the body (not the feet), then land.
    Motion mo(jump);
    mo.add(Humanoid::body, Channel::ScaleY,
           {{0, 1}, {0.15, 0.85}, {0.25, 1.05}, {0.6, 1}, {0.68, 0.88}, {0.8, 1}});
    // Height of the turning centre above the root. The root rotates about the feet, so the loop
    // below has to shift it at each step to make the body turn about this point instead.
    double centre = h.hipY + h.height * 0.12, lift = h.height * 0.15;
    std::vector<std::pair<double, double>> rot{{0, 0}}, x{{0, 0}}, y{{0, 0}};
    for (int i = 0; i <= 8; ++i) {
      // Eight steps of 45 degrees between 25% and 60% of the movement. Fewer steps would let the
      // path between keys cut across the circle.
      double t = 0.25 + 0.35 * i / 8, r = -360.0 * i / 8, rad = r * M_PI / 180;
      rot.push_back({t, r});
      // Cancels the sideways swing of the centre, with positive angles turning clockwise. At i = 2
      // the angle is -90 degrees and the root moves by +centre.
      x.push_back({t, -centre * std::sin(rad)});
      // Cancels the drop of the centre and adds an arc of lift. At i = 4 the body is upside down,
      // so the feet are at 2 * centre + lift while the centre itself is just lift above its start.
      y.push_back({t, centre * (1 - std::cos(rad)) + lift * std::sin(M_PI * i / 8)});
    }
    // The last key stays at -360, which looks the same as 0. Adding a key back to 0 would spin the
    // body round again in reverse.
    mo.add(Humanoid::root, Channel::Rotation, rot);
    mo.add(Humanoid::root, Channel::X, x);
    mo.add(Humanoid::root, Channel::Y, y);
    mo.add(Humanoid::legFront, Channel::Rotation, {{0, 0}, {0.3, 60}, {0.55, 60}, {0.62, 0}});
    mo.add(Humanoid::legBack, Channel::Rotation, {{0, 0}, {0.3, 50}, {0.55, 50}, {0.62, 0}});
  }
  // Frame 15 of 60 is 0.25, the moment the somersault starts.
  jump.event(15, "jump", Humanoid::root);
  Movement& smoke = a.movement("Smoke bom", 50, false);
  {
    Motion mo(smoke);
    // Stays solid until 40% while the arm goes up, then vanishes while narrowing. The last keys
    // leave the figure at opacity 0, so another movement must bring it back.
    mo.add(Humanoid::root, Channel::Opacity, {{0, 255}, {0.4, 255}, {1, 0}});
    mo.add(Humanoid::root, Channel::ScaleX, {{0, 1}, {0.4, 1.1}, {1, 0.3}});
    mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.3, 80}, {1, 80}});
  }
  // Two cuts: a chop down from over the shoulder, then a rising backhand.
  Movement& slash = a.movement("Katana Slash", 56, false);
  {
    Motion mo(slash);
    // Target angles minus the arm's rest give the turn each key needs. With an armRest of 30, up
    // is 192, low is 10 and high is 130.
    double up = 222 - h.armRest, low = 40 - h.armRest, high = 160 - h.armRest;
    mo.add(Humanoid::armFront, Channel::Rotation,
           {{0, 0},
            {0.2, up * 0.45},
            {0.42, up},
            {0.5, low},
            {0.55, low - 10},
            {0.62, high},
            {0.75, high + 8},
            {1, 0}});
    mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.42, 60}, {0.5, -20}, {0.62, 30}, {1, 0}});
    // The body leans back as the arm is raised and snaps forward on the key where the chop lands,
    // so its times must move together with the arm's.
    mo.add(Humanoid::body, Channel::Rotation,
           {{0, 0}, {0.42, 10}, {0.5, -16}, {0.55, -12}, {0.62, 6}, {0.75, 4}, {1, 0}});
    mo.add(Humanoid::body, Channel::X,
           {{0, 0}, {0.42, h.height * 0.02}, {0.5, -h.height * 0.06}, {0.62, -h.height * 0.04}, {1, 0}});
    mo.add(Humanoid::legFront, Channel::Rotation, {{0, 0}, {0.5, 18}, {0.75, 12}, {1, 0}});
    mo.add(Humanoid::legBack, Channel::Rotation, {{0, 0}, {0.5, -12}, {0.75, -8}, {1, 0}});
  }
  // Events at frames 28 and 34 match the arm's keys at 0.5 and 0.62, where the chop and the
  // backhand land. The 56 repeats the movement's length and has to follow it.
  volley(slash, "cut", 2, int(0.5 * 56), int(0.62 * 56));
  // Passes an empty event name because this swing drops two bombs; the next line adds both events
  // itself, at frames 25 and 37.
  Movement& bomb = strike(a, h, "Burst Bom", 50, "", 0.9);
  volley(bomb, "bomb", 2, int(0.5 * 50), int(0.75 * 50));
  windUp(a, h, "Van cong", kWindUpFrames);
  Movement& kunai = a.movement("Throw Kunai", 100, false);
  {
    Motion mo(kunai);
    // Up by 15% of the movement, level until 85%, then down. That hover is when the arms throw.
    mo.add(Humanoid::root, Channel::Y, {{0, 0}, {0.15, h.height * 0.3}, {0.85, h.height * 0.3}, {1, 0}});
    // It drifts back while it throws and lands this far from where it took
    // off; the game then moves the ninja itself there, so nothing jumps.
    const double back = kNinjaKunaiRecoil * kDesignWidth;
    // A fifth of the drift happens on the way up, a fifth on the way down and the rest in the air.
    // Unlike the other tracks it ends at back and not at 0.
    mo.add(Humanoid::root, Channel::X, {{0, 0}, {0.15, back * 0.2}, {0.85, back * 0.8}, {1, back}});
    mo.add(Humanoid::armFront, Channel::Rotation,
           {{0, 0},
            {0.2, -60},
            {0.3, 40},
            {0.4, -60},
            {0.5, 40},
            {0.6, -60},
            {0.7, 40},
            {0.8, -60},
            {0.9, 40},
            {1, 0}});
    // The back arm runs 5% behind the front arm, so the two throw in turn: the front arm comes
    // down at 0.3, the back arm at 0.35, and so on.
    mo.add(Humanoid::armBack, Channel::Rotation,
           {{0, 0}, {0.25, -60}, {0.35, 40}, {0.45, -60}, {0.55, 40}, {0.65, -60}, {0.75, 40}, {1, 0}});
  }
  // The first kunai leaves at frame 18, just after the hover begins at frame 15.
  volley(kunai, "kunai", 10, 18, 88);
  walkCycle(a, h, "walk", 40);
  idleLoop(a, h, "idle", 60);
  bossDeath(a, h, deathMovementOf(BOSS_NINJA));
}

void buildPredator(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Predator",
                    .height = kZombie * 2.3,
                    .bulk = 1.3,
                    .headScale = 0.9,
                    .skin = Color::hex(0xa68a64),
                    .shirt = Color::hex(0x3a5a40),
                    .pants = Color::hex(0x344e41),
                    .shoes = Color::hex(0x6c584c),
                    .armRest = 40};
  look.headDecor = [](Canvas& c, double w, double h) {
    // Metal mask and dreadlocks.
    for (int i = 0; i < 5; ++i)
      c.line(w * (0.55 + 0.08 * i), h * 0.2, w * (0.6 + 0.09 * i), h * 0.85, 5, Color::hex(0x1b1b1b));
    c.draw(Path()
               .moveTo(w * 0.08, h * 0.3)
               .lineTo(w * 0.6, h * 0.18)
               .lineTo(w * 0.62, h * 0.7)
               .lineTo(w * 0.2, h * 0.8)
               .close(),
           {Paint::linear({0, 0}, {w, 0}, {{0, Color::hex(0xd9d9d9)}, {1, Color::hex(0x7a7a7a)}}),
            palette::outline, 3, true});
    c.polygon({{w * 0.15, h * 0.42}, {w * 0.3, h * 0.38}, {w * 0.28, h * 0.46}},
              Style::fillOnly(Color::hex(0xff1744)));
    c.polygon({{w * 0.38, h * 0.36}, {w * 0.52, h * 0.33}, {w * 0.5, h * 0.42}},
              Style::fillOnly(Color::hex(0xff1744)));
  };
  look.torsoDecor = [](Canvas& c, double w, double h) {
    for (double y : {0.2, 0.35, 0.5}) c.line(w * 0.2, h * y, w * 0.8, h * y, 3, Color::hex(0x9c6644));
  };
  Humanoid h = buildHumanoid(f, a, look);
  // The game unloads this boss's pictures as two textures, so its props get a page of their own.
  f.atlas().newPage();
  // Hangs on the body and not on the hand, with a depth of 7 that puts it in front of the hand's
  // blades at 5.5. Arm swings therefore leave it alone, and Machine gun has to name it to make it
  // recoil.
  addProp(f, a, "cannon", Humanoid::body, "Predator_cannon.png", 110, 50, 90, 30, h.height * 0.02,
          h.height * 0.3, 0, 7, props::cannon);
  // These blades are drawn pointing down with the pivot near their base at the top, so they need
  // no half turn, unlike the axe and the katana.
  addProp(f, a, "blades", Humanoid::hand, "Predator_blades.png", 40, 90, 20, 10, 0, 0, 0, 5.5,
          [](Canvas& c, double w, double hh) {
            for (double x : {0.3, 0.5, 0.7})
              c.polygon({{w * x - 3, 6}, {w * x + 3, 6}, {w * x, hh - 4}},
                        {Color::hex(0xe0e0e0), palette::outline, 2, true});
          });
  walkCycle(a, h, "Walk", 60, 0.9);
  idleLoop(a, h, "Stand", 70);
  Movement& tele = a.movement("Teleport", 50, false);
  {
    Motion mo(tele);
    // The opacity flickers on its way down instead of fading evenly. This ends at opacity 0 and
    // width 0.1, exactly where Appear begins, so the two join without a jump.
    mo.add(Humanoid::root, Channel::Opacity,
           {{0, 255}, {0.2, 120}, {0.3, 255}, {0.45, 80}, {0.55, 220}, {1, 0}});
    mo.add(Humanoid::root, Channel::ScaleX, {{0, 1}, {1, 0.1}});
  }
  Movement& appear = a.movement("Appear", 50, false);
  {
    Motion mo(appear);
    mo.add(Humanoid::root, Channel::Opacity, {{0, 0}, {0.4, 200}, {0.5, 90}, {0.7, 255}});
    mo.add(Humanoid::root, Channel::ScaleX, {{0, 0.1}, {0.6, 1}});
  }
  Movement& saw = a.movement("Melee Attack", 80, false);
  {
    Motion mo(saw);
    // Three swings come down at 0.3, 0.6 and 0.9, and the body below leans into each of them at
    // the same times.
    mo.add(Humanoid::armFront, Channel::Rotation,
           {{0, 0}, {0.15, -100}, {0.3, 40}, {0.45, -90}, {0.6, 40}, {0.75, -90}, {0.9, 40}, {1, 0}});
    mo.add(Humanoid::body, Channel::Rotation,
           {{0, 0}, {0.15, 8}, {0.3, -12}, {0.45, 8}, {0.6, -12}, {0.75, 8}, {0.9, -12}, {1, 0}});
  }
  // The first swing lands at frame 24 and has its own event name. The three saw events after it
  // cover frames 36 to 72, ending on the last swing.
  saw.event(int(0.3 * 80), "saw1", Humanoid::root);
  volley(saw, "saw", 3, int(0.45 * 80), int(0.9 * 80));
  burst(a, h, "Machine gun", 90, 12, "shot", 8, "cannon");
  Movement& prepare = windUp(a, h, "Prepare", kWindUpFrames);
  // Adds the cannon to the movement windUp returned. It is tilted by frame 120 and holds the same
  // pose until frame 180, so the tilt has settled well before the wind-up ends.
  prepare.key("cannon", {.frame = 0})
      .key("cannon", {.frame = kWindUpFrames * 2 / 3, .rotation = -8, .scaleX = 1.1})
      .key("cannon", {.frame = kWindUpFrames, .rotation = -8, .scaleX = 1.1});
  Movement& laser = a.movement("Laser Skill", 120, false);
  {
    Motion mo(laser);
    // Starts from the -8 degrees that Prepare ends on and is level by 0.2, which is frame 24, the
    // frame of the first laser event.
    mo.add("cannon", Channel::Rotation, {{0, -8}, {0.2, 0}, {1, 0}});
    mo.add(Humanoid::body, Channel::X, {{0, 0}, {0.2, h.height * 0.02}, {0.9, h.height * 0.02}, {1, 0}});
  }
  // The beam's events nest: addlaser at 10, laser from 24 to 96, endLaser at 110. Keep that order
  // if the timing changes, so that every laser event falls between the start and the end.
  laser.event(10, "addlaser", Humanoid::root);
  volley(laser, "laser", 4, 24, 96);
  laser.event(110, "endLaser", Humanoid::root);
  stunned(a, h, "Stun");
  bossDeath(a, h, deathMovementOf(BOSS_PREDATOR));
}

void buildQueen(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Queen",
                    .height = kZombie * 2.7,
                    .bulk = 1.4,
                    .headScale = 1.1,
                    .skin = Color::hex(0x2a9d8f),
                    .shirt = Color::hex(0x264653),
                    .pants = Color::hex(0x1d3557),
                    .shoes = Color::hex(0x14213d),
                    .armRest = 60};
  look.headDecor = [](Canvas& c, double w, double h) {
    // Crown of spikes on an elongated alien skull.
    for (int i = 0; i < 5; ++i)
      c.polygon(
          {{w * (0.15 + 0.15 * i), h * 0.25}, {w * (0.22 + 0.15 * i), 2}, {w * (0.29 + 0.15 * i), h * 0.25}},
          {Color::hex(0xe9c46a), palette::outline, 3, true});
    c.ellipse(w * 0.28, h * 0.45, w * 0.1, h * 0.06, Style::fillOnly(Color::hex(0xf4a261)));
  };
  look.torsoDecor = [](Canvas& c, double w, double h) {
    for (double y : {0.25, 0.45, 0.65})
      c.ellipse(w * 0.5, h * y, w * 0.3, h * 0.06, Style::fillOnly(Color::hex(0x2a9d8f)));
  };
  Humanoid h = buildHumanoid(f, a, look);
  // A glowing egg sac behind her makes the silhouette unmistakable.
  addProp(f, a, "abdomen", Humanoid::body, "Queen_abdomen.png", 260, 200, 40, 110, h.height * 0.08,
          h.height * 0.02, 0, -1, [](Canvas& c, double w, double hh) {
            c.ellipse(
                w * 0.55, hh * 0.5, w * 0.42, hh * 0.4,
                {Paint::radial(
                     {w * 0.5, hh * 0.45}, 0, w * 0.5,
                     {{0, Color::hex(0xb7e4c7)}, {0.6, Color::hex(0x40916c)}, {1, Color::hex(0x1b4332)}}),
                 palette::outline, 4, true});
            for (double x : {0.35, 0.55, 0.75})
              c.line(w * x, hh * 0.15, w * x, hh * 0.85, 3, Color::hex(0x1b4332));
          });
  // Both wings share one drawing and differ in rotation and depth. The sixth letter of the bone
  // name picks the depth: b gives -2, anything else -1.5, so both lie behind the egg sac at -1. A
  // renamed wing needs that letter in the same place.
  for (auto [bone, rot] : {std::pair{"wing_back", -30.0}, {"wing_front", -10.0}})
    addProp(f, a, bone, Humanoid::body, std::string("Queen_") + bone + ".png", 200, 160, 190, 100,
            h.height * 0.05, h.height * 0.22, rot, bone[5] == 'b' ? -2 : -1.5,
            [](Canvas& c, double w, double hh) { props::batWing(c, w, hh, Color::hex(0x6a4c93)); });
  idleLoop(a, h, "Stand Special", 90);
  cheer(a, h, "The call", 80);
  burst(a, h, "Poison", 90, 10, "poison");
  Movement& bubbles = cheer(a, h, "Bubble Poison", 96);
  // Here each event has its own name: bubble1 at frame 22, then every 12 frames up to bubble6 at
  // 82. The 96 frames above must stay longer than that.
  for (int i = 1; i <= 6; ++i) bubbles.event(10 + i * 12, "bubble" + std::to_string(i), Humanoid::root);
  windUp(a, h, "Make Ready", kWindUpFrames);
  Movement& lasers = burst(a, h, "Final skill", 120, 7, "laser");
  // Comes well before the first laser, which burst places at frame 21 of 120.
  lasers.event(4, "startFinal", Humanoid::root);
  Movement& shield = cheer(a, h, "Shield", 60);
  // The egg sac swells by 8% and returns, on top of the cheer that moves the body.
  shield.key("abdomen", {.frame = 0})
      .key("abdomen", {.frame = 30, .scaleX = 1.08, .scaleY = 1.08})
      .key("abdomen", {.frame = 60});
  stunned(a, h, "Stun");
  // She collapses forward, so the egg sac behind her stays above the ground.
  bossDeath(a, h, deathMovementOf(BOSS_ULTIMATE), true);
  walkCycle(a, h, "walk", 60);
}

// There is no buildHumanoid here: the bones are made one by one under the humanoid names, with
// tracks as legs, the turret as head, the gun as front arm and the rocket pod as back arm. Helpers
// that take a Humanoid, such as burst and stunned, therefore cannot be used, and each movement is
// keyed by hand. A parent is added before its children.
void buildTank(ArmatureFile& f, Armature& a) {
  const double H = kZombie * 2.2;
  const Color armour = Color::hex(0x556b2f);
  a.bone({.name = Humanoid::root});
  auto track = [&](Canvas& c, double w, double hh) {
    c.roundRect(4, 4, w - 8, hh - 8, (hh - 8) / 2, {Color::hex(0x2b2b2b), palette::outline, 4, true});
    for (int i = 0; i < 6; ++i) {
      // Spreads six wheels evenly between the centres of the two rounded ends. For a 320 by 80
      // picture they are at x = 40, 88 and so on up to 280, which is 40 from the right edge.
      double x = 4 + (hh - 8) / 2 + i * (w - 8 - (hh - 8)) / 5;
      c.circle(x, hh / 2, (hh - 8) * 0.32, {Color::hex(0x6c757d), palette::outline, 3, true});
    }
  };
  // The pivot is 0.02 H below the picture's top and sits 0.22 H above the root, so the track's
  // lower edge meets the ground. The front track is larger and set lower, which makes it look
  // nearer.
  addProp(f, a, Humanoid::legBack, Humanoid::root, "Tank_track_back.png", int(H * 1.05), int(H * 0.24),
          H * 0.5, H * 0.02, H * 0.04, H * 0.22, 0, 1, track);
  addProp(f, a, Humanoid::body, Humanoid::root, "Tank_hull.png", int(H * 1.1), int(H * 0.36), H * 0.55,
          H * 0.34, 0, H * 0.14, 0, 3, [&](Canvas& c, double w, double hh) {
            c.polygon({{4, hh * 0.35}, {w * 0.12, 4}, {w - 4, 4}, {w - 4, hh - 4}, {w * 0.08, hh - 4}},
                      {Paint::vertical(4, hh, armour), palette::outline, 4, true});
            for (double x : {0.3, 0.5, 0.7, 0.9})
              c.circle(w * x, hh * 0.2, 4, Style::fillOnly(armour.darker(0.4)));
            c.label("BOSS", w * 0.55, hh * 0.6, w * 0.3,
                    {.size = hh * 0.3, .fill = Color::hex(0xffd60a), .outlineWidth = 3});
          });
  // Depth 2 puts the pod behind the hull at 3, so that it can rise out of the hull in prepare
  // rocket.
  addProp(f, a, Humanoid::armBack, Humanoid::body, "Tank_pod.png", int(H * 0.36), int(H * 0.2), H * 0.3,
          H * 0.18, H * 0.32, H * 0.2, 0, 2, props::rocketPod);
  addProp(f, a, Humanoid::legFront, Humanoid::root, "Tank_track_front.png", int(H * 1.1), int(H * 0.26),
          H * 0.55, H * 0.02, -H * 0.02, H * 0.18, 0, 4, track);
  addProp(
      f, a, Humanoid::head, Humanoid::body, "Tank_turret.png", int(H * 0.55), int(H * 0.3), H * 0.27,
      H * 0.28, H * 0.05, H * 0.02, 0, 5, [&](Canvas& c, double w, double hh) {
        c.draw(
            Path().moveTo(4, hh - 4).quadTo(w * 0.1, 4, w * 0.5, 6).quadTo(w - 4, 4, w - 4, hh - 4).close(),
            {Paint::vertical(4, hh, armour.lighter(0.1)), palette::outline, 4, true});
        c.circle(w * 0.35, hh * 0.5, hh * 0.14,
                 {Color::hex(0xff1744), palette::outline, 3, true});  // the zombie crew's eye
      });
  // The pivot is near the picture's right end, so the barrel reaches to the left. As a child of
  // the turret it follows every turn, and its depth of 4.5 tucks the inner end under the turret at
  // 5.
  addProp(f, a, Humanoid::armFront, Humanoid::head, "Tank_gun.png", int(H * 0.6), int(H * 0.12), H * 0.58,
          H * 0.06, -H * 0.12, H * 0.14, 0, 4.5, props::cannon);
  // An empty bone close to the muzzle, 0.55 H along a barrel that reaches 0.58 H from its pivot.
  a.bone({.name = Humanoid::hand, .parent = Humanoid::armFront, .x = -H * 0.55, .z = 4.5});

  // Two small bumps of the hull and a one-degree nod of the turret, beginning and ending on the
  // same values so that the loop has no seam. The tracks hang on the root and stay still, while
  // the turret, gun and pod ride along with the hull.
  auto rumble = [&](Movement& m) {
    Motion mo(m);
    mo.add(Humanoid::body, Channel::Y, {{0, 0}, {0.25, 2}, {0.5, 0}, {0.75, 2}, {1, 0}});
    mo.add(Humanoid::head, Channel::Rotation, {{0, 0}, {0.5, 1}, {1, 0}});
  };
  rumble(a.movement("run", 20, true));
  rumble(a.movement("idle", 40, true));
  Movement& call = a.movement("call zombie", 60, false);
  {
    Motion mo(call);
    mo.add(Humanoid::head, Channel::Rotation, {{0, 0}, {0.25, -12}, {0.5, 12}, {0.75, -12}, {1, 0}});
    mo.add(Humanoid::armBack, Channel::Y, {{0, 0}, {0.3, H * 0.06}, {0.7, H * 0.06}, {1, 0}});
  }
  Movement& ak = a.movement("attack AK", 90, false);
  // Nine shots from 10 to 82 are nine frames apart, and the loop below keys the gun's recoil on
  // that same spacing, back in place four frames later. Change the count or the span in both
  // places.
  volley(ak, "shot", 9, 10, 82);
  for (int i = 0; i < 9; ++i)
    ak.key(Humanoid::armFront, {.frame = 10 + i * 9, .x = H * 0.06})
        .key(Humanoid::armFront, {.frame = 14 + i * 9});
  Movement& prep = a.movement("prepare rocket", kWindUpFrames, false);
  {
    Motion mo(prep);
    // The pod rises out of the hull and tilts up to aim over the gate.
    mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.6, -25}, {1, -25}});
    // Pod and hull both settle at 0.6, frame 108, and the pod then holds its raised pose to the
    // end. The rocket movement starts from these same values.
    mo.add(Humanoid::armBack, Channel::Y, {{0, 0}, {0.6, H * 0.12}, {1, H * 0.12}});
    mo.add(Humanoid::body, Channel::Y,
           {{0, 0}, {0.1, -3}, {0.2, 0}, {0.3, -3}, {0.4, 0}, {0.5, -3}, {0.6, 0}});
  }
  Movement& rockets = a.movement("rocket", 80, false);
  {
    Motion mo(rockets);
    // The opening keys repeat the pose prepare rocket ends in, -25 degrees and 0.12 H, so the pod
    // does not jump between the two movements.
    std::vector<std::pair<double, double>> tilt{{0, -25}}, rise{{0, H * 0.12}};
    for (int frame : {12, 28, 44, 60}) {  // the four launches below
      // Each launch knocks the pod further round and slightly down for five frames, then returns
      // it to the raised pose.
      tilt.insert(tilt.end(), {{frame / 80.0, -32}, {(frame + 5) / 80.0, -25}});
      rise.insert(rise.end(), {{frame / 80.0, H * 0.1}, {(frame + 5) / 80.0, H * 0.12}});
    }
    // The last recoil is over at frame 65, before this hold at 0.9, frame 72; the pod then folds
    // back to its rest pose.
    tilt.insert(tilt.end(), {{0.9, -25}, {1, 0}});
    rise.insert(rise.end(), {{0.9, H * 0.12}, {1, 0}});
    mo.add(Humanoid::armBack, Channel::Rotation, tilt);
    mo.add(Humanoid::armBack, Channel::Y, rise);
  }
  // Four events from 12 to 60 are 16 frames apart, the same frames as the list in the loop above.
  // Edit both together.
  volley(rockets, "rocket", 4, 12, 60);
  Movement& fire = a.movement("fire", 110, false);
  {
    Motion mo(fire);
    mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.1, 6}, {0.9, 6}, {1, 0}});
  }
  // Start, twelve fire events from 12 to 96, and end are kept in this order. The gun holds its
  // angle from frame 11 to 99, which covers all twelve.
  fire.event(6, "startFire", Humanoid::root);
  volley(fire, "fire", 12, 12, 96);
  fire.event(104, "endFire", Humanoid::root);
  Movement& shield = a.movement("shield", 50, false);
  {
    Motion mo(shield);
    mo.add(Humanoid::head, Channel::ScaleX, {{0, 1}, {0.5, 1.08}, {1, 1}});
    mo.add(Humanoid::head, Channel::ScaleY, {{0, 1}, {0.5, 1.08}, {1, 1}});
  }
  Movement& stun = a.movement("stuned", 80, false);
  {
    Motion mo(stun);
    mo.add(Humanoid::head, Channel::Rotation, {{0, 0}, {0.2, 15}, {0.4, -10}, {0.6, 15}, {0.8, -10}, {1, 0}});
    mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.2, 25}, {0.8, 25}, {1, 0}});
  }
  // The death name comes from the monster table, as for the other bosses, but the movement is made
  // here for want of a humanoid rig.
  Movement& die = a.movement(deathMovementOf(BOSS_AMORED), 70, false);
  {
    Motion mo(die);
    // The turret is thrown up to 0.25 H and drops back tilted by 70 degrees, taking the gun with
    // it. No track here returns to 0, so the tank ends as a wreck and not in its rest pose.
    mo.add(Humanoid::head, Channel::Y, {{0, 0}, {0.3, H * 0.25}, {0.6, H * 0.05}});
    mo.add(Humanoid::head, Channel::Rotation, {{0, 0}, {0.3, 40}, {0.6, 70}});
    mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.4, 30}});
    mo.add(Humanoid::body, Channel::Rotation, {{0, 0}, {0.5, 6}, {1, 8}});
    mo.add(Humanoid::body, Channel::Y, {{0, 0}, {0.5, -H * 0.04}});
  }
}

}  // namespace assetgen::monsters
