/*
 * Keeps the registered battle as a plain pointer, without owning it.
 */
#include "battle/BattleContext.h"

namespace {
BattleContext* current = nullptr;
}

BattleContext* BattleContext::getInstance() { return current; }

void BattleContext::setInstance(BattleContext* battle) { current = battle; }
