#pragma once
// The flame and the electric bolt the two energy guns leave on the field:
// plain pictures standing on their lower edge that play their animation once
// and take themselves away.

#include <string>

#include "engine/sprite.h"

class EffectSprite : public engine::Sprite {
 public:
  // Stops the animation where it is.
  void stopEffect() { stopAllActions(); }
  void remove(engine::Node* node) { node->removeFromParentAndCleanup(true); }

 protected:
  explicit EffectSprite(std::string sheet) : sheet_(std::move(sheet)) {}
  // False for an empty frame name (an unknown type) or a missing frame.
  bool initEffect(const std::string& frame);
  // The sheet's animation once, then remove().
  void runEffect();

 private:
  std::string sheet_;
};

enum TypeOfFlame { FLAME_NORMAL = 0 };

class Flame : public EffectSprite {
 public:
  static Flame* create(int type);
  void runFlame() { runEffect(); }
  void stopFlame() { stopEffect(); }

 protected:
  Flame() : EffectSprite("fire.plist") {}
};

enum TypeOfShock { SHOCK_NORMAL = 0 };

class Shock : public EffectSprite {
 public:
  static Shock* create(int type);
  void runShock() { runEffect(); }
  void stopShock() { stopEffect(); }

 protected:
  Shock() : EffectSprite("shock_gun.plist") {}
};
