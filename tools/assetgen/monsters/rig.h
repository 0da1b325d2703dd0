#pragma once
// The shared body plan of the walking monsters: a cartoon humanoid facing
// left (towards the gate), its parts drawn into the kind's atlas and joined
// into bones, and the motions every kind reuses (walk, strike, hit, death).
// Armature space: feet at (0, 0), y up; rotation clockwise, so a positive
// arm rotation swings the arm forward.

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "draw/armature_writer.h"

namespace assetgen::monsters {

using draw::Armature;
using draw::ArmatureFile;
using draw::Canvas;
using draw::Color;
using draw::Movement;

// Draws a part picture of size (w, h); the part's pivot is given separately.
using PartDrawer = std::function<void(Canvas&, double w, double h)>;

// Adds a picture to the atlas and returns its anchor for a pivot at pixel
// (pivotX, pivotY) from the top left.
struct Anchor {
  double x, y;
};
Anchor addPart(ArmatureFile& file, const std::string& frame, int w, int h, double pivotX, double pivotY,
               const PartDrawer& draw);

struct HumanoidLook {
  std::string prefix{};  // frame names are prefix + "_" + part + ".png"
  double height = 140;   // feet to the top of the head
  double bulk = 1;       // width of torso and limbs
  double headScale = 1;
  Color skin = Color::hex(0x8fbf6a);
  Color shirt = Color::hex(0x6c7a89);
  Color pants = Color::hex(0x4a4060);
  Color shoes = Color::hex(0x3a2a20);
  double armRest = 75;  // zombie arms reach forward
  bool hunch = false;
  // Riders: the hips sit on a seat at this offset from the standing hips,
  // and the legs are drawn bent, thigh forward and shin down to the pegs.
  double seatX = 0, seatY = 0;
  bool seated = false;
  // Extra drawing over the default parts (armour, badges, hair, hats...).
  PartDrawer torsoDecor{}, headDecor{}, armDecor{}, legDecor{};
};

// Bone names of the humanoid, for motions and props.
struct Humanoid {
  double height, hipY, shoulderY, neckY, legLength, armLength;
  double armRest;
  double hipX = 0, hipAbove = 0;  // where the hips sit in armature space (riders sit higher)
  static constexpr const char* root = "root";
  static constexpr const char* body = "body";
  static constexpr const char* head = "head";
  static constexpr const char* armBack = "arm_back";
  static constexpr const char* armFront = "arm_front";
  static constexpr const char* legBack = "leg_back";
  static constexpr const char* legFront = "leg_front";
  static constexpr const char* hand = "hand";  // a display-less bone at the front hand for props
};

Humanoid buildHumanoid(ArmatureFile& file, Armature& armature, const HumanoidLook& look);

// A prop picture carried on `parent` (for example Humanoid::hand).
void addProp(ArmatureFile& file, Armature& armature, const std::string& boneName, const std::string& parent,
             const std::string& frame, int w, int h, double pivotX, double pivotY, double x, double y,
             double rotation, double z, const PartDrawer& draw);

// Collects key frames channel by channel and writes them to the movement
// when it goes out of scope, each bone keyed at the union of its channels'
// frames with every channel interpolated there, so channels never disturb
// one another.
enum class Channel { X, Y, Rotation, ScaleX, ScaleY, Opacity, Display };
class Motion {
 public:
  explicit Motion(Movement& m) : movement_(m) {}
  ~Motion();
  Motion(const Motion&) = delete;
  Motion& operator=(const Motion&) = delete;
  // (time in 0..1 of the duration, value) pairs.
  void add(const std::string& bone, Channel ch, std::initializer_list<std::pair<double, double>> at);
  void add(const std::string& bone, Channel ch, const std::vector<std::pair<double, double>>& at);

 private:
  Movement& movement_;
  std::vector<std::pair<std::string, std::array<std::vector<std::pair<int, double>>, 7>>> tracks_;
};

// Standard motions. Each adds one movement to `armature` and returns it.
Movement& walkCycle(Armature& a, const Humanoid& h, const std::string& name, int duration, double stride = 1);
Movement& idleLoop(Armature& a, const Humanoid& h, const std::string& name, int duration = 60);
// Overhead strike with the front arm: raised over the shoulder (higher with
// `reach`), brought down in front to `hitAngle` (the arm's angle from hanging,
// clockwise) at the impact frame, which carries `event` (none when empty).
Movement& strike(Armature& a, const Humanoid& h, const std::string& name, int duration,
                 const std::string& event, double reach = 1, double hitAngle = 45);
// A wind-up held to the end: front arm raised to `raise` degrees from hanging
// (overhead and back by default), body crouched and trembling.
Movement& windUp(Armature& a, const Humanoid& h, const std::string& name, int duration, double raise = 215);
// Arms raised and shaken (buffs, calls, shields); optional events spread evenly.
Movement& cheer(Armature& a, const Humanoid& h, const std::string& name, int duration);
// Hits: "normal" jolts back, "fire" flinches and shakes, "shock" jitters.
enum class HitKind { Normal, Fire, Shock };
Movement& hitReaction(Armature& a, const Humanoid& h, const std::string& name, HitKind kind,
                      int duration = 24);
// Deaths fall backwards (forward = false) or on the face; `fade` fades out at the end.
Movement& death(Armature& a, const Humanoid& h, const std::string& name, bool forward, HitKind kind,
                bool fade, int duration = 54);
// Frame events spread over a movement on the root bone: `count` events
// named `name` from `first` to `last` (inclusive).
void volley(Movement& m, const std::string& name, int count, int first, int last);

// A rider's death: the rider tips off its seat from the hips and lands
// beside the vehicle, which rolls on forward along the ground.
Movement& riderDeath(Armature& a, const Humanoid& h, const std::string& name, bool forward, HitKind kind,
                     const std::string& vehicle, int duration = 54);

// The common death and hit set: die, die_2, die_fire, die_lightning,
// get_hit, get_fire_hit, get_lightning_hit.
void commonReactions(Armature& a, const Humanoid& h);
// The same set for riders of `vehicle` (a prop bone on the root).
void riderReactions(Armature& a, const Humanoid& h, const std::string& vehicle);
// The same set for crawlers (insects, spiders): squash on hits, and on
// death a flip onto the back about the body's centre at `h.hipY`.
void creatureReactions(Armature& a, const Humanoid& h);

// The engine gives each bone only its own key opacity. Recipes fade whole
// armatures by keying the root, so this passes every bone's key opacity on
// to its descendants, key frame by key frame, leaving the motion unchanged.
void inheritOpacity(Armature& a);

}  // namespace assetgen::monsters
