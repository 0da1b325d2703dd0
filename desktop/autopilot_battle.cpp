// The bot in a battle: the pause board, boards and lessons, items, thrown
// weapons into crowds, then the drawn monster nearest the gate with the best
// weapon it has seen hurt that kind of monster.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "autopilot.h"
#include "autopilot_sight.h"
#include "battle/Item.h"
#include "battle/MainGameScreen.h"
#include "enemies/Monster.h"
#include "engine/director.h"
#include "engine/headless_runner.h"
#include "engine/label_bmfont.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "screens/PauseScreen.h"
#include "ui/MyMenu.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponItemAP.h"

namespace {

constexpr int kLessonGap = 20;
constexpr int kBoardReadFrames = 90;
constexpr int kHoldFrames = 30;
constexpr int kTapperGap = 6;
// Thrown weapons are kept for crowds: a grenade for three monsters within
// its blast, the drone for a lane of three, the bomb for eight on screen.
constexpr int kGrenadeCrowd = 3;
constexpr int kDroneCrowd = 3;
constexpr int kBombCrowd = 8;
constexpr int kThrowsKeptForShields = 2;

// A monster drawn taller than this share of the picture is a boss.
constexpr float kGiantHeight = 0.3f;
constexpr const char* kWindUpMark = "target_final_skill.png";

// Lane bands on screen, as fractions of the height (the drone's lanes).
constexpr std::array<float, 4> kLaneY{0.18f, 0.30f, 0.42f, 0.52f};
constexpr float kBandLow = 0.13f, kBandHigh = 0.56f;

int ammoShown(WeaponItemAP* button) {
  engine::LabelBMFont* label = button ? button->getAmmoLabel() : nullptr;
  if (!sight::shown(label)) return 0;
  return sight::numberIn(label->getString()).value_or(0);
}

// A death is drawn as its own movement.
bool playsDeath(Monster* monster) {
  const engine::ArmatureAnimation* animation = monster->getAnimation();
  if (!animation) return false;
  const std::string& movement = animation->getCurrentMovementID();
  return movement.starts_with("die") || movement.find("dead") != std::string::npos ||
         movement.find("death") != std::string::npos;
}

// The bosses' missiles a player learns to burst, by the pictures they show
// in flight: the ninja's bomb and the queen's bubble. Their burst and crack
// are drawn with other pictures, so a spent one is not shot again.
constexpr std::array<std::string_view, 2> kMissileLooks{"boom_ninja_0", "bubble_poison_0"};
// Each look is an animation of frames _00 to _05.
constexpr int kFramesPerLook = 6;

// A shield is drawn over a boss, whole or flashing from a hit.
constexpr std::array<std::string_view, 4> kShieldLooks{"shield_normal_ultimate_0", "shield_hit_ultimate_0",
                                                       "shield_boss_tank_0", "shield_tank_hit_0"};
template <std::size_t N>
std::vector<std::string> framesOf(const std::array<std::string_view, N>& looks) {
  std::vector<std::string> all;
  for (std::string_view look : looks)
    for (int i = 0; i < kFramesPerLook; ++i) all.push_back(std::string(look) + std::to_string(i) + ".png");
  return all;
}

// A picture not loaded for this battle is not on screen, and asking the cache
// for it would be counted as a missing one.
bool loaded(const std::string& name) { return engine::SpriteFrameCache::instance().hasSpriteFrame(name); }

// The frames of these looks that this battle has loaded, looked up once per
// question rather than once per node asked about.
template <std::size_t N>
std::vector<const engine::SpriteFrame*> loadedFrames(const std::array<std::string_view, N>& looks) {
  static const std::vector<std::string> names = framesOf(looks);
  std::vector<const engine::SpriteFrame*> frames;
  for (const std::string& name : names)
    if (loaded(name)) frames.push_back(engine::SpriteFrameCache::instance().getSpriteFrameByName(name));
  return frames;
}

bool showsOneOf(const engine::Node* node, const std::vector<const engine::SpriteFrame*>& frames) {
  const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  return sprite && sprite->getSpriteFrame() &&
         std::find(frames.begin(), frames.end(), sprite->getSpriteFrame()) != frames.end();
}

bool showsOneOfBelow(const engine::Node* root, const std::vector<const engine::SpriteFrame*>& frames) {
  if (!root || !root->isVisible()) return false;
  if (showsOneOf(root, frames)) return true;
  return std::any_of(root->getChildren().begin(), root->getChildren().end(),
                     [&frames](const engine::Node* child) { return showsOneOfBelow(child, frames); });
}

// The missile nearest the gate: it lands first.
engine::Rect nearestMissile(MainGameScreen* battle) {
  const std::vector<const engine::SpriteFrame*> missiles = loadedFrames(kMissileLooks);
  engine::Rect target;
  if (missiles.empty()) return target;
  for (engine::Node* child : battle->getChildren()) {
    if (!showsOneOf(child, missiles)) continue;
    const engine::Rect rect = sight::drawnRect(child);
    if (!sight::empty(rect) && (sight::empty(target) || rect.minX() < target.minX())) target = rect;
  }
  return target;
}

bool showsShield(const engine::Node* monster) {
  const std::vector<const engine::SpriteFrame*> shields = loadedFrames(kShieldLooks);
  return !shields.empty() && showsOneOfBelow(monster, shields);
}

// A thrown weapon's button sweeps a circle over itself while it refills;
// a throw then does nothing.
bool refilling(const engine::Node* button) {
  if (!button) return false;
  for (const engine::Node* child : button->getChildren())
    if (const auto* timer = dynamic_cast<const engine::ProgressTimer*>(child);
        timer && sight::shown(timer) && timer->getPercentage() > 0)
      return true;
  return false;
}

// A boss winding up its heavy skill shows the pulsing target mark over
// itself; enough hits before it ends break the skill.
bool showsWindUp(const engine::Node* monster, const engine::Texture* mark) {
  if (!mark) return false;
  for (const engine::Node* child : monster->getChildren())
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        sprite && sprite->getTexture() == mark && sight::shown(sprite))
      return true;
  return false;
}

int laneUnder(float feetY, float height) {
  int lane = 0;
  float best = 1e9f;
  for (int i = 0; i < static_cast<int>(kLaneY.size()); ++i)
    if (const float d = std::abs(feetY - kLaneY[i] * height); d < best) {
      best = d;
      lane = i;
    }
  return lane;
}

}  // namespace

std::vector<Autopilot::Seen> Autopilot::monstersOnScreen(MainGameScreen* battle) const {
  std::vector<Seen> seen;
  for (engine::Node* child : battle->getChildren()) {
    auto* monster = dynamic_cast<Monster*>(child);
    if (!monster || playsDeath(monster)) continue;
    const engine::Rect rect = sight::drawnRect(monster);
    if (sight::empty(rect)) continue;
    seen.push_back({monster, rect, monster->getArmatureData().name});
  }
  std::sort(seen.begin(), seen.end(),
            [](const Seen& a, const Seen& b) { return a.rect.minX() < b.rect.minX(); });
  return seen;
}

void Autopilot::onBattle(MainGameScreen* battle) {
  const PlayerTraits traits = traitsOf(kind_);
  if (holdFrames_ > 0) {
    // A held gun or saw follows its target until the hold ends.
    --holdFrames_;
    if (fingerDown_ && screenFrames_ % traits.decideEvery == 0) {
      if (traits.readsField && !sight::empty(nearestMissile(battle))) {
        // A missile in flight comes before the target held.
        holdFrames_ = 0;
      } else if (const std::vector<Seen> monsters = monstersOnScreen(battle); !monsters.empty()) {
        const engine::Vec2 aim = aimed(sight::centreOf(monsters.front().rect));
        runner_.touchMove(aim);
        fingerAt_ = aim;
      }
    }
    if (holdFrames_ == 0 && fingerDown_) {
      runner_.touchUp(fingerAt_);
      fingerDown_ = false;
    }
    return;
  }
  if (screenFrames_ % traits.decideEvery != 0) return;
  learnResists(battle);
  checkLastThrow(battle);
  if (handlePauseBoard()) return;
  if (handleBattleBoards(battle)) return;
  if (handleLessons(battle)) return;
  if (!traits.fights) return;
  if (!traits.readsField) return tapAnywhere();
  if (traits.picksItems && pickItems(battle)) return;
  fight(battle);
}

bool Autopilot::handlePauseBoard() {
  PauseScreen* board = PauseScreen::getInstance();
  if (!board || !sight::shown(board->getBoard())) return false;
  // Back to the battle with the board's own resume button, once it has landed.
  engine::MenuItem* resume = board->getResumeItem();
  if (resume && resume->isEnabled()) tapNode(resume);
  pause(20);
  return true;
}

bool Autopilot::handleBattleBoards(MainGameScreen* battle) {
  engine::Node* zombieBoard = battle->getZombieBoard();
  const bool boardUp =
      sight::shown(zombieBoard) || sight::shown(battle->getChildByTag(MainGameScreen::kTagDimLayer));
  if (!boardUp) return false;
  // Read the board a moment, then close it with its own button.
  if (screenFrames_ % kBoardReadFrames != 0) return true;
  std::vector<engine::MenuItem*> buttons;
  sight::collectButtons(sight::shown(zombieBoard) ? zombieBoard : battle, buttons);
  // Never the tray or the pause button.
  std::erase_if(buttons, [battle](engine::MenuItem* item) {
    return item->getParent() == static_cast<engine::Node*>(battle->getWeaponMenu()) ||
           dynamic_cast<WeaponItemAP*>(item) || item->getParent()->getParent() == battle;
  });
  if (!buttons.empty()) tapNode(buttons.back());
  return true;
}

bool Autopilot::handleLessons(MainGameScreen* battle) {
  std::vector<engine::Node*> lesson;
  for (engine::Node* child : battle->getChildren())
    if (child->getTag() == MainGameScreen::kTagLesson && sight::shown(child)) lesson.push_back(child);
  if (lesson.empty()) return false;
  if (screenFrames_ % kLessonGap != 0) return true;
  // The lesson's own button first: the tray slot it points at.
  for (engine::Node* node : lesson)
    if (auto* menu = dynamic_cast<engine::Menu*>(node)) {
      std::vector<engine::MenuItem*> buttons;
      sight::collectButtons(menu, buttons);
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
  const float width = sight::picture().size.width;
  // The knife's lesson shows a swipe; the gun's a tap.
  if (battle->getTypeOfWeapon() == KNIFE)
    swipe(start, {start.x + 0.3f * width, start.y}, 2);
  else
    tap(start);
  pause(20);
  return true;
}

bool Autopilot::pickItems(MainGameScreen* battle) {
  // Buttons drawn over the field take a touch before any item under them.
  std::vector<engine::MenuItem*> buttons;
  sight::collectButtons(battle, buttons);
  auto covered = [&buttons](engine::Vec2 point) {
    return std::any_of(buttons.begin(), buttons.end(),
                       [point](engine::MenuItem* b) { return sight::drawnRect(b).containsPoint(point); });
  };
  for (engine::Node* child : battle->getChildren()) {
    if (!dynamic_cast<Item*>(child)) continue;
    const engine::Rect rect = sight::drawnRect(child);
    if (sight::empty(rect)) continue;
    const float qx = rect.size.width / 4, qy = rect.size.height / 4;
    for (const engine::Vec2 point :
         {sight::centreOf(rect), engine::Vec2{rect.minX() + qx, rect.minY() + qy},
          engine::Vec2{rect.maxX() - qx, rect.minY() + qy}, engine::Vec2{rect.minX() + qx, rect.maxY() - qy},
          engine::Vec2{rect.maxX() - qx, rect.maxY() - qy}}) {
      if (covered(point)) continue;
      tap(aimed(point));
      pause(2);
      return true;
    }
  }
  return false;
}

bool Autopilot::weaponUsable(MainGameScreen* battle, int kind) const {
  WeaponItemAP* button = battle->getWeaponItem(kind);
  if (!button || !button->isEnabled() || sight::empty(sight::drawnRect(button))) return false;
  if (kind == KNIFE || kind == CHAINSAW) return true;
  return ammoShown(button) > 0;
}

bool Autopilot::selectWeapon(MainGameScreen* battle, int kind) {
  // The weapon in hand is the one last chosen on the tray.
  if (battle->getTypeOfWeapon() == kind) return false;
  tapNode(battle->getWeaponItem(kind));
  pause(3);
  return true;
}

int Autopilot::chooseWeapon(MainGameScreen* battle, const Seen& target) const {
  // Spread shots and bursts for the crowd; on one giant the held beams and
  // bursts, the handgun kept for what it alone bursts at once.
  static constexpr std::array kForCrowds{SHOTGUN, MACHINEGUN, HANDGUN, FIREGUN, SHOCKGUN, KNIFE, CHAINSAW};
  static constexpr std::array kForGiants{SHOCKGUN, MACHINEGUN, SHOTGUN, HANDGUN, FIREGUN, KNIFE, CHAINSAW};
  const bool giant = target.rect.size.height > kGiantHeight * sight::picture().size.height;
  for (int weapon : giant ? kForGiants : kForCrowds)
    if (weaponUsable(battle, weapon) && !resisted_.count({target.look, weapon})) return weapon;
  return -1;
}

int Autopilot::windUpWeapon(MainGameScreen* battle, const Seen& boss) const {
  // Enough hits break a wind-up: the weapon that hits most often, unless a
  // shield stands, which takes hits without counting them until it breaks.
  static constexpr std::array kFastest{MACHINEGUN, HANDGUN, SHOTGUN, SHOCKGUN, FIREGUN, KNIFE, CHAINSAW};
  static constexpr std::array kHardest{HANDGUN, SHOTGUN, SHOCKGUN, MACHINEGUN, FIREGUN, KNIFE, CHAINSAW};
  for (int weapon : showsShield(boss.node) ? kHardest : kFastest)
    if (weaponUsable(battle, weapon) && !resisted_.count({boss.look, weapon})) return weapon;
  return -1;
}

void Autopilot::learnResists(MainGameScreen* battle) {
  if (lastHitWeapon_ < 0) return;
  // The notice rises over the monster that shrugged the hit off.
  engine::Node* notice = battle->getChildByTag(MainGameScreen::kTagResist);
  const engine::Rect drawn = sight::drawnRect(notice);
  if (!sight::empty(drawn) && std::abs(drawn.midX() - lastHitRect_.midX()) < lastHitRect_.size.width + 60)
    resisted_.insert({lastHitLook_, lastHitWeapon_});
  lastHitWeapon_ = -1;
}

engine::Vec2 Autopilot::gunAim(MainGameScreen* battle, int weapon, engine::Vec2 target) const {
  // A tapped gun is drawn above the finger and fires from there: touch half
  // its drawn height below the target.
  for (engine::Node* child : battle->getChildren())
    if (auto* gun = dynamic_cast<Weapon*>(child); gun && gun->getType() == weapon && sight::shown(gun))
      return target - engine::Vec2(0, sight::drawnRect(gun).size.height / 2);
  return target;
}

bool Autopilot::throwAt(MainGameScreen* battle, int weapon, engine::Vec2 point) {
  if (selectWeapon(battle, weapon)) return true;
  lastThrow_ = weapon;
  ammoBeforeThrow_ = ammoShown(battle->getWeaponItem(weapon));
  tap(point);
  pause(6);
  return true;
}

void Autopilot::checkLastThrow(MainGameScreen* battle) {
  if (lastThrow_ < 0) return;
  if (ammoShown(battle->getWeaponItem(lastThrow_)) >= ammoBeforeThrow_) throwsThatFailed_.insert(lastThrow_);
  lastThrow_ = -1;
}

bool Autopilot::throwSomething(MainGameScreen* battle, const std::vector<Seen>& monsters) {
  const engine::Rect view = sight::picture();
  const float width = view.size.width, height = view.size.height;
  // A boss is worth a crowd, every throw at it shortening the fight; a few
  // throws are kept for a shield, which nothing else gets through quickly.
  auto worth = [&](const Seen& seen, int weapon) {
    if (seen.rect.size.height <= kGiantHeight * height) return 1;
    const bool spare = ammoShown(battle->getWeaponItem(weapon)) > kThrowsKeptForShields;
    return spare || showsShield(seen.node) ? kGrenadeCrowd : 1;
  };
  auto ready = [&](int weapon) {
    return !throwsThatFailed_.count(weapon) && weaponUsable(battle, weapon) &&
           !refilling(battle->getWeaponItem(weapon));
  };
  // The bomb when the field is full, or on a boss behind its drawn shield:
  // nothing else it holds gets through that.
  const bool shielded =
      std::any_of(monsters.begin(), monsters.end(), [](const Seen& seen) { return showsShield(seen.node); });
  if ((static_cast<int>(monsters.size()) >= kBombCrowd || shielded) && ready(HYDROBOMB))
    return throwAt(battle, HYDROBOMB, {0.5f * width, 0.35f * height});
  // The drone along the fullest lane.
  if (ready(DRONE)) {
    std::array<int, 4> perLane{};
    for (const Seen& seen : monsters)
      perLane[static_cast<std::size_t>(laneUnder(seen.rect.minY(), height))] += worth(seen, DRONE);
    const auto fullest = std::max_element(perLane.begin(), perLane.end());
    if (*fullest >= kDroneCrowd)
      return throwAt(battle, DRONE,
                     {0.15f * width, kLaneY[static_cast<std::size_t>(fullest - perLane.begin())] * height});
  }
  // The grenade into the thickest crowd.
  if (ready(GRENADE)) {
    int bestCount = 0;
    engine::Vec2 bestAt;
    for (const Seen& centre : monsters) {
      const engine::Vec2 at{centre.rect.midX(),
                            std::clamp(centre.rect.minY() + 10, kBandLow * height, kBandHigh * height)};
      int count = 0;
      for (const Seen& other : monsters)
        if (std::abs(other.rect.midX() - at.x) < 0.12f * width &&
            std::abs(laneUnder(other.rect.minY(), height) - laneUnder(at.y, height)) <= 1)
          count += worth(other, GRENADE);
      if (count > bestCount) {
        bestCount = count;
        bestAt = at;
      }
    }
    if (bestCount >= kGrenadeCrowd) return throwAt(battle, GRENADE, aimed(bestAt));
  }
  return false;
}

void Autopilot::tapAnywhere() {
  const engine::Rect view = sight::picture();
  std::uniform_real_distribution<float> x(view.minX(), view.maxX()), y(view.minY(), view.maxY());
  tap({x(random_), y(random_)});
  pause(kTapperGap);
}

bool Autopilot::burstAMissile(MainGameScreen* battle) {
  const engine::Rect target = nearestMissile(battle);
  if (sight::empty(target)) return false;
  const engine::Vec2 aim = aimed(sight::centreOf(target));
  // A tapped gun bursts it at once; the knife needs strokes across it.
  for (int weapon : {HANDGUN, SHOTGUN})
    if (weaponUsable(battle, weapon)) {
      if (selectWeapon(battle, weapon)) return true;
      tap(gunAim(battle, weapon, aim));
      pause(2);
      return true;
    }
  if (!weaponUsable(battle, KNIFE)) return false;
  if (selectWeapon(battle, KNIFE)) return true;
  const float reach = std::max(target.size.width, 0.05f * sight::picture().size.width);
  swipe({aim.x - reach, aim.y}, {aim.x + reach, aim.y}, 2);
  pause(1);
  return true;
}

void Autopilot::fight(MainGameScreen* battle) {
  if (burstAMissile(battle)) return;
  const std::vector<Seen> monsters = monstersOnScreen(battle);
  if (monsters.empty()) return;
  // A boss winding up comes first, then a throw where one pays, then the
  // nearest to the gate that something it holds can still hurt.
  const Seen* target = nullptr;
  int weapon = -1;
  const engine::Texture* mark = engine::TextureCache::instance().getTextureForKey(kWindUpMark);
  const auto boss = std::find_if(monsters.begin(), monsters.end(),
                                 [mark](const Seen& seen) { return showsWindUp(seen.node, mark); });
  if (boss != monsters.end()) {
    if (showsShield(boss->node) && throwSomething(battle, monsters)) return;
    weapon = windUpWeapon(battle, *boss);
    if (weapon >= 0) target = &*boss;
  }
  if (!target && throwSomething(battle, monsters)) return;
  for (auto seen = monsters.begin(); !target && seen != monsters.end(); ++seen)
    if (const int choice = chooseWeapon(battle, *seen); choice >= 0) {
      target = &*seen;
      weapon = choice;
    }
  if (!target) {
    // Everything shrugs off what it has: forget, and try them all again.
    resisted_.clear();
    return;
  }
  if (selectWeapon(battle, weapon)) return;
  const engine::Vec2 aim = aimed(sight::centreOf(target->rect));
  const float width = sight::picture().size.width;
  lastHitLook_ = target->look;
  lastHitRect_ = target->rect;
  lastHitWeapon_ = weapon;
  switch (weapon) {
    case KNIFE:
      swipe({aim.x - 0.07f * width, aim.y}, {aim.x + 0.07f * width, aim.y}, 3);
      pause(4);
      break;
    case HANDGUN:
    case SHOTGUN:
      tap(gunAim(battle, weapon, aim));
      pause(6);
      break;
    default:
      // Held weapons: the finger goes down on the target and follows it.
      runner_.touchDown(aim);
      fingerDown_ = true;
      fingerAt_ = aim;
      holdFrames_ = kHoldFrames;
      break;
  }
}
