/*
 * Turns a kind number into a monster through a table of creation functions indexed by that number.
 * createZoombie() checks the range, lets the kind's class build the monster, and then gives it its
 * type and stars; a failure at either step comes back as null.
 */
#include "enemies/ZoombieFactory.h"

#include <string>

#include "data/MonsterKinds.h"
#include "enemies/BossAmored.h"
#include "enemies/BossBiohazas.h"
#include "enemies/BossNinja.h"
#include "enemies/BossOrcGaint.h"
#include "enemies/BossPredator.h"
#include "enemies/BossUltimate.h"
#include "enemies/Goblin.h"
#include "enemies/ZoomBieBoomb.h"
#include "enemies/ZoomBieBossMini.h"
#include "enemies/ZoomBieBuff.h"
#include "enemies/ZoomBieCuirass.h"
#include "enemies/ZoomBieDracula.h"
#include "enemies/ZoomBieHarley.h"
#include "enemies/ZoomBieHealer.h"
#include "enemies/ZoomBieJavelin.h"
#include "enemies/ZoomBieKite.h"
#include "enemies/ZoomBieMarine.h"
#include "enemies/ZoomBiePolice.h"
#include "enemies/ZoomBieRamboHammer.h"
#include "enemies/ZoomBieSkateBoard.h"
#include "enemies/ZoomBieSling.h"
#include "enemies/ZoomBieWorker.h"
#include "enemies/ZoomBieZerg.h"
#include "engine/log.h"

namespace {

using Create = Monster* (*)(Lane);

// Gives each create() one common signature: a pointer to a function returning ZoomBieWorker* does
// not convert to one returning Monster*.
template <class Kind>
Monster* make(Lane lane) {
  return Kind::create(lane);
}

// In TypeOfMonster order.
constexpr Create kKinds[kMonsterCount] = {
    &make<ZoomBieWorker>,  &make<ZoomBieSkateBoard>, &make<ZoomBieHarley>,      &make<Goblin>,
    &make<ZoomBieJavelin>, &make<ZoomBieCuirass>,    &make<ZoomBieRamboHammer>, &make<ZoomBieMarine>,
    &make<ZoomBieBuff>,    &make<ZoomBieHealer>,     &make<ZoomBieBoomb>,       &make<ZoomBieZerg>,
    &make<ZoomBieSling>,   &make<ZoomBieDracula>,    &make<ZoomBieKite>,        &make<ZoomBiePolice>,
    &make<BossOrcGaint>,   &make<BossBiohazas>,      &make<BossNinja>,          &make<BossAmored>,
    &make<BossPredator>,   &make<BossUltimate>,      &make<ZoomBieBossMini>,
};

// Guards both tables, since a kind cast from a plain number can lie outside them.
bool knownKind(int kind) { return kind >= 0 && kind < kMonsterCount; }

}  // namespace

ZoombieFactory* ZoombieFactory::sharedInstance() {
  // Built at the first call and not deleted by this class.
  static ZoombieFactory* instance = new ZoombieFactory();
  return instance;
}

const char* ZoombieFactory::animationNameOf(TypeOfMonster kind) {
  // An unknown kind gives an empty name, not null, so the result can go straight into a
  // std::string.
  return knownKind(kind) ? kMonsterKinds[static_cast<std::size_t>(kind)].armatureName : "";
}

Monster* ZoombieFactory::createZoombie(TypeOfMonster kind, Lane lane) {
  if (!knownKind(kind)) {
    engine::logOnce("ZoombieFactory:kind:" + std::to_string(static_cast<int>(kind)),
                    engine::LogLevel::Warning, "ZoombieFactory",
                    "unknown monster kind " + std::to_string(static_cast<int>(kind)));
    return nullptr;
  }
  // The position in kKinds must equal the enumerator. An entry left out at the end would still
  // compile, as a null pointer, and crash here.
  Monster* monster = kKinds[kind](lane);
  if (!monster) return nullptr;
  monster->setType(kind);
  monster->initStar(kind);
  return monster;
}
