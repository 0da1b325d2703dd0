// Enemies that are not built like people: the insect, the spider on its
// thread and the lava swarm creature. Their bones keep the humanoid names
// (root, body, head, arms, legs) so the shared motions drive them too.
#include "monsters/builders.h"
#include "monsters/rig.h"

namespace assetgen::monsters {
namespace {

using draw::Paint;
using draw::Path;
using draw::Style;
namespace palette = draw::palette;

// One bone of a creature, listed parent first. x, y, rotation and z place it, with x and y
// measured from the parent, while w, h and the pivot describe its picture and are ignored when
// draw is null. The lists fill these fields by position, so reordering them silently changes every
// creature below.
struct PartDesc {
  const char* bone;
  const char* parent;
  double x, y, rotation, z;
  int w, h;
  double pivotX, pivotY;
  PartDrawer draw;
};

// Makes the root, then the parts in list order. A picture is named after the prefix and the bone,
// so "Bug" and "head" give "Bug_head.png"; two parts with one bone name would therefore share a
// picture name.
void addParts(ArmatureFile& f, Armature& a, const std::string& prefix,
              std::initializer_list<PartDesc> parts) {
  a.bone({.name = Humanoid::root});
  for (const PartDesc& p : parts) {
    // A null drawer makes a bare bone. The spider's arms and every creature's hand exist only this
    // way, which keeps the humanoid bone names complete without any picture to pack.
    if (!p.draw) {
      a.bone({.name = p.bone, .parent = p.parent, .x = p.x, .y = p.y, .rotation = p.rotation, .z = p.z});
      continue;
    }
    addProp(f, a, p.bone, p.parent, prefix + "_" + p.bone + ".png", p.w, p.h, p.pivotX, p.pivotY, p.x, p.y,
            p.rotation, p.z, p.draw);
  }
}

// Fills in only what a creature needs; the empty braces clear the other fields. Leg length and
// hipAbove are both taken from the hip height, and the arms rest at 0 unless the caller changes
// armRest before passing the result on, as buildLavaSwarm does.
Humanoid proportions(double height, double hipY) {
  Humanoid h{};
  h.height = height;
  h.hipY = hipY;
  h.legLength = hipY;
  h.hipAbove = hipY;
  h.armRest = 0;
  return h;
}

// Three jointed legs fanned out under a pivot at the top centre.
PartDrawer legFan(const Color& c, double spread) {
  // Colour and spread are captured by value because the drawer outlives this call.
  return [c, spread](Canvas& k, double w, double h) {
    for (int i = 0; i < 3; ++i) {
      // i - 1 gives -1, 0 and 1, so the middle leg drops straight down. All three start at (w / 2,
      // 6), which for a 70 wide picture is the (35, 6) pivot given in the insect's part list; move
      // one and the other must follow.
      double dx = (i - 1) * spread * w * 0.4;
      k.limb({{w / 2, 6}, {w / 2 + dx * 1.2, h * 0.45}, {w / 2 + dx * 1.6, h - 5}}, 5, c);
    }
  };
}

}  // namespace

// Builds the insect from overlapping parts, extends the shared walk with scuttling, and adds an
// attack that ends with the insect gone. The body and head drawers hold the local colours by
// reference, so they are valid only while this function runs.
void buildBug(ArmatureFile& f, Armature& a) {
  const Color shell = Color::hex(0x7b2cbf), belly = Color::hex(0xc77dff);
  addParts(
      f, a, "Bug",
      {{"leg_back", "root", 14, 30, 0, 1, 70, 40, 35, 6, legFan(shell.darker(0.3), 1)},
       {"body", "root", 0, 36, 0, 3, 120, 70, 60, 40,
        [&](Canvas& c, double w, double h) {
          c.ellipse(w * 0.62, h * 0.5, w * 0.34, h * 0.4,
                    {Paint::ball({w * 0.6, h * 0.45}, w * 0.34, shell), palette::outline, 3});
          for (double x : {0.5, 0.62, 0.74})
            c.line(w * x, h * 0.16, w * x + 4, h * 0.84, 2.5, shell.darker(0.4));
          // Drawn after the shell so that it overlaps the front of it: at w = 120 the shell starts
          // at 33.6 and this ellipse reaches 57.6.
          c.ellipse(w * 0.28, h * 0.5, w * 0.2, h * 0.3,
                    {Paint::ball({w * 0.28, h * 0.45}, w * 0.2, belly), palette::outline, 3});
        }},
       {"arm_back", "body", 10, 22, -20, 0, 90, 50, 80, 40,
        [](Canvas& c, double w, double h) {  // wing
          c.ellipse(w * 0.45, h * 0.45, w * 0.42, h * 0.38,
                    {Color::hex(0xd0f4ff, 0.65), palette::outline, 2.5});
          c.line(w * 0.85, h * 0.8, w * 0.15, h * 0.35, 1.5, Color::hex(0x5390d9));
        }},
       {"leg_front", "root", -22, 30, 0, 2, 70, 40, 35, 6, legFan(shell.darker(0.15), 1)},
       {"head", "body", -44, 4, 0, 4, 60, 56, 52, 30,
        [&](Canvas& c, double w, double h) {
          c.circle(w * 0.5, h * 0.5, h * 0.36,
                   {Paint::ball({w * 0.5, h * 0.5}, h * 0.36, shell.lighter(0.1)), palette::outline, 3});
          c.circle(w * 0.36, h * 0.4, h * 0.12, {Color::hex(0xffea00), palette::outline, 2});
          c.circle(w * 0.34, h * 0.4, h * 0.05, Style::fillOnly(palette::outline));
          // The feelers start at 0.16 h, just inside the head circle whose top is at 0.14 h, so no
          // gap shows between them.
          c.line(w * 0.5, h * 0.16, w * 0.3, 2, 2.5, palette::outline);  // feelers
          c.line(w * 0.6, h * 0.16, w * 0.62, 2, 2.5, palette::outline);
        }},
       {"arm_front", "head", -14, -8, 0, 5, 40, 26, 34, 8,
        [](Canvas& c, double w, double h) {  // mandible
          c.draw(
              Path().moveTo(w - 4, 6).quadTo(4, 2, 4, h - 4).quadTo(w * 0.4, h * 0.5, w - 4, h * 0.6).close(),
              {Color::hex(0x3c096c), palette::outline, 2.5, true});
        }},
       {"hand", "arm_front", 0, 0, 0, 5, 0, 0, 0, 0, nullptr}});
  Humanoid h = proportions(80, 36);
  Movement& walk = walkCycle(a, h, "walk", 24, 0.8);
  {
    Motion mo(walk);
    mo.add("arm_back", Channel::Rotation, {{0, 0}, {0.25, -25}, {0.5, 0}, {0.75, -25}, {1, 0}});
    // Scuttling: the leg fans paddle in turn and the shell rocks on them.
    mo.add(Humanoid::legFront, Channel::ScaleX, {{0, 1}, {0.25, 0.75}, {0.5, 1}, {0.75, 0.75}, {1, 1}});
    // Half a step out of phase with the front fan: one is narrowed to 0.75 while the other is at
    // full width. First and last keys are equal in each of these tracks, so the loop closes
    // without a jump.
    mo.add(Humanoid::legBack, Channel::ScaleX, {{0, 0.75}, {0.25, 1}, {0.5, 0.75}, {0.75, 1}, {1, 0.75}});
    mo.add(Humanoid::body, Channel::Y, {{0, 0}, {0.25, 3}, {0.5, 0}, {0.75, 3}, {1, 0}});
  }
  Movement& bite = a.movement("attack", 36, false);
  {
    Motion mo(bite);
    // Backs off by 10, lunges to -24 at 0.55, and then the swelling and the fade on the root
    // finish the insect off.
    mo.add(Humanoid::root, Channel::X, {{0, 0}, {0.4, 10}, {0.55, -24}, {1, 0}});
    mo.add(Humanoid::root, Channel::ScaleX, {{0, 1}, {0.5, 1.15}, {0.6, 1.3}, {1, 1.4}});
    mo.add(Humanoid::root, Channel::ScaleY, {{0, 1}, {0.5, 1.15}, {0.6, 1.3}, {1, 1.4}});
    // Keyed on the root alone; buildRecipe runs inheritOpacity after the builder, so the parts
    // need no fade of their own here.
    mo.add(Humanoid::root, Channel::Opacity, {{0, 255}, {0.6, 255}, {1, 0}});
    mo.add(Humanoid::armFront, Channel::Rotation, {{0, 0}, {0.4, -30}, {0.55, 25}, {1, 0}});
  }
  // The cast truncates: 0.55 * 36 is 19.8, so the event sits on frame 19, at the end of the lunge
  // and before the fade starts at 0.6.
  bite.event(int(0.55 * 36), "burst", Humanoid::root);
  idleLoop(a, h, "idle", 40);
  creatureReactions(a, h);
}

// Builds the spider with its own descent in place of walkCycle. Its movements are spelled "Walk"
// and "Attack" while the insect's are "walk" and "attack"; the names are plain strings, so the
// case matters.
void buildSpider(ArmatureFile& f, Armature& a) {
  const Color hide = Color::hex(0x2d2d2d), mark = Color::hex(0xe63946);
  addParts(f, a, "Spider",
           {{"leg_back", "root", 0, 40, 0, 1, 120, 60, 60, 8,
             [](Canvas& c, double w, double h) {
               for (int i = 0; i < 4; ++i) {
                 // The first two legs go left and the other two right, with odd ones shorter. At w
                 // = 120 the feet land at 8.7 and 33 on the left, 111.3 and 87 on the right.
                 double s = i < 2 ? -1 : 1, k = (i % 2) ? 0.5 : 0.95;
                 c.limb({{w / 2, 8}, {w / 2 + s * w * 0.3 * k, 4}, {w / 2 + s * w * 0.45 * k, h - 5}}, 5,
                        Color::hex(0x1a1a1a));
               }
             }},
            {"body", "root", 0, 44, 0, 3, 90, 90, 45, 60,
             [&](Canvas& c, double w, double h) {
               c.circle(w / 2, h * 0.42, w * 0.38,
                        {Paint::ball({w / 2, h * 0.42}, w * 0.38, hide), palette::outline, 3});
               c.polygon({{w / 2, h * 0.2}, {w * 0.6, h * 0.42}, {w / 2, h * 0.64}, {w * 0.4, h * 0.42}},
                         Style::fillOnly(mark));
             }},
            {"arm_back", "body", 20, 0, 0, 0, 0, 0, 0, 0, nullptr},
            {"leg_front", "root", 0, 34, 0, 2, 130, 60, 65, 8,
             [](Canvas& c, double w, double h) {
               for (int i = 0; i < 4; ++i) {
                 // Same layout as the back legs, but wider, thicker and lighter, so this set reads
                 // as the nearer one.
                 double s = i < 2 ? -1 : 1, k = (i % 2) ? 0.55 : 1.0;
                 c.limb({{w / 2, 8}, {w / 2 + s * w * 0.3 * k, 2}, {w / 2 + s * w * 0.46 * k, h - 5}}, 6,
                        Color::hex(0x333333));
               }
             }},
            {"head", "body", 0, -22, 0, 4, 60, 50, 30, 12,
             [](Canvas& c, double w, double h) {
               c.ellipse(w / 2, h * 0.45, w * 0.4, h * 0.36, {Color::hex(0x3a3a3a), palette::outline, 3});
               for (double x : {0.3, 0.45, 0.58, 0.72})
                 c.circle(w * x, h * 0.4, 4, {Color::hex(0xff1744), palette::outline, 1.5});
               c.polygon({{w * 0.35, h * 0.7}, {w * 0.4, h}, {w * 0.45, h * 0.7}},
                         Style::fillOnly(palette::white));
               c.polygon({{w * 0.55, h * 0.7}, {w * 0.6, h}, {w * 0.65, h * 0.7}},
                         Style::fillOnly(palette::white));
             }},
            {"arm_front", "head", 0, -10, 0, 5, 0, 0, 0, 0, nullptr},
            {"hand", "arm_front", 0, 0, 0, 5, 0, 0, 0, 0, nullptr}});
  Humanoid h = proportions(110, 40);
  // Coming down the thread: the legs paddle.
  Movement& walk = a.movement("Walk", 40, true);
  {
    Motion mo(walk);
    mo.add(Humanoid::legFront, Channel::ScaleX, {{0, 1}, {0.5, 0.8}, {1, 1}});
    mo.add(Humanoid::legBack, Channel::ScaleX, {{0, 0.8}, {0.5, 1}, {1, 0.8}});
    // The body swings from -5 to 5 and back once per loop, in time with the legs.
    mo.add(Humanoid::body, Channel::Rotation, {{0, -5}, {0.5, 5}, {1, -5}});
  }
  Movement& spit = a.movement("Attack", 40, false);
  {
    Motion mo(spit);
    // Squashes down until 0.35, then springs up to 1.12 at 0.5 while the head is thrust to -8.
    mo.add(Humanoid::body, Channel::ScaleY, {{0, 1}, {0.35, 0.85}, {0.5, 1.12}, {1, 1}});
    mo.add(Humanoid::head, Channel::Y, {{0, 0}, {0.35, 4}, {0.5, -8}, {1, 0}});
    mo.add(Humanoid::legFront, Channel::ScaleX, {{0, 1}, {0.35, 1.2}, {0.5, 0.9}, {1, 1}});
  }
  // Frame 20, the moment of full stretch; it has to move together with the 0.5 keys above.
  spit.event(int(0.5 * 40), "silk", Humanoid::root);
  creatureReactions(a, h);
}

void buildLavaSwarm(ArmatureFile& f, Armature& a) {
  const Color lava = Color::hex(0xff6d00), crust = Color::hex(0x4e1a0a);
  // Returns a drawer for one lump of lava, brighter at the core for a larger glow. Both lambdas
  // copy what they use, so each drawer stands alone, and the outline is in fractions of w and h so
  // that one shape serves body, limbs and head.
  auto blob = [=](double glow) {
    return [=](Canvas& c, double w, double h) {
      c.draw(
          Path()
              .moveTo(w * 0.1, h - 5)
              .quadTo(0, h * 0.4, w * 0.35, h * 0.2)
              .quadTo(w * 0.5, 0, w * 0.7, h * 0.2)
              .quadTo(w, h * 0.45, w * 0.9, h - 5)
              .close(),
          {Paint::radial({w * 0.5, h * 0.6}, 0, w * 0.6, {{0, lava.lighter(glow)}, {0.6, lava}, {1, crust}}),
           palette::outline, 3, true});
      // The first pair is spelled out because it gives the braced list its element type.
      for (auto [x, y] : {std::pair{0.3, 0.5}, {0.6, 0.35}, {0.7, 0.7}})
        c.ellipse(w * x, h * y, w * 0.08, h * 0.05, Style::fillOnly(crust.withAlpha(0.8)));
    };
  };
  addParts(f, a, "Lava",
           {{"leg_back", "root", 16, 14, 0, 1, 50, 40, 25, 6, blob(0.1)},
            {"body", "root", 0, 20, 0, 3, 130, 110, 65, 100, blob(0.35)},
            {"arm_back", "body", 30, 70, 60, 0, 34, 70, 17, 8, blob(0.1)},
            {"leg_front", "root", -20, 14, 0, 2, 54, 40, 27, 6, blob(0.2)},
            {"head", "body", -10, 88, 0, 4, 80, 60, 40, 54,
             [=](Canvas& c, double w, double h) {
               // Makes a drawer and calls it at once, so the eyes below land on top of the lump.
               blob(0.45)(c, w, h);
               c.circle(w * 0.3, h * 0.5, 7, {Color::hex(0xfff176), palette::outline, 2});
               c.circle(w * 0.55, h * 0.45, 5, {Color::hex(0xfff176), palette::outline, 2});
             }},
            {"arm_front", "body", -40, 66, 70, 6, 36, 80, 18, 8, blob(0.3)},
            {"hand", "arm_front", 0, -70, 0, 6, 0, 0, 0, 0, nullptr}});
  Humanoid h = proportions(150, 20);
  // Must equal the 70 that arm_front is given in the part list, and must be set before h goes to
  // walkCycle and the strike below.
  h.armRest = 70;
  walkCycle(a, h, "Walk", 50, 0.6);
  // Two slams in one strike: each is a gate hit.
  Movement& slam = a.movement("Attack", 54, false);
  {
    Motion mo(slam);
    // Raised over the head through the front, then brought down on the gate, twice.
    double up = 200 - h.armRest, down = 50 - h.armRest;
    // Keys are offsets from the rest pose: with armRest at 70, up is 130 and down is -20, which
    // puts the arm at 200 and 50.
    mo.add(Humanoid::armFront, Channel::Rotation,
           {{0, 0}, {0.2, up}, {0.35, down}, {0.55, up}, {0.7, down}, {1, 0}});
    // The back arm, the lean and the squash share the front arm's key times, so both blows land as
    // one movement.
    mo.add(Humanoid::armBack, Channel::Rotation,
           {{0, 0}, {0.2, 60}, {0.35, -10}, {0.55, 60}, {0.7, -10}, {1, 0}});
    mo.add(Humanoid::body, Channel::Rotation, {{0, 0}, {0.2, 8}, {0.35, -10}, {0.55, 8}, {0.7, -10}, {1, 0}});
    mo.add(Humanoid::body, Channel::ScaleY,
           {{0, 1}, {0.2, 1.1}, {0.35, 0.85}, {0.55, 1.1}, {0.7, 0.85}, {1, 1}});
  }
  // One event per blow, on frames 18 and 37 (18.9 and 37.8 truncated), matching the down keys at
  // 0.35 and 0.7. Retiming the arms means retiming these too.
  slam.event(int(0.35 * 54), "slam", Humanoid::root);
  slam.event(int(0.7 * 54), "slam", Humanoid::root);
  commonReactions(a, h);
  idleLoop(a, h, "idle", 50);
}

}  // namespace assetgen::monsters
