// The bot in a battle: boards, lessons, items, then the monster most
// dangerous to the gate with the best weapon it has for it.
#include <limits>
#include <vector>

#include "autopilot.h"
#include "battle/Item.h"
#include "battle/MainGameScreen.h"
#include "enemies/Monster.h"
#include "engine/director.h"
#include "engine/headless_runner.h"
#include "engine/label_bmfont.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/sprite.h"
#include "ui/MyMenu.h"
#include "weapons/WeaponItemAP.h"

namespace {

constexpr int kTagLesson = MainGameScreen::kTagLesson;
constexpr int kTagResist = MainGameScreen::kTagResist;

// A node counts as shown only if it and all its ancestors are visible, since hiding a parent
// leaves the child's own flag set.
bool shown(const engine::Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

// Enabled, visible buttons under `root`, front-most last.
void collectButtons(engine::Node* root, std::vector<engine::MenuItem*>& out) {
  for (engine::Node* child : root->getChildren()) {
    if (!child->isVisible()) continue;
    if (auto* item = dynamic_cast<engine::MenuItem*>(child)) {
      if (item->isEnabled()) out.push_back(item);
      // The search does not go inside a menu item, so an item's own children are not listed as
      // separate buttons.
      continue;
    }
    collectButtons(child, out);
  }
}

// Reads the count from the label, as a player would. A missing button, a hidden label or text that
// is not a number all give 0.
int ammoShown(WeaponItemAP* button) {
  engine::LabelBMFont* label = button ? button->getAmmoLabel() : nullptr;
  if (!label || !label->isVisible()) return 0;
  return std::atoi(label->getString().c_str());
}

}  // namespace

// Takes one action per free frame, in order of urgency. A running hold comes before everything
// else; then whichever of boards, lessons and items first returns true ends the turn, and fighting
// is left for when none of them does.
void Autopilot::onBattle(MainGameScreen* battle) {
  if (holdFrames_ > 0) {
    // A held gun or saw follows its target until the hold ends.
    --holdFrames_;
    Monster* target = mostDangerous(battle);
    if (target && fingerDown_) {
      const engine::Rect r = target->getMrect();
      const engine::Vec2 aim{r.midX(), r.midY()};
      runner_.touchMove(aim);
      fingerAt_ = aim;
    }
    // The count reaches 0 on the last held frame and the finger is lifted there, even if no target
    // is left. A hold of 30 thus lasts 30 calls.
    if (holdFrames_ == 0 && fingerDown_) {
      runner_.touchUp(fingerAt_);
      fingerDown_ = false;
    }
    return;
  }
  // Runs before any new action, while the notice can still be matched to the last attack.
  learnResists(battle);
  if (handleBattleBoards(battle)) return;
  if (handleLessons(battle)) return;
  if (pickItems(battle)) return;
  fight(battle);
}

bool Autopilot::handleBattleBoards(MainGameScreen* battle) {
  // Returns true for as long as a board is up, even on frames without a tap, so nothing behind it
  // is played.
  if (!battle->getIsShowingNewZoombie() && !battle->getIsShowingNewWeapon()) return false;
  // Read the board a moment, then close it with its own button.
  if (screenFrames_ % 90 != 0) return true;
  std::vector<engine::MenuItem*> buttons;
  if (engine::Node* board = battle->getZombieBoard(); board && battle->getIsShowingNewZoombie())
    collectButtons(board, buttons);
  else
    collectButtons(battle, buttons);
  // Never the tray or the pause button.
  std::erase_if(buttons, [battle](engine::MenuItem* item) {
    return item->getParent() == battle->getWeaponMenu() || dynamic_cast<WeaponItemAP*>(item);
  });
  // Buttons are collected in drawing order, so the last one lies on top.
  if (!buttons.empty()) tapNode(buttons.back());
  return true;
}

bool Autopilot::handleLessons(MainGameScreen* battle) {
  std::vector<engine::Node*> lesson;
  for (engine::Node* child : battle->getChildren())
    if (child->getTag() == kTagLesson && child->isVisible()) lesson.push_back(child);
  if (lesson.empty()) return false;
  // Acts on every 20th counted frame only, but still claims the turn in between so that no
  // fighting interrupts the lesson.
  if (screenFrames_ % 20 != 0) return true;
  // The lesson's own button first: the tray slot it points at.
  for (engine::Node* node : lesson)
    if (auto* menu = dynamic_cast<engine::Menu*>(node)) {
      std::vector<engine::MenuItem*> buttons;
      collectButtons(menu, buttons);
      if (!buttons.empty()) {
        tapNode(buttons.front());
        pause(10);
        return true;
      }
    }
  // Then the move the hand shows, from where the hand starts.
  engine::Vec2 start = lesson.front()->getPosition();
  for (engine::Node* node : lesson)
    if (node->getPosition().x < start.x) start = node->getPosition();
  const float width = engine::Director::instance().getWinSize().width;
  // The knife lesson wants a stroke: on a field 1000 wide it runs 300 to the right. Other weapons
  // get a tap.
  if (battle->getTypeOfWeapon() == KNIFE)
    swipe(start, {start.x + 0.3f * width, start.y}, 2);
  else
    tap(start);
  pause(20);
  return true;
}

// Queues a tap for the first shown item only; others are picked up on later turns.
bool Autopilot::pickItems(MainGameScreen* battle) {
  for (engine::Node* child : battle->getChildren()) {
    auto* item = dynamic_cast<Item*>(child);
    if (!item || !shown(item)) continue;
    tap(item->getPosition());
    pause(2);
    return true;
  }
  return false;
}

// The living, visible monster whose left edge is furthest left, or null if there is none. On a tie
// the one earlier in the child list is kept.
Monster* Autopilot::mostDangerous(MainGameScreen* battle) const {
  const float width = engine::Director::instance().getWinSize().width;
  Monster* best = nullptr;
  float bestX = std::numeric_limits<float>::max();
  for (engine::Node* child : battle->getChildren()) {
    auto* monster = dynamic_cast<Monster*>(child);
    if (!monster || !shown(monster) || monster->getState() == STATE_DIE || monster->getBlood() <= 0) continue;
    const engine::Rect r = monster->getMrect();
    // Skips monsters whose left edge is still beyond the right side of the screen.
    if (r.minX() > width) continue;  // not on the field yet
    if (r.minX() < bestX) {
      bestX = r.minX();
      best = monster;
    }
  }
  return best;
}

bool Autopilot::weaponUsable(MainGameScreen* battle, int kind) const {
  WeaponItemAP* button = battle->getWeaponItem(kind);
  if (!button || !shown(button) || !button->isEnabled()) return false;
  // These two need no ammunition, so their label is not consulted.
  if (kind == KNIFE || kind == CHAINSAW) return true;
  return ammoShown(button) > 0;
}

// Takes the first weapon in order of preference that is usable and not known to be resisted by
// this kind of monster. If shotgun and machine gun are out of ammunition, for instance, the
// handgun is next.
int Autopilot::chooseWeapon(MainGameScreen* battle, const Monster* target) {
  const int kind = target->getType();
  for (int weapon : {SHOTGUN, MACHINEGUN, HANDGUN, FIREGUN, SHOCKGUN, KNIFE, CHAINSAW})
    if (weaponUsable(battle, weapon) && !resisted_.count({kind, weapon})) return weapon;
  // The fallback when every weapon is unusable or resisted, so the caller always has something to
  // attack with.
  return KNIFE;
}

void Autopilot::learnResists(MainGameScreen* battle) {
  if (lastHitKind_ < 0) return;
  if (engine::Node* notice = battle->getChildByTag(kTagResist); notice && notice->isVisible())
    resisted_.insert({lastHitKind_, lastHitWeapon_});
  // Cleared whether or not a notice was seen, so each attack is judged once and a later notice is
  // not blamed on it.
  lastHitKind_ = -1;
}

void Autopilot::fight(MainGameScreen* battle) {
  Monster* target = mostDangerous(battle);
  if (!target) return;
  const int weapon = chooseWeapon(battle, target);
  // Changing weapon takes a turn of its own: the tray slot is tapped, and the attack follows on a
  // later call, when the target is chosen afresh.
  if (battle->getTypeOfWeapon() != weapon) {
    tapNode(battle->getWeaponItem(weapon));
    pause(3);
    return;
  }
  const engine::Rect r = target->getMrect();
  const engine::Vec2 aim{r.midX(), r.midY()};
  const float width = engine::Director::instance().getWinSize().width;
  // Remembered for learnResists, which checks on the next free turn whether this pairing brought
  // up the resist notice.
  lastHitKind_ = target->getType();
  lastHitWeapon_ = weapon;
  switch (weapon) {
    case KNIFE:
      // A stroke through the target: at width 1000 and aim.x 500 it runs from 430 to 570.
      swipe({aim.x - 0.07f * width, aim.y}, {aim.x + 0.07f * width, aim.y}, 3);
      pause(4);
      break;
    case HANDGUN:
    case SHOTGUN:
      tap(aim);
      pause(6);
      break;
    default:
      // Held weapons: the finger goes down on the target and follows it.
      runner_.touchDown(aim);
      fingerDown_ = true;
      fingerAt_ = aim;
      holdFrames_ = 30;
      break;
  }
}
