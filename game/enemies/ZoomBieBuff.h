#pragma once
// The speed buffer: from its post, every 2 seconds, speeds up the rearmost
// walker that has no speed buff yet.

#include "enemies/SupportZombie.h"

class ZoomBieBuff : public SupportZombie {
 public:
  static constexpr TypeOfMonster kKind = ZOOMBIE_BUFF;

  static ZoomBieBuff* create(Lane lane);

 private:
  friend class Monster;
  ZoomBieBuff() : SupportZombie(kKind) {}
  void endBuff() override;
};
