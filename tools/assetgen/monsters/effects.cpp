// Armatures of the battle and menu that are not enemies: the menu's worker,
// the gate breaking down, the drone's sweep beam and the atomic blast.
#include "monsters/kinds.h"
#include "monsters/rig.h"

namespace assetgen::monsters {
namespace {

using draw::Paint;
using draw::Style;
namespace palette = draw::palette;

// Builds the standing worker through the shared humanoid builder, then adds the menu's movements
// to the armature it filled.
void workerMenu(ArmatureFile& f, Armature& a) {
  HumanoidLook look{.prefix = "WorkerMenu",
                    .height = 200,
                    .shirt = Color::hex(0xe07b24),
                    .pants = Color::hex(0x35507a),
                    .armRest = 15};
  Humanoid h = buildHumanoid(f, a, look);
  // Three idle moods, all looping: a wink, a hammer tap, an arm wave.
  Movement& wink = idleLoop(a, h, "wink", 90);
  // Added on top of the 90 frame idle loop. The plain keys at 40 and 60 bracket the tilt, so the
  // head change stays within those 20 frames and peaks at 50.
  wink.key(Humanoid::head, {.frame = 40})
      .key(Humanoid::head, {.frame = 50, .rotation = 12, .scaleY = 0.92})
      .key(Humanoid::head, {.frame = 60});
  Movement& tap = a.movement("dap bua", 50, true);
  {
    Motion mo(tap);
    // Lifts the arm to -120 by frame 20, then strikes down to 30 by frame 30; the body leans
    // against the lift and follows the blow.
    mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.4, -120}, {0.6, 30}, {1, 0}});
    mo.add(Humanoid::body, Channel::Rotation, {{0, 0}, {0.4, 6}, {0.6, -8}, {1, 0}});
  }
  Movement& wave = a.movement("quay tay", 60, true);
  {
    Motion mo(wave);
    // Starts and ends at 150 instead of 0, so the arm stays raised for the whole loop and dips to
    // 120 twice.
    mo.add(Humanoid::armFront, Channel::Rotation, {{0, 150}, {0.25, 120}, {0.5, 150}, {0.75, 120}, {1, 150}});
    mo.add(Humanoid::head, Channel::Rotation, {{0, -4}, {0.5, 4}, {1, -4}});
  }
}

// A picture of debris, flames or light for the one-bone effects.
void rubble(Canvas& c, double w, double h) {
  // i % 3 varies height and shade so the seven chunks do not form a row. The last one starts at
  // 0.82 w and is 0.14 w wide, so it ends at 0.96 w, inside the picture.
  for (int i = 0; i < 7; ++i) {
    double x = w * (0.1 + 0.12 * i), y = h * (0.3 + 0.08 * (i % 3));
    c.polygon(
        {{x, y}, {x + w * 0.1, y - h * 0.1}, {x + w * 0.14, y + h * 0.12}, {x + w * 0.02, y + h * 0.16}},
        {Color::hex(0x8d6e63).darker(0.1 * (i % 3)), palette::outline, 3, true});
  }
}

// Plays once: a dust cloud at z 0 swells and fades behind the debris at z 1.
void gateDestroy(ArmatureFile& f, Armature& a) {
  a.bone({.name = "root"});
  addProp(f, a, "dust", "root", "gate_destroy_dust.png", 260, 200, 130, 190, 0, 0, 0, 0,
          [](Canvas& c, double w, double h) {
            for (int i = 0; i < 6; ++i)
              c.circle(w * (0.2 + 0.12 * i), h * (0.5 + 0.1 * (i % 2)), w * 0.16,
                       Style::fillOnly(Color::hex(0xbcaaa4, 0.75)));
          });
  addProp(f, a, "debris", "root", "gate_destroy_debris.png", 220, 160, 110, 150, 0, 10, 0, 1, rubble);
  Movement& m = a.movement("destroy", 120, false);
  Motion mo(m);
  mo.add("dust", Channel::ScaleX, {{0, 0.3}, {0.4, 1.3}, {1, 1.6}});
  mo.add("dust", Channel::ScaleY, {{0, 0.3}, {0.4, 1.2}, {1, 1.5}});
  mo.add("dust", Channel::Opacity, {{0, 255}, {0.6, 220}, {1, 0}});
  // Drops from 120 to the ground at frame 36, bounces up 12 at frame 48 and settles at frame 60;
  // the tilt straightens by the first landing.
  mo.add("debris", Channel::Y, {{0, 120}, {0.3, 0}, {0.4, 12}, {0.5, 0}});
  mo.add("debris", Channel::Rotation, {{0, -10}, {0.3, 0}});
}

// The drone's picture is 96 x 66 and hangs four of its heights above its
// lane; the battle pins this armature's point (0.5, 0.82) at 1.8 drone widths
// along the drone's bottom edge and hits monsters 2.3 drone widths along. So
// the beam slants from the drone's belly down to the ground at that line:
// a 260 x 330 picture whose top meets the drone and whose foot, 0.82 of its
// height below the pin, is the lane's ground.
void droneEffect(ArmatureFile& f, Armature& a) {
  a.bone({.name = "root"});
  addProp(
      f, a, "beam", "root", "Drone_Effect_beam.png", 260, 330, 130, 270, 0, 0, 0, 0,
      [](Canvas& c, double w, double h) {
        const Paint light = Paint::linear({0, 0}, {0, h},
                                          {{0, Color::hex(0xb2ffff, 0.95)},
                                           {0.7, Color::hex(0x40f0ff, 0.75)},
                                           {1, Color::hex(0x00e5ff, 0.35)}});
        c.polygon({{w * 0.09, h * 0.12}, {w * 0.15, h * 0.12}, {w * 0.8, h * 0.98}, {w * 0.57, h * 0.98}},
                  Style::fillOnly(light));
        c.polygon({{w * 0.11, h * 0.12}, {w * 0.13, h * 0.12}, {w * 0.71, h * 0.98}, {w * 0.66, h * 0.98}},
                  Style::fillOnly(Color::hex(0xffffff, 0.9)));
        c.ellipse(
            w * 0.685, h * 0.96, w * 0.15, h * 0.035,
            Style::fillOnly(Paint::radial({w * 0.685, h * 0.96}, 0, w * 0.15,
                                          {{0, Color::hex(0xffffff, 0.95)}, {1, Color::hex(0x00e5ff, 0)}})));
      });
  Movement& m = a.movement("Drone 01", 20, true);
  Motion mo(m);
  mo.add("beam", Channel::Opacity, {{0, 255}, {0.5, 150}, {1, 255}});
}

// Plays once: the flash bursts first and the cloud grows in front of it.
void atomicBomb(ArmatureFile& f, Armature& a) {
  a.bone({.name = "root"});
  addProp(f, a, "flash", "root", "atomic_flash.png", 300, 300, 150, 150, 0, 80, 0, 0,
          [](Canvas& c, double w, double h) {
            // The gradient reaches zero alpha exactly at the circle's radius, 138 for a 300 wide
            // picture, so no rim shows. Change both radii together.
            c.circle(w / 2, h / 2, w * 0.46,
                     Style::fillOnly(Paint::radial({w / 2, h / 2}, 0, w * 0.46,
                                                   {{0, Color::hex(0xffffff)},
                                                    {0.4, Color::hex(0xffea00, 0.9)},
                                                    {1, Color::hex(0xff6d00, 0)}})));
          });
  addProp(f, a, "mushroom", "root", "atomic_cloud.png", 260, 300, 130, 296, 0, 0, 0, 1,
          [](Canvas& c, double w, double h) {
            c.roundRect(w * 0.4, h * 0.35, w * 0.2, h * 0.63, w * 0.08,
                        {Paint::vertical(h * 0.3, h, Color::hex(0xff8f00)), palette::outline, 4, true});
            // Drawn after the stem to hide its top: at h = 300 the stem starts at 105 and the cap
            // reaches down to 156.
            c.ellipse(
                w / 2, h * 0.28, w * 0.46, h * 0.24,
                {Paint::ball({w / 2, h * 0.28}, w * 0.46, Color::hex(0xffb300)), palette::outline, 4, true});
          });
  Movement& m = a.movement("atomic_effect", 90, false);
  Motion mo(m);
  mo.add("flash", Channel::ScaleX, {{0, 0.2}, {0.2, 2.2}, {1, 3}});
  mo.add("flash", Channel::ScaleY, {{0, 0.2}, {0.2, 2.2}, {1, 3}});
  mo.add("flash", Channel::Opacity, {{0, 255}, {0.3, 255}, {0.8, 0}});
  // The pivot at y 296 is by the foot of the stem, so the scaling raises the cloud from the
  // ground.
  mo.add("mushroom", Channel::ScaleY, {{0, 0.1}, {0.4, 1}, {1, 1.1}});
  mo.add("mushroom", Channel::ScaleX, {{0, 0.3}, {0.4, 1}, {1, 1.2}});
  mo.add("mushroom", Channel::Opacity, {{0, 255}, {0.7, 255}, {1, 0}});
}

}  // namespace

// The table is built on the first call and kept, so the returned reference stays valid until the
// program ends.
const std::vector<Recipe>& effectRecipes() {
  static const std::vector<Recipe> all = {
      {"WorkerMenu", "UI/UI_MainMenu", workerMenu},
      {"gate_destroy", "Background", gateDestroy},
      {"Drone Effect 01", "Effect_Weapon", droneEffect},
      {"atomic bomb 01", "Effect_Weapon", atomicBomb},
  };
  return all;
}

// Runs one recipe from start to finish. The builder has to fill the armature before inheritOpacity
// works on it, because the bones and opacity keys do not exist earlier.
draw::ArmatureFile buildRecipe(const Recipe& r) {
  draw::ArmatureFile file(r.armature + kArmatureFileSuffix, r.armature);
  draw::Armature& armature = file.armature(r.armature);
  r.build(file, armature);
  inheritOpacity(armature);
  return file;
}

}  // namespace assetgen::monsters
