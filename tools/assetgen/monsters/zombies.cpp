// The regular walkers: one recipe per kind, each a humanoid with its own
// colours, silhouette and prop, and exactly the movements its behaviour plays.
#include <cmath>

#include "monsters/builders.h"
#include "monsters/props.h"
#include "monsters/rig.h"

namespace assetgen::monsters {
namespace {

using draw::Paint;
using draw::Style;
namespace palette = draw::palette;

// Base height in armature units, feet to top of head, which the builders below scale to set a
// kind's size: the goblin's 0.75 gives 105 and the 1.1 in buildRambo gives 154. Prop offsets and
// motion distances are mostly taken from h.height, so they follow such a change, while prop
// picture sizes are fixed pixel counts and do not.
constexpr double kZombie = 140;  // a lane and a half of the 768-high design space

}  // namespace

// The order here is the pattern for the other builders. The look must be complete, decorations
// included, before buildHumanoid draws the parts from it, and the bones must exist before addProp
// hangs something on one. The motions come last because they need the measurements in the returned
// Humanoid.
void buildWorker(ArmatureFile& f, Armature& a) {
  HumanoidLook look{
      .prefix = "Worker", .height = kZombie, .shirt = Color::hex(0xe07b24), .pants = Color::hex(0x35507a)};
  look.headDecor = [](Canvas& c, double w, double h) { props::helmet(c, w, h, Color::hex(0xf2c230), false); };
  look.torsoDecor = [](Canvas& c, double w, double h) {
    c.rect(w * 0.3, h * 0.1, w * 0.1, h * 0.7, Style::fillOnly(Color::hex(0x35507a)));
    c.rect(w * 0.6, h * 0.1, w * 0.1, h * 0.7, Style::fillOnly(Color::hex(0x35507a)));
  };
  Humanoid h = buildHumanoid(f, a, look);
  // The picture is drawn head up with its pivot at (11, 46) of 22 by 56, low on the handle. The
  // 180 turn makes the head point away from the grip, along the arm, so the strike brings the head
  // down and not the handle.
  addProp(f, a, "wrench", Humanoid::hand, "Worker_wrench.png", 22, 56, 11, 46, 0, 0, 180, 5.5,
          [](Canvas& c, double w, double hh) {
            c.roundRect(w / 2 - 4, 14, 8, hh - 18, 3, {Color::hex(0x9aa5ae), palette::outline, 2.5, true});
            c.circle(w / 2, 12, 9, {Color::hex(0x9aa5ae), palette::outline, 2.5, true});
            c.rect(w / 2 - 3, 2, 6, 10, Style::fillOnly(palette::transparent));
          });
  walkCycle(a, h, "walk", 48);
  idleLoop(a, h, "idle");
  windUp(a, h, "prepare_attack", 30);
  strike(a, h, "attack", 36, "hit");
  commonReactions(a, h);
}

void buildSkater(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Skating",
                    .height = kZombie * 0.95,
                    .skin = Color::hex(0x9ccf7a),
                    .shirt = Color::hex(0xd1344b),
                    .pants = Color::hex(0x2f6d8c),
                    .armRest = 40};
  // The drawers get the part's width and height and work in fractions of them, so a cap keeps its
  // fit when height, bulk or headScale changes. A quadratic curve passes only halfway to its
  // control point: with ends at 0.35h and the control at 0, the crown tops out at 0.175h.
  look.headDecor = [](Canvas& c, double w, double h) {
    // Cap worn backwards: the peak points right.
    c.draw(draw::Path().moveTo(w * 0.2, h * 0.35).quadTo(w * 0.5, 0, w * 0.8, h * 0.35).close(),
           {Color::hex(0x1f8a70), palette::outline, 2.5, true});
    c.roundRect(w * 0.7, h * 0.28, w * 0.28, h * 0.08, 3,
                {Color::hex(0x1f8a70), palette::outline, 2.5, true});
  };
  Humanoid h = buildHumanoid(f, a, look);
  // The board hangs on the root and not on the body, so the body's lean and bob in the walk leave
  // it on the ground. riderReactions also needs its vehicle bone to be on the root.
  addProp(f, a, "board", Humanoid::root, "Skating_board.png", 110, 30, 55, 8, 0, 2, 0, 2.5,
          props::skateboard);
  // Gliding: the front foot rides the board, the back foot kicks off now and then.
  Movement& walk = a.movement("walk", 60, true);
  {
    // Motion only collects keys and writes them to the movement in its destructor, so the braces
    // decide when the walk receives them. Without the block the keys would stay unwritten until
    // the end of the function.
    Motion mo(walk);
    // Positive leg rotation swings forward, since rotation is clockwise and the figure faces left.
    // The foot reaches ahead to 18, pushes back to -32 at 0.45 (frame 27 of 60), and is home at
    // 0.75, which leaves the last quarter as a pure glide. The first and last values match so that
    // the loop has no jump.
    mo.add(Humanoid::legBack, Channel::Rotation,
           {{0, 0}, {0.2, 18}, {0.45, -32}, {0.6, -12}, {0.75, 0}, {1, 0}});
    mo.add(Humanoid::legFront, Channel::Rotation, {{0, 0}, {0.45, 6}, {0.75, 0}, {1, 0}});
    // A negative body rotation leans towards the gate. The deepest lean, -9, falls at 0.45
    // together with the leg's push and the widest arm swing; move these keys together or the kick
    // loses its timing.
    mo.add(Humanoid::body, Channel::Rotation, {{0, -4}, {0.45, -9}, {0.75, -3}, {1, -4}});
    mo.add(Humanoid::body, Channel::Y, {{0, 0}, {0.2, -3}, {0.45, -2}, {0.75, 0}, {1, 0}});
    mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.45, -20}, {0.75, 10}, {1, 0}});
    // The back arm goes to 25 while the front arm goes to -20, so the two swing against each other
    // as a counterweight to the kick.
    mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.45, 25}, {0.75, -10}, {1, 0}});
    mo.add("board", Channel::Rotation, {{0, 0}, {0.45, -2}, {0.75, 1}, {1, 0}});
  }
  idleLoop(a, h, "idle");
  strike(a, h, "attack", 30, "hit");
  riderReactions(a, h, "board");
}

void buildHarley(ArmatureFile& f, Armature& a) {
  // Seated riders need all three seat fields: `seated` selects the bent legs, and the offsets move
  // the hips onto the saddle, here 140 * 0.06 = 8.4 back and 140 * 0.07 = 9.8 up from where they
  // stand.
  HumanoidLook look{.prefix = "Harley",
                    .height = kZombie,
                    .bulk = 1.15,
                    .skin = Color::hex(0x86b36b),
                    .shirt = Color::hex(0x2b2b2b),
                    .pants = Color::hex(0x3b3b5c),
                    .armRest = 74,
                    .seatX = kZombie * 0.06,
                    .seatY = kZombie * 0.07,
                    .seated = true};
  look.headDecor = [](Canvas& c, double w, double h) {
    props::helmet(c, w, h, Color::hex(0x2b2b2b), false);
    c.polygon({{w * 0.35, h * 0.1}, {w * 0.45, 0}, {w * 0.55, h * 0.1}},
              {Color::hex(0xd0d0d0), palette::outline, 2, true});
  };
  look.torsoDecor = [](Canvas& c, double w, double h) {
    c.circle(w * 0.5, h * 0.4, w * 0.14, {Color::hex(0xf4f1de), palette::outline, 2, true});  // skull patch
  };
  Humanoid h = buildHumanoid(f, a, look);
  // Between the far leg and the near one, so the rider sits astride it.
  addProp(f, a, "bike", Humanoid::root, "Harley_bike.png", 170, 96, 85, 92, 0, 0, 0, 1.5, props::motorbike);
  // Riding: hands stay on the bars, the rider leans into the wind and bounces with the bike.
  auto ride = [&](const std::string& name, int duration, double lean) {
    // A looping movement, so each channel below ends on its starting value. The lambda's end
    // destroys the Motion, and by then the keys are written, which lets one recipe serve both
    // speeds.
    Movement& m = a.movement(name, duration, true);
    Motion mo(m);
    mo.add("bike", Channel::Y, {{0, 0}, {0.5, 2}, {1, 0}});
    mo.add("bike", Channel::Rotation, {{0, 0}, {0.5, -1.5}, {1, 0}});
    mo.add(Humanoid::body, Channel::Y, {{0, 0}, {0.5, 3}, {1, 0}});
    // The arms take the opposite of the body's rotation at each key. With lean 8 the body goes -8,
    // -11, -8 and the arms 8, 11, 8, so the sum stays 0 and the arms keep their angle to the bars
    // while the torso tips. Changing one side alone would pull the hands off.
    mo.add(Humanoid::body, Channel::Rotation, {{0, -lean}, {0.5, -lean - 3}, {1, -lean}});
    mo.add(Humanoid::armFront, Channel::Rotation, {{0, lean}, {0.5, lean + 3}, {1, lean}});
    mo.add(Humanoid::armBack, Channel::Rotation, {{0, lean}, {0.5, lean + 3}, {1, lean}});
    // The legs rise by the same 2 units and at the same time as the bike, which keeps the feet on
    // the pegs. The body rises by 3, so the rider bounces slightly more than his machine.
    mo.add(Humanoid::legFront, Channel::Y, {{0, 0}, {0.5, 2}, {1, 0}});
    mo.add(Humanoid::legBack, Channel::Y, {{0, 0}, {0.5, 2}, {1, 0}});
    mo.add(Humanoid::head, Channel::Rotation, {{0, -3}, {0.5, 3}, {1, -3}});
  };
  // The run is the same ride with a shorter loop and twice the lean: 16 frames at 8 degrees
  // against 24 frames at 4 for the walk.
  ride("run", 16, 8);
  ride("walk", 24, 4);
  idleLoop(a, h, "idle");
  strike(a, h, "attack", 36, "hit");
  riderReactions(a, h, "bike");
}

void buildJavelin(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Javelin",
                    .height = kZombie * 1.05,
                    .bulk = 0.9,
                    .skin = Color::hex(0x7fae5e),
                    .shirt = Color::hex(0xc2a36b),
                    .pants = Color::hex(0x6b4a2b),
                    .armRest = 20};
  look.headDecor = [](Canvas& c, double w, double h) {
    c.rect(w * 0.15, h * 0.22, w * 0.7, h * 0.08, Style::fillOnly(Color::hex(0xe34234)));
    c.polygon({{w * 0.6, h * 0.22}, {w * 0.8, 0}, {w * 0.72, h * 0.24}},
              {Color::hex(0xffd166), palette::outline, 2, true});
  };
  Humanoid h = buildHumanoid(f, a, look);
  // Carried level in the hand, point forward.
  addProp(f, a, "spear", Humanoid::hand, "Javelin_spear.png", 130, 16, 80, 8, 0, 0, 10, 5.5, props::javelin);
  walkCycle(a, h, "walk", 48);
  idleLoop(a, h, "idle");
  // The throw: drawn back over the shoulder, point still forward, then hurled;
  // the spear leaves the hand at the release, where the thrown one takes over.
  Movement& thrown = a.movement("attack", 40, false);
  {
    Motion mo(thrown);
    // Rotation keys are offsets from the resting arm, while 215 and 130 are angles from hanging,
    // so the rest angle is taken off. With armRest 20 that gives back = 195 and release = 110, and
    // a key of 0 returns the arm to its rest.
    double back = 215 - look.armRest, release = 130 - look.armRest;
    mo.add(Humanoid::armFront, Channel::Rotation,
           {{0, 0}, {0.45, back}, {0.6, back + 8}, {0.78, release}, {0.9, 40}, {1, 0}});
    // The spear turns against the arm so that it stays level while the arm swings.
    mo.add("spear", Channel::Rotation, {{0, 0}, {0.45, -back - 5}, {0.6, -back - 10}, {0.78, -release + 5}});
    // Display -1 hides the spear from 0.78 on, the same time as the arm's release key and the
    // "throw" event. All three must move together, otherwise two spears or none would show for a
    // moment.
    mo.add("spear", Channel::Display, {{0, 0}, {0.78, -1}});
    mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.45, 70}, {0.78, -30}, {1, 0}});
    // The body winds up backwards to 16 and whips through to -16 at the release, a swing of 32
    // degrees between 0.6 and 0.78. The X keys shift the weight the same way, back by 0.04 of the
    // height and then forward by 0.05.
    mo.add(Humanoid::body, Channel::Rotation,
           {{0, 0}, {0.45, 14}, {0.6, 16}, {0.78, -16}, {0.9, -10}, {1, 0}});
    mo.add(Humanoid::body, Channel::X, {{0, 0}, {0.6, h.height * 0.04}, {0.78, -h.height * 0.05}, {1, 0}});
    mo.add(Humanoid::legFront, Channel::Rotation, {{0, 0}, {0.6, 10}, {0.78, 22}, {1, 0}});
    mo.add(Humanoid::legBack, Channel::Rotation, {{0, 0}, {0.6, -8}, {0.78, -18}, {1, 0}});
    mo.add(Humanoid::head, Channel::Rotation, {{0, 0}, {0.45, 6}, {0.78, -8}, {1, 0}});
  }
  // The event takes a frame number while the keys take fractions of the duration: 0.78 * 40 =
  // 31.2, rounded to frame 31. The 40 repeats the duration given to a.movement, so change both
  // together.
  thrown.event(int(std::lround(0.78 * 40)), "throw", Humanoid::root);
  commonReactions(a, h);
}

void buildCuirass(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Cuirass",
                    .height = kZombie * 1.05,
                    .bulk = 1.3,
                    .skin = Color::hex(0x7a9e63),
                    .shirt = Color::hex(0x5c6670),
                    .pants = Color::hex(0x3d444b),
                    .shoes = Color::hex(0x6c757d)};
  look.torsoDecor = props::armourPlates;
  look.headDecor = [](Canvas& c, double w, double h) { props::helmet(c, w, h, Color::hex(0x9aa7b2), false); };
  look.legDecor = [](Canvas& c, double w, double h) {
    c.roundRect(w * 0.3, h * 0.35, w * 0.5, h * 0.2, 3, {Color::hex(0x9aa7b2), palette::outline, 2, true});
  };
  Humanoid h = buildHumanoid(f, a, look);
  // Slower and shorter steps than the other walkers, a 56-frame cycle with stride 0.8, carry the
  // weight of the armour.
  walkCycle(a, h, "walk", 56, 0.8);
  idleLoop(a, h, "idle");
  strike(a, h, "attack", 40, "hit");
  commonReactions(a, h);
}

void buildRambo(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Rambo",
                    .height = kZombie * 1.1,
                    .bulk = 1.35,
                    .skin = Color::hex(0x93b870),
                    .shirt = Color::hex(0x4b5320),
                    .pants = Color::hex(0x4b5320),
                    .armRest = 30};
  look.headDecor = [](Canvas& c, double w, double h) {
    c.rect(w * 0.1, h * 0.2, w * 0.8, h * 0.1, {Color::hex(0xc1121f), palette::outline, 2, true});
    c.polygon({{w * 0.85, h * 0.22}, {w, h * 0.3}, {w * 0.86, h * 0.38}},
              {Color::hex(0xc1121f), palette::outline, 2, true});
  };
  look.torsoDecor = [](Canvas& c, double w, double h) {
    c.line(w * 0.15, h * 0.1, w * 0.85, h * 0.75, 6, Color::hex(0x8d6e3f));  // ammunition belt
    // The rounds step by 0.13 of the width and 0.12 of the height, nearly the slope of the belt
    // line under them (0.70 across, 0.65 down). The fifth lands at (0.72w, 0.61h), still on the
    // belt, so a change to the line's ends needs new steps here.
    for (int i = 0; i < 5; ++i)
      c.rect(w * (0.2 + 0.13 * i), h * (0.13 + 0.12 * i), 5, 8, Style::fillOnly(Color::hex(0xd4a017)));
  };
  Humanoid h = buildHumanoid(f, a, look);
  // Gripped at (28, 86) of a 56 by 96 picture, close to the lower end, and turned by 180 so that
  // the head lies beyond the fist.
  addProp(f, a, "hammer", Humanoid::hand, "Rambo_hammer.png", 56, 96, 28, 86, 0, 0, 180, 5.5, props::hammer);
  walkCycle(a, h, "walk", 52);
  idleLoop(a, h, "idle");
  // The reach of 1.1 lifts the arm higher than the default before the blow; the hit angle stays at
  // its default of 45.
  strike(a, h, "attack", 44, "hit", 1.1);
  commonReactions(a, h);
}

void buildMarine(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Marine",
                    .height = kZombie,
                    .skin = Color::hex(0x88b56a),
                    .shirt = Color::hex(0x5a6e3a),
                    .pants = Color::hex(0x47552d),
                    .armRest = 85};
  look.headDecor = [](Canvas& c, double w, double h) { props::helmet(c, w, h, Color::hex(0x5a6e3a), false); };
  Humanoid h = buildHumanoid(f, a, look);
  // The rifle's 275 and the arm's rest of 85 add up to a full turn of 360. The rifle follows the
  // arm, so a new armRest needs the opposite change here for the barrel to keep its angle.
  addProp(f, a, "rifle", Humanoid::hand, "Marine_rifle.png", 96, 36, 62, 20, 0, 0, 275, 5.5, props::rifle);
  walkCycle(a, h, "walk", 48);
  idleLoop(a, h, "idle");
  // A shot: aim, recoil at the event, settle.
  Movement& shot = a.movement("attack", 36, false);
  {
    Motion mo(shot);
    mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.3, 5}, {0.4, -14}, {0.6, 0}, {1, 0}});
    mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.3, 10}, {0.4, -6}, {1, 0}});
    // The figure faces left, so a positive X is a push backwards: 140 * 0.03 = 4.2 units at 0.4,
    // when the arms kick to -14 and -6 and the rifle is shortened to 0.94. It settles more slowly
    // than the arms, by 0.7.
    mo.add(Humanoid::body, Channel::X, {{0, 0}, {0.3, 0}, {0.4, h.height * 0.03}, {0.7, 0}});
    mo.add("rifle", Channel::ScaleX, {{0, 1}, {0.35, 1}, {0.4, 0.94}, {0.5, 1}});
  }
  // The conversion to int truncates: 0.38 * 36 = 13.68 becomes frame 13, just ahead of the recoil
  // peak at 0.4 * 36 = 14.4. The shot therefore leaves before the body is thrown back.
  shot.event(int(0.38 * 36), "shoot", Humanoid::root);
  commonReactions(a, h);
}

namespace {

// Shared recipe of the two supporters. `prefix` names their frames, and `healer` chooses a cross
// over a bolt on the chest and adds the syringe. They get a "buff" movement where the fighters
// have "attack", so a caller must not ask them for a strike.
void supporter(ArmatureFile& f, Armature& a, const std::string& prefix, const Color& suit,
               const Color& accent, bool healer) {
  HumanoidLook look{.prefix = prefix,
                    .height = kZombie * 0.95,
                    .bulk = 0.9,
                    .skin = Color::hex(0x9fcb7e),
                    .shirt = suit,
                    .pants = suit.darker(0.3),
                    .armRest = 25};
  // The colour and the flag are captured by value because the lambda is stored in `look` as a
  // std::function; `accent` is a reference parameter, and a copy frees the drawer from its
  // lifetime.
  look.torsoDecor = [accent, healer](Canvas& c, double w, double h) {
    if (healer) {
      // Both bars of the cross are centred on (0.5w, 0.4h): the upright spans 0.42 to 0.58 across
      // and 0.2 to 0.6 down, the crossbar 0.3 to 0.7 across and 0.33 to 0.47 down. Move them as a
      // pair.
      c.rect(w * 0.42, h * 0.2, w * 0.16, h * 0.4, Style::fillOnly(accent));
      c.rect(w * 0.3, h * 0.33, w * 0.4, h * 0.14, Style::fillOnly(accent));
    } else {
      c.polygon({{w * 0.55, h * 0.1},
                 {w * 0.3, h * 0.45},
                 {w * 0.48, h * 0.45},
                 {w * 0.4, h * 0.75},
                 {w * 0.7, h * 0.35},
                 {w * 0.52, h * 0.35}},
                {accent, palette::outline, 2, true});
    }
  };
  look.headDecor = [accent](Canvas& c, double w, double h) {
    c.rect(w * 0.1, h * 0.24, w * 0.8, h * 0.08, {accent, palette::outline, 2, true});
  };
  Humanoid h = buildHumanoid(f, a, look);
  // Only the healer carries a prop. The pivot is near the top of the picture, 12 of 64, so unlike
  // the wrench it needs no turn to reach beyond the hand.
  if (healer)
    addProp(f, a, "syringe", Humanoid::hand, prefix + "_syringe.png", 30, 64, 15, 12, 0, 0, 0, 5.5,
            props::syringe);
  walkCycle(a, h, "walk", 44);
  idleLoop(a, h, "idle");
  cheer(a, h, "buff", 48);
  commonReactions(a, h);
}

}  // namespace

void buildBuffSpeeder(ArmatureFile& f, Armature& a) {
  supporter(f, a, "Buff", Color::hex(0x2c7be5), Color::hex(0xffd60a), false);
}
void buildHealer(ArmatureFile& f, Armature& a) {
  supporter(f, a, "Healer", Color::hex(0xf1f1f1), Color::hex(0xe63946), true);
}

void buildKamikaze(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Kamikaze",
                    .height = kZombie * 0.95,
                    .skin = Color::hex(0x95c06f),
                    .shirt = Color::hex(0x7f6a4f),
                    .pants = Color::hex(0x4e4237),
                    .armRest = 60};
  look.torsoDecor = props::dynamiteVest;
  look.headDecor = [](Canvas& c, double w, double h) {
    c.rect(w * 0.1, h * 0.22, w * 0.8, h * 0.08, Style::fillOnly(palette::white));
    c.circle(w * 0.5, h * 0.26, h * 0.04, Style::fillOnly(Color::hex(0xd62828)));
  };
  Humanoid h = buildHumanoid(f, a, look);
  walkCycle(a, h, "walk", 40, 1.1);
  idleLoop(a, h, "idle");
  // Swells, flashes at the event, and is gone.
  Movement& boom = a.movement("boom", 40, false);
  {
    Motion mo(boom);
    // Keying the root scales the whole figure about its feet. The two scales work against each
    // other at first, 1.1 wide with 0.92 high, then 0.95 with 1.05, to squash and stretch him
    // before both grow for the blast.
    mo.add(Humanoid::root, Channel::ScaleX,
           {{0, 1}, {0.3, 1.1}, {0.45, 0.95}, {0.6, 1.3}, {0.7, 1.6}, {1, 1.8}});
    mo.add(Humanoid::root, Channel::ScaleY,
           {{0, 1}, {0.3, 0.92}, {0.45, 1.05}, {0.6, 1.2}, {0.7, 1.5}, {1, 1.7}});
    // He stays fully opaque until 0.65, the time of the event, and is gone at the end. The engine
    // applies a key's opacity to its own bone alone, so a fade on the root reaches the limbs only
    // through inheritOpacity.
    mo.add(Humanoid::root, Channel::Opacity, {{0, 255}, {0.65, 255}, {0.75, 120}, {1, 0}});
    mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.3, 100}, {0.6, 110}});
    mo.add(Humanoid::armBack, Channel::Rotation, {{0, 0}, {0.3, 110}, {0.6, 120}});
  }
  // 0.65 * 40 gives frame 26, the last frame at full opacity, so the explosion covers the start of
  // the fade.
  boom.event(int(0.65 * 40), "explode", Humanoid::root);
  commonReactions(a, h);
}

void buildKite(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Kite",
                    .height = kZombie * 0.9,
                    .bulk = 0.9,
                    .skin = Color::hex(0x8fbf6a),
                    .shirt = Color::hex(0x3d5a80),
                    .pants = Color::hex(0x293241),
                    .armRest = 165};
  look.headDecor = [](Canvas& c, double w, double h) {
    c.ellipse(w * 0.35, h * 0.42, w * 0.18, h * 0.12,
              {Color::hex(0x3a3a3a, 0.85), palette::outline, 2, true});  // goggles
    c.ellipse(w * 0.62, h * 0.4, w * 0.12, h * 0.1, {Color::hex(0x3a3a3a, 0.85), palette::outline, 2, true});
  };
  Humanoid h = buildHumanoid(f, a, look);
  // The rider hangs from the kite's bar; its lines run up to the sail.
  addProp(f, a, "kite", Humanoid::body, "Kite_sail.png", 110, 170, 55, 164, -h.height * 0.03, h.height * 0.55,
          0, -1, [](Canvas& c, double w, double hh) {
            // The sail takes the top 124 of the 170 pixels, leaving 46 for the lines. They end at
            // hh - 6 = 164, which is also the pivot's height, so the sail swings about the bar in
            // the rider's hands. The bar is drawn after the lines and the sail last, hiding the
            // line ends.
            double sail = 124;
            c.line(w * 0.5, sail * 0.96, w * 0.34, hh - 6, 2, draw::palette::outline);
            c.line(w * 0.5, sail * 0.96, w * 0.66, hh - 6, 2, draw::palette::outline);
            c.line(8, sail * 0.4, w * 0.34, hh - 6, 1.5, draw::palette::outline);
            c.line(w - 8, sail * 0.4, w * 0.66, hh - 6, 1.5, draw::palette::outline);
            c.roundRect(w * 0.22, hh - 10, w * 0.56, 7, 3, {Color::hex(0x6d4c41), palette::outline, 2, true});
            props::kite(c, w, sail);
          });
  // Hung from the body by a pivot near the top of the picture, 6 of 34, so it dangles from the
  // belt. The depth of 7 puts it in front of the hand props' 5.5.
  addProp(f, a, "bomb", Humanoid::body, "Kite_bomb.png", 30, 34, 15, 6, h.height * 0.06, h.height * 0.02, 0,
          7, [](Canvas& c, double w, double hh) {
            c.circle(
                w / 2, hh * 0.6, w * 0.38,
                {Paint::ball({w / 2, hh * 0.6}, w * 0.38, Color::hex(0x333333)), palette::outline, 2, true});
            c.line(w / 2, hh * 0.25, w * 0.7, 4, 2.5, Color::hex(0xffa500));
          });
  Movement& fly = a.movement("fly", 90, true);
  {
    Motion mo(fly);
    mo.add(Humanoid::root, Channel::Y, {{0, 0}, {0.5, h.height * 0.06}, {1, 0}});
    mo.add(Humanoid::body, Channel::Rotation, {{0, -6}, {0.5, 6}, {1, -6}});
    // The sail is a child of the body and turns against it: the body's -6 with the sail's 4 leaves
    // -2, and 6 with -4 leaves 2. The rider swings below while the sail stays almost upright.
    mo.add("kite", Channel::Rotation, {{0, 4}, {0.5, -4}, {1, 4}});
    mo.add(Humanoid::legFront, Channel::Rotation, {{0, 10}, {0.5, -8}, {1, 10}});
    mo.add(Humanoid::legBack, Channel::Rotation, {{0, -6}, {0.5, 10}, {1, -6}});
  }
  Movement& drop = a.movement("attack", 40, false);
  {
    Motion mo(drop);
    // Let go at a third, falling and tumbling onto the gate by the event; a
    // fresh bomb is back on the belt at the end.
    mo.add("bomb", Channel::Y, {{0, 0}, {0.3, 0}, {0.5, -h.height * 0.7}, {0.51, 0}});
    mo.add("bomb", Channel::X, {{0, 0}, {0.3, 0}, {0.5, -h.height * 0.15}, {0.51, 0}});
    mo.add("bomb", Channel::Rotation, {{0, 0}, {0.3, 0}, {0.5, -120}, {0.51, 0}});
    // The bomb is hidden at 0.5, the moment of the "drop" event, and shown again at 0.85. Opacity
    // is 0 at that same time and climbs to 255 by the end, so the fresh bomb fades in instead of
    // popping up.
    mo.add("bomb", Channel::Display, {{0, 0}, {0.5, -1}, {0.85, 0}});
    mo.add("bomb", Channel::Opacity, {{0, 255}, {0.85, 0}, {1, 255}});
    mo.add(Humanoid::body, Channel::Rotation, {{0, 0}, {0.25, 10}, {0.4, -8}, {1, 0}});
    mo.add(Humanoid::legFront, Channel::Rotation, {{0, 0}, {0.25, -30}, {0.4, 20}, {1, 0}});
  }
  // 0.5 * 40 is frame 20, where the bomb's fall keys reach their lowest point, 0.7 of the height
  // below the belt.
  drop.event(int(0.5 * 40), "drop", Humanoid::root);
  commonReactions(a, h);
  idleLoop(a, h, "idle");
}

void buildPolice(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Police",
                    .height = kZombie * 1.05,
                    .bulk = 1.1,
                    .skin = Color::hex(0x8ab86c),
                    .shirt = Color::hex(0x1d3557),
                    .pants = Color::hex(0x14213d),
                    .shoes = Color::hex(0x111111),
                    .armRest = 70};
  look.headDecor = [](Canvas& c, double w, double h) { props::helmet(c, w, h, Color::hex(0x1d3557), true); };
  look.torsoDecor = [](Canvas& c, double w, double h) {
    c.polygon({{w * 0.35, h * 0.25}, {w * 0.42, h * 0.18}, {w * 0.49, h * 0.25}, {w * 0.42, h * 0.35}},
              {Color::hex(0xffd166), palette::outline, 1.5, true});
  };
  Humanoid h = buildHumanoid(f, a, look);
  addProp(f, a, "baton", Humanoid::hand, "Police_baton.png", 16, 60, 8, 50, 0, 0, 180, 5.5,
          [](Canvas& c, double w, double hh) {
            c.roundRect(w / 2 - 4, 4, 8, hh - 8, 4, {Color::hex(0x222222), palette::outline, 2, true});
          });
  // The shield hangs on the body and not the hand, so the front arm can strike without dragging it
  // along. With a height of 147 it sits 23.5 units ahead of him, negative X being forward, and its
  // depth of 8 draws it over the baton.
  addProp(f, a, "shield", Humanoid::body, "Police_shield.png", 66, 110, 50, 60, -h.height * 0.16,
          h.height * 0.12, 0, 8, props::riotShield);

  // One key at frame 0 with display -1 hides the shield for the whole movement, as nothing later
  // turns it back on. It works on the finished movement that walkCycle, strike or hitReaction
  // returns, so a shieldless variant stays identical in its body motion.
  auto hideShield = [](Movement& m) { m.key("shield", {.frame = 0, .display = -1}); };
  walkCycle(a, h, "walk", 52);
  hideShield(walkCycle(a, h, "walk no shield", 48));
  strike(a, h, "attack", 40, "hit");
  hideShield(strike(a, h, "attack no shield", 40, "hit"));
  idleLoop(a, h, "idle");

  // The shield flies off and fades when it breaks.
  auto breakShield = [&](Movement& m) {
    Motion mo(m);
    // Positive X is behind him, so the shield is knocked back over his shoulder: up by 0.2 of his
    // height at 0.4, then down to 0.3 below its place while it turns 160 degrees. It is opaque
    // until 0.6 to let the break be seen.
    mo.add("shield", Channel::X, {{0, 0}, {0.5, h.height * 0.25}, {1, h.height * 0.4}});
    mo.add("shield", Channel::Y, {{0, 0}, {0.4, h.height * 0.2}, {1, -h.height * 0.3}});
    mo.add("shield", Channel::Rotation, {{0, 0}, {1, 160}});
    mo.add("shield", Channel::Opacity, {{0, 255}, {0.6, 255}, {1, 0}});
  };
  breakShield(hitReaction(a, h, "get hit break shield", HitKind::Normal, 36));
  breakShield(hitReaction(a, h, "get hit break shield when burned", HitKind::Fire, 36));
  breakShield(hitReaction(a, h, "get hit break shield when shocked", HitKind::Shock, 36));
  // On the shield the blow shakes the shield more than the man.
  auto onShield = [&](Movement& m) {
    Motion mo(m);
    // A small knock, 147 * 0.04 = 5.9 units and 8 degrees at 0.2, which swings past to -4 before
    // it rests. The shield is back in place by 0.6, so the next movement can start from its normal
    // pose.
    mo.add("shield", Channel::X, {{0, 0}, {0.2, h.height * 0.04}, {0.5, 0}});
    mo.add("shield", Channel::Rotation, {{0, 0}, {0.2, 8}, {0.4, -4}, {0.6, 0}});
  };
  onShield(hitReaction(a, h, "get hit on shield", HitKind::Normal, 20));
  onShield(hitReaction(a, h, "get hit on shield when burned", HitKind::Fire, 24));
  onShield(hitReaction(a, h, "get hit on shield when shocked", HitKind::Shock, 24));
  hideShield(hitReaction(a, h, "get hit 1", HitKind::Normal));
  hideShield(hitReaction(a, h, "get hit when burned", HitKind::Fire, 30));
  hideShield(hitReaction(a, h, "get hit when shocked", HitKind::Shock, 30));
  // The shield is dropped at once when he dies (if it had not broken already).
  for (auto [name, forward, kind] : {std::tuple{"die", false, HitKind::Normal},
                                     {"die_2", true, HitKind::Normal},
                                     {"die_fire", false, HitKind::Fire},
                                     {"die_lightning", false, HitKind::Shock}}) {
    Movement& m = death(a, h, name, forward, kind, true, kind == HitKind::Normal ? 54 : 60);
    m.key("shield", {.frame = 0, .display = -1});
  }
  hitReaction(a, h, "get_hit", HitKind::Normal);
}

void buildDracula(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Dracula",
                    .height = kZombie * 1.05,
                    .bulk = 0.95,
                    .skin = Color::hex(0xd9d4e7),
                    .shirt = Color::hex(0x2b1740),
                    .pants = Color::hex(0x1b0f29),
                    .armRest = 50};
  look.headDecor = [](Canvas& c, double w, double h) {
    c.draw(draw::Path()
               .moveTo(w * 0.15, h * 0.3)
               .quadTo(w * 0.5, -h * 0.05, w * 0.85, h * 0.3)
               .lineTo(w * 0.5, h * 0.18)
               .close(),
           {Color::hex(0x111111), palette::outline, 2, true});  // widow's peak
    c.polygon({{w * 0.3, h * 0.6}, {w * 0.33, h * 0.7}, {w * 0.36, h * 0.6}},
              Style::fillOnly(palette::white));
  };
  look.torsoDecor = [](Canvas& c, double w, double h) {
    c.polygon({{w * 0.2, h * 0.05}, {w * 0.5, h * 0.45}, {w * 0.8, h * 0.05}},
              {Color::hex(0xb5179e), palette::outline, 2, true});
  };
  Humanoid h = buildHumanoid(f, a, look);
  // The wings differ only in bone name, depth and offset. Both depths are negative, so they lie
  // behind the man, the back wing furthest at -2. The bone name is also part of the frame name, so
  // renaming a bone renames its picture, for example Dracula_wing_back.png.
  for (auto [bone, z, shift] : {std::tuple{"wing_back", -2.0, 0.06}, {"wing_front", -1.0, -0.02}}) {
    std::string frame = std::string("Dracula_") + bone + ".png";
    addProp(f, a, bone, Humanoid::body, frame, 120, 96, 112, 60, h.height * shift, h.height * 0.22, 0, z,
            [](Canvas& c, double w, double hh) { props::batWing(c, w, hh, Color::hex(0x5a189a)); });
  }
  // Adds two beats per movement, whatever its length, to a Motion the caller has open. It starts
  // and ends at 0, so it suits loops and single plays alike. The front wing moves 0.8 as far: an
  // amount of -25 turns it by -20.
  auto flap = [](Motion& mo, double amount) {
    mo.add("wing_back", Channel::Rotation, {{0, 0}, {0.25, amount}, {0.5, 0}, {0.75, amount}, {1, 0}});
    mo.add("wing_front", Channel::Rotation,
           {{0, 0}, {0.25, amount * 0.8}, {0.5, 0}, {0.75, amount * 0.8}, {1, 0}});
  };
  Movement& show = a.movement("show", 40, false);
  {
    Motion mo(show);
    mo.add(Humanoid::root, Channel::Opacity, {{0, 0}, {0.6, 255}});
    // Grows from 0.3 to 1.05 while fading in, both reaching their peak at 0.6, then eases back to
    // exactly 1 so that the next movement starts without a jump in size.
    mo.add(Humanoid::root, Channel::ScaleX, {{0, 0.3}, {0.6, 1.05}, {1, 1}});
    mo.add(Humanoid::root, Channel::ScaleY, {{0, 0.3}, {0.6, 1.05}, {1, 1}});
    flap(mo, -25);
  }
  for (auto name : {"hide", "hide_2"}) {
    Movement& hide = a.movement(name, 36, false);
    Motion mo(hide);
    // The names are plain character pointers, so one is wrapped in a std::string to compare the
    // text and not the addresses. "hide" shrinks him to 0.2; "hide_2" swells him to 1.4 and lifts
    // him by half his height.
    bool shrink = std::string(name) == "hide";
    mo.add(Humanoid::root, Channel::Opacity, {{0, 255}, {0.4, 255}, {1, 0}});
    mo.add(Humanoid::root, Channel::ScaleX, {{0, 1}, {1, shrink ? 0.2 : 1.4}});
    mo.add(Humanoid::root, Channel::ScaleY, {{0, 1}, {1, shrink ? 0.2 : 1.4}});
    if (!shrink) mo.add(Humanoid::root, Channel::Y, {{0, 0}, {1, h.height * 0.5}});
    flap(mo, -30);
  }
  // A hit angle of 85 stops the arm almost level, pointing at the gate, where the default 45 would
  // point it at the ground. The Motion opened afterwards keys only the wings, leaving the arm and
  // body keys of the strike alone.
  Movement& cast = strike(a, h, "attack", 40, "fire_ball", 0.8, 85);
  {
    Motion mo(cast);
    flap(mo, -20);
  }
  Movement& idle = idleLoop(a, h, "idle", 60);
  {
    Motion mo(idle);
    flap(mo, -12);
  }
  walkCycle(a, h, "walk", 48);
  commonReactions(a, h);
}

void buildGoblin(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "Goblin",
                    .height = kZombie * 0.75,
                    .bulk = 1.0,
                    .headScale = 1.2,
                    .skin = Color::hex(0x4caf50),
                    .shirt = Color::hex(0x8d5524),
                    .pants = Color::hex(0x5d4037),
                    .armRest = 20};
  look.headDecor = [](Canvas& c, double w, double h) {
    // Long pointed ears and a hood.
    c.polygon({{w * 0.8, h * 0.35}, {w, h * 0.15}, {w * 0.85, h * 0.5}},
              {Color::hex(0x4caf50), palette::outline, 2, true});
    // The control point at -0.1h lies above the picture, but the curve gets only halfway there:
    // 0.5 * 0.35h - 0.5 * 0.1h = 0.125h, so the hood's top is not cut off.
    c.draw(draw::Path()
               .moveTo(w * 0.12, h * 0.35)
               .quadTo(w * 0.5, -h * 0.1, w * 0.85, h * 0.35)
               .lineTo(w * 0.5, h * 0.22)
               .close(),
           {Color::hex(0x6a1b9a), palette::outline, 2, true});
  };
  Humanoid h = buildHumanoid(f, a, look);
  // Positive X puts the sack behind his back, 105 * 0.12 = 12.6 units, and as a child of the body
  // it follows the torso in each movement.
  addProp(f, a, "bag", Humanoid::body, "Goblin_bag.png", 70, 80, 20, 20, h.height * 0.12, h.height * 0.22, 0,
          2.6, props::sack);
  walkCycle(a, h, "walk", 36, 1.2);
  idleLoop(a, h, "idle", 50);
  // The flight is the same walk at a faster pace and a longer stride: 20 frames at 1.5 against 36
  // at 1.2.
  Movement& home = walkCycle(a, h, "run home", 20, 1.5);
  // The sack tips by 10 degrees at frame 10 and is level again at frame 20. These are frame
  // numbers and not fractions, so they must be rescaled if the duration of 20 changes, or the
  // swing will no longer close with the loop.
  home.key("bag", {.frame = 0}).key("bag", {.frame = 10, .rotation = 10}).key("bag", {.frame = 20});
  commonReactions(a, h);
}

}  // namespace assetgen::monsters
