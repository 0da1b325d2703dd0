#pragma once
// The healer: from its post, every 2 seconds, gives the most injured monster
// 5 % of its maximum blood.

#include "enemies/SupportZombie.h"

class ZoomBieHealer : public SupportZombie {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_HEALER;

  static ZoomBieHealer* create(Lane lane);

  // Whether it is giving blood now: from the start of "buff" to its end.
  virtual bool getIsBuff() const { return isBuff_; }
  virtual void setIsBuff(bool value) { isBuff_ = value; }

 private:
  friend class Monster;
  ZoomBieHealer() : SupportZombie(kKind) {}
  void startBuff() override { setIsBuff(true); }
  void endBuff() override;

  bool isBuff_ = false;
};
