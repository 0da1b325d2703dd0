#include "enemies/ZoombieFactory.h"

#include <string>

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

template <class Kind>
Monster* make(Lane lane) {
  return Kind::create(lane);
}

struct KindEntry {
  const char* animation;
  Create create;  // null for the bosses, which come later
};

// In TypeOfMonster order.
constexpr KindEntry kKinds[kMonsterCount] = {
    {"Worker", &make<ZoomBieWorker>},
    {"Skating", &make<ZoomBieSkateBoard>},
    {"Harley", &make<ZoomBieHarley>},
    {"gobin", &make<Goblin>},
    {"phong lao", &make<ZoomBieJavelin>},
    {"giap", &make<ZoomBieCuirass>},
    {"rambo", &make<ZoomBieRamboHammer>},
    {"marine", &make<ZoomBieMarine>},
    {"Buff Speeder", &make<ZoomBieBuff>},
    {"Healer", &make<ZoomBieHealer>},
    {"kamikaze", &make<ZoomBieBoomb>},
    {"Bug", &make<ZoomBieZerg>},
    {"Spider ", &make<ZoomBieSling>},
    {"dracula", &make<ZoomBieDracula>},
    {"tau luon", &make<ZoomBieKite>},
    {"Police", &make<ZoomBiePolice>},
    {"Orc3", nullptr},
    {"Biozara 2", nullptr},
    {"Ninja", nullptr},
    {"boss tank", nullptr},
    {"Predator", nullptr},
    {"Final boss", nullptr},
    {"NewAnimation", &make<ZoomBieBossMini>},
};

bool knownKind(int kind) { return kind >= 0 && kind < kMonsterCount; }

}  // namespace

ZoombieFactory* ZoombieFactory::sharedInstance() {
  static ZoombieFactory* instance = new ZoombieFactory();
  return instance;
}

const char* ZoombieFactory::animationNameOf(TypeOfMonster kind) {
  return knownKind(kind) ? kKinds[kind].animation : "";
}

Monster* ZoombieFactory::createZoombie(TypeOfMonster kind, Lane lane) {
  if (!knownKind(kind)) {
    engine::logOnce("ZoombieFactory:kind:" + std::to_string(static_cast<int>(kind)),
                    engine::LogLevel::Warning, "ZoombieFactory",
                    "unknown monster kind " + std::to_string(static_cast<int>(kind)));
    return nullptr;
  }
  const KindEntry& entry = kKinds[kind];
  if (!entry.create) {
    engine::logOnce("ZoombieFactory:boss:" + std::to_string(static_cast<int>(kind)),
                    engine::LogLevel::Warning, "ZoombieFactory",
                    std::string("boss \"") + entry.animation + "\" is not available");
    return nullptr;
  }
  Monster* monster = entry.create(lane);
  if (!monster) return nullptr;
  monster->setType(kind);
  monster->initStar(kind);
  return monster;
}
