// The bosses' missiles the player can burst: the ninja's bombs and the
// queen's bubbles, their lists, and what each weapon's reach does to them.

#include <vector>

#include "battle/MainGameScreen.h"
#include "enemies/BoomNinja.h"
#include "enemies/BubblePoison.h"
#include "engine/ref_ptr.h"
#include "weapons/Wound.h"

namespace {

// Those of `list` not yet burst that `reaches` touches, collected first:
// bursting never reshapes the list under the loop.
template <class Missile>
std::vector<engine::RefPtr<Missile>> reached(const engine::RefVector<Missile>& list,
                                             const std::function<bool(const engine::Rect&)>& reaches) {
  // The entries are counted references, so a missile that leaves the screen's list while it bursts
  // stays alive until the caller's loop is done with it.
  std::vector<engine::RefPtr<Missile>> found;
  for (Missile* missile : list)
    if (!missile->getIsDestroy() && reaches(missile->getBoundingBox())) found.emplace_back(missile);
  return found;
}

}  // namespace

void MainGameScreen::addBoomNinja(BoomNinja* bomb) { boomNinjas_.pushBack(bomb); }

void MainGameScreen::removeBoomNinja(BoomNinja* bomb) { boomNinjas_.eraseObject(bomb); }

void MainGameScreen::removeEffectBoomNinja(engine::Node* node) {
  // The list and the parent may hold the last references, so this one keeps the node valid between
  // the two removals.
  engine::RefPtr<engine::Node> keep(node);
  boomNinjas_.eraseObject(dynamic_cast<BoomNinja*>(node));
  node->removeFromParentAndCleanup(true);
}

void MainGameScreen::addBubblePoisonToList(BubblePoison* bubble) { bubblePoisons_.pushBack(bubble); }

void MainGameScreen::removeBubblePoison(BubblePoison* bubble) { bubblePoisons_.eraseObject(bubble); }

void MainGameScreen::removeEffectBubblePoison(engine::Node* node) {
  engine::RefPtr<engine::Node> keep(node);
  bubblePoisons_.eraseObject(dynamic_cast<BubblePoison*>(node));
  node->removeFromParentAndCleanup(true);
}

// Each list is gathered in full just before its own loop, so bubbles are tested only after the
// bombs have burst.
void MainGameScreen::burstMissiles(const std::function<bool(const engine::Rect&)>& reaches) {
  for (auto& bomb : reached(boomNinjas_, reaches)) bomb->burst();
  for (auto& bubble : reached(bubblePoisons_, reaches)) bubble->burst();
}

void MainGameScreen::burstMissilesIn(const engine::Rect& area) {
  burstMissiles([&area](const engine::Rect& box) { return box.intersectsRect(area); });
}

void MainGameScreen::burstAllMissiles() {
  burstMissiles([](const engine::Rect&) { return true; });
}

// Bubbles burst at the first segment that crosses them, while a bomb gains one hit per call and
// bursts when its count equals BoomNinja::kKnifeHitsToBurst. The caller passes one segment at a
// time, so a single swipe tested with several segments can add several hits.
void MainGameScreen::burstMissilesByKnife(Wound* segment) {
  auto crosses = [segment](const engine::Rect& box) { return isCollisionWithKfine(box, segment); };
  std::vector<engine::RefPtr<BoomNinja>> defused;
  for (auto& bomb : reached(boomNinjas_, crosses)) {
    bomb->setCoutKnifeHit(bomb->getCoutKnifeHit() + 1);
    // The test is for equality, so a bomb whose count is already past the limit is not burst again
    // from here.
    if (bomb->getCoutKnifeHit() == BoomNinja::kKnifeHitsToBurst) defused.push_back(bomb);
  }
  for (auto& bomb : defused) bomb->burst();
  for (auto& bubble : reached(bubblePoisons_, crosses)) bubble->burst();
}
