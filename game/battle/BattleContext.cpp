/*
 * Keeps the pointer to the running battle and turns a boss's strike into lost gate blood and a
 * shake.
 */
#include "battle/BattleContext.h"

#include "battle/GateLane.h"
#include "engine/director.h"

namespace {
BattleContext* current = nullptr;

constexpr float kShakeTime = 0.025f;
constexpr float kShakeFraction = 0.005f;
}  // namespace

BattleContext* BattleContext::getInstance() { return current; }

void BattleContext::setInstance(BattleContext* battle) { current = battle; }

void BattleContext::bossHitGate(int damage, int shakes) {
  GateLane* gate = getGate();
  if (!gate) return;
  gate->decreasBlood(damage);
  gate->setState(GATE_STATE_ATTACKED);
  // The amplitude is cut to a whole number: a window 1920 wide gives 9.
  if (shakes > 0)
    vibrateScreen(kShakeTime,
                  static_cast<int>(kShakeFraction * engine::Director::instance().getWinSize().width), shakes);
}
