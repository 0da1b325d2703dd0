#pragma once
// The orc giant: walks in, advances a row at each move until it stands in
// front of the gate, calls workers while it is alone, and there punches or
// winds up its axe for a super attack that enough hits break into a stun.

#include "enemies/BossMonster.h"

class BossOrcGaint : public BossMonster {
 public:
  static constexpr TypeOfMonster kKind = BOSS_ORC_GAINT;
  enum Skill { SKILL_MOVE = 1, SKILL_PUNCH, SKILL_CALL, SKILL_SUPER, SKILL_COUNT = SKILL_SUPER };
  // Seconds after which an orc still walking in starts its skills anyway.
  static constexpr float kCallSeconds = 10;

  static BossOrcGaint* create(Lane lane);

  void updateMonster(float dt) override;
  void createAI() override;

 protected:
  void changeSkill() override;
  std::vector<int> skillCandidates() override;
  void useSkill(int skill) override;
  void randomTargetPos() override;

 private:
  friend class Monster;
  BossOrcGaint();
  void updateCallMonster(float dt);
  void puncAxe();
  void afterPuncAxe();
  void prepareCutAxe();
  void cutAxe();
  void afterCutAxe();
};
