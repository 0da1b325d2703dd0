#pragma once
// The energy shield the armoured and the ultimate boss raise: a tenth of
// the boss's blood that the battle drains first, a glowing picture on the
// boss, and a bar under the boss blood bar. The boss owns one and decides
// when it rises; this keeps the pictures and the blood in step.

#include "engine/geometry.h"
#include "engine/ref_ptr.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine
class Monster;

// How one boss's shield looks: its pictures, where it sits and how a hit and
// the break play.
struct BossShieldLook {
  const char* frame;      // its first glow frame
  engine::Vec2 offset;    // from the boss's anchor, in content heights
  const char* glowSheet;  // plays while it stands
  const char* hitSheet;
  // True: a hit plays the glow once, then the hit forever (the tank); false:
  // the hit once, then the glow forever (the queen).
  bool glowThenHit;
  const char* crackSheet;
  const char* raiseSound;  // null for none
};

class BossShield {
 public:
  // What a fresh shield holds, as a share of the boss's max blood.
  static constexpr float kShare = 0.1f;
  // Tags inside the bar's frame.
  static constexpr int kTagDisabled = 1;
  static constexpr int kTagBar = 2;

  explicit BossShield(const BossShieldLook& look);
  ~BossShield();

  // The picture on `boss` (hidden, glowing) and the bar beside the boss's
  // blood bar frame in the battle layer (empty, hidden).
  void create(Monster& boss, engine::Sprite* bloodFrame);

  float getBlood() const { return blood_; }
  void setBlood(float value) { blood_ = value; }
  bool isUp() const { return up_; }
  // A full shield's blood for a boss of `maxBlood`; it stands only once raised.
  void charge(int maxBlood);
  // Up and shown, the bar in place of the disabled picture.
  void raise();
  // A hit landed on it.
  void hit();
  // Down: the bar gives way to the disabled picture and the picture cracks.
  void drop();
  // What is left, in % of a full shield.
  float percentage(int maxBlood) const;
  void updateBar(int maxBlood);
  // The rectangle weapons hit while it stands, centred on the boss at (x, y)
  // of height `bossHeight`.
  engine::Rect box(engine::Vec2 at, float bossHeight) const;

  engine::Sprite* getSprite() const { return sprite_.get(); }
  engine::Sprite* getBarFrame() const { return barFrame_.get(); }
  engine::ProgressTimer* getBar() const { return bar_.get(); }

 private:
  void glowForever();
  void setBarShown(bool shown);

  BossShieldLook look_;
  float blood_ = 0;
  bool up_ = false;
  engine::RefPtr<engine::Sprite> sprite_;  // child of the boss
  engine::RefPtr<engine::Sprite> barFrame_;
  engine::RefPtr<engine::ProgressTimer> bar_;
};
