#include "enemies/KamikazeZombie.h"

#include "battle/BattleContext.h"

void KamikazeZombie::updateMonster(float dt) {
  Monster::updateMonster(dt);
  updateRect(0.5f);
}

void KamikazeZombie::createAI() {
  if (passedTriggerLine()) setState(STATE_READY_ATTACK);
  if (getState() == STATE_NEW) setState(STATE_READY_WALK);
  if (getState() == STATE_READY_WALK) monsterMove();
  if (getState() == STATE_READY_ATTACK) explosive();
  if (getState() == STATE_READY_DIE) die();
  if (getState() == STATE_READY_HIT) {
    // A hit reported as the blast starts plays nothing: the blast goes on.
    if (getPrevState() == STATE_ATTACK) {
      setState(STATE_ATTACK);
    } else {
      getHit();
    }
  }
}

void KamikazeZombie::explosive() {
  setState(STATE_ATTACK);
  setTypeApply(APPLY_NONE);
  stopAllActionsAndMovement();
  playOnce(blastMovement_, [this] { endExplosive(); });
  onFrameEvent([this] { hitGate(); });
}

void KamikazeZombie::endExplosive() {
  // The roster may hold the last reference.
  engine::RefPtr<Monster> self(this);
  removeFromParentAndCleanup(true);
  if (BattleContext* context = battle()) context->getMonsters().eraseObject(this);
}

void KamikazeZombie::afterGetHit(engine::Armature*, engine::MovementEventType, const std::string&) {
  stopMovement();
  // Back to what it was doing; only a walk needs restarting.
  setState(getPrevState() == STATE_WALK ? STATE_READY_WALK : getPrevState());
}
