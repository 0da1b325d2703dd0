// The lessons of the first level: choose the knife and slash a monster, then
// choose the handgun and shoot one. Each freezes the battle, points at the
// tray button, then shows the move over a monster until it is made.

#include <cmath>

#include "battle/BattlePicture.h"
#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "enemies/Monster.h"
#include "engine/actions.h"
#include "engine/event_listener.h"
#include "engine/key_value_store.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "ui/MyMenu.h"
#include "weapons/HandGun.h"
#include "weapons/WeaponItemAP.h"
#include "weapons/Wound.h"

namespace {

constexpr int kTutorialStateDie = 63;
constexpr float kHandgunAfterKnife = 2.0f;
constexpr float kTrayStep = 0.0747f;
// Of the width: the knife's shown swipe ends 0.15 past its target.
constexpr float kLessonWalkedIn = 0.85f;

engine::KeyValueStore& tutorialStore() { return engine::KeyValueStore::instance(); }

bool dying(Monster* monster) { return static_cast<int>(monster->getState()) == kTutorialStateDie; }

// Aims at the body instead of the monster's position: for one 100 points high, 40 points above it.
engine::Vec2 raised(Monster* monster) {
  return monster->getPosition() + engine::Vec2(0, 0.4f * monster->getContentSize().height);
}

}  // namespace

// Needs at least one monster. It starts with the last one; then each neighbouring pair whose first
// monster stands further left replaces the target with that first one. For x positions 300, 100
// and 200 the pair 100 and 200 decides, and the target is at 100.
engine::Vec2 MainGameScreen::knifeLessonTarget() {
  engine::Vec2 target = monsters_.back()->getPosition();
  for (std::size_t i = 0; i + 1 < monsters_.size(); ++i) {
    if (monsters_.at(i)->getPositionX() < monsters_.at(i + 1)->getPositionX())
      target = monsters_.at(i)->getPosition();
  }
  return target;
}

// Picks the living monster furthest to the left. It needs at least one monster; a single one is
// taken whatever its state.
engine::Vec2 MainGameScreen::handgunLessonTarget() {
  engine::Vec2 target = raised(monsters_.back());
  if (monsters_.size() < 2) return target;
  // The search below needs a living monster to start from. Otherwise a dying one far to the left
  // could remain the target.
  for (Monster* monster : monsters_) {
    if (!dying(monster)) {
      target = raised(monster);
      break;
    }
  }
  for (Monster* monster : monsters_) {
    if (!dying(monster) && monster->getPositionX() < target.x) target = raised(monster);
  }
  return target;
}

// The slash starts 15 percent of the screen width left of the target: with a width of 1000 and a
// target at x 500, at x 350. The hand and the check of the player's move both use this point, so
// they agree while the monsters stand still.
engine::Vec2 MainGameScreen::knifeLessonStart() {
  const engine::Vec2 target = knifeLessonTarget();
  const float height = monsters_.front()->getContentSize().height;
  return {target.x - 0.15f * visibleSize_.width, target.y + height / 2};
}

// Lesson nodes share one tag and a removal takes one of them, so it is repeated until none is
// left.
void MainGameScreen::removeLessonNodes() {
  while (getChildByTag(kTagLesson)) removeChildByTag(kTagLesson);
}

void MainGameScreen::pauseMonstersForLesson() {
  // The monsters stand still, but the touches the lesson waits for still
  // come in: the monsters-paused flag of the pause screen stays clear.
  for (Monster* monster : monsters_) monster->pause();
  // A new monster could change which one is the target while the player is making the move.
  unschedule("updateCreateMonster");
}

bool MainGameScreen::lessonMonsterInView(float right) const {
  // The move is shown over a monster the player can reach: not one still
  // walking in behind the right edge, nor one already dying.
  for (Monster* monster : monsters_)
    if (!dying(monster) && monster->getPositionX() < right * visibleSize_.width) return true;
  return false;
}

void MainGameScreen::updateLessonWaitingForMonster() {
  // One that walks in is shown once it is well inside, with room for the move.
  if (lessonWaitingFor_ < 0 || isBoardShown() || isClickedPause_ || !lessonMonsterInView(kLessonWalkedIn))
    return;
  if (lessonWaitingFor_ == KNIFE)
    tuttorialHowToDamgeByKnife();
  else
    tuttorialHowToDamgeByHandgun();
}

void MainGameScreen::runTuttorial(float) {
  if (tutorialStore().getInteger("IsTutorialUsingKnife") != 0) tutorialChooseKnife();
}

// Freezes the battle and switches off the pause button, the tray and the battlefield touches, so
// that the lesson's own copy of the button is what answers. The callback carries the lesson on.
void MainGameScreen::showLessonButton(TypeOfWeapons kind, std::function<void(engine::Ref*)> callback) {
  pauseChildren();
  unschedule("updateCreateMonster");
  if (pauseButton_) pauseButton_->setEnabled(false);
  if (weaponMenu_) weaponMenu_->setEnabled(false);
  if (touchListener_) touchListener_->setEnabled(false);
  engine::Node* tray = weaponMenu_ ? weaponMenu_->getParent() : nullptr;
  if (!tray) return;
  const engine::Size traySize = tray->getContentSize();
  // The knife stands in the first slot and the handgun two steps further, at 0.2894 of the tray's
  // width.
  const float slot = (0.14f + (kind == HANDGUN ? 2 * kTrayStep : 0)) * traySize.width;
  // The highlight is added to the screen and not to the tray, so its place has to be converted.
  const engine::Vec2 highlightAt = tray->convertToWorldSpace({slot, 0.49f * traySize.height});
  if (engine::Sprite* highlight = battlePicture("weapon_circle.png")) {
    highlight->setPosition(highlightAt);
    addChild(highlight, kZLessons, kTagLesson);
  }
  if (auto* button = WeaponItemAP::create(kind, 0, std::move(callback))) {
    if (WeaponItemAP* trayButton = weaponItems_.at(static_cast<std::size_t>(kind)))
      button->setPosition(trayButton->getParent()->convertToWorldSpace(trayButton->getPosition()));
    // The copy needs a menu of its own because weaponMenu_ has just been disabled.
    auto* menu = engine::Menu::create({button});
    menu->setPosition({0, 0});
    addChild(menu, kZLessons, kTagLesson);
  }
  if (engine::Sprite* arrow = battlePicture("arrow.png")) {
    arrow->setAnchorPoint({0.5f, 0});
    arrow->setPosition(highlightAt + engine::Vec2(0, 0.1f * visibleSize_.height));
    addChild(arrow, kZLessons, kTagLesson);
    // The arrow starts a tenth of the screen height above the circle, drops onto it and rises
    // again. The two moves cancel out, so it does not drift however often they repeat.
    const engine::Vec2 bob(0, -0.1f * visibleSize_.height);
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.25f, bob), engine::MoveBy::create(0.25f, -bob))));
  }
}

// --- Knife ----------------------------------------------------------------------

void MainGameScreen::tutorialChooseKnife() {
  showLessonButton(KNIFE, [this](engine::Ref* sender) { clickKnifeTuttorial(sender); });
}

void MainGameScreen::clickKnifeTuttorial(engine::Ref*) {
  // The knife is chosen before the next step switches touches back on, so the first slash already
  // goes to the knife.
  if (WeaponItemAP* knife = weaponItems_.at(KNIFE)) chooseWeapon(knife);
  removeLessonNodes();
  tuttorialHowToDamgeByKnife();
}

void MainGameScreen::tuttorialHowToDamgeByKnife() {
  resumeChildren();
  if (touchListener_) touchListener_->setEnabled(true);
  if (!lessonMonsterInView()) {
    lessonWaitingFor_ = KNIFE;
    callUpdateCreateMonster();
    return;
  }
  lessonWaitingFor_ = -1;
  pauseMonstersForLesson();
  const engine::Vec2 start = knifeLessonStart();
  const engine::Vec2 end(start.x + 0.3f * visibleSize_.width, start.y);
  engine::Sprite* hand = battlePicture("hand.png");
  if (!hand) return;
  hand->setAnchorPoint({0.6f, 1});
  hand->setPosition(start);
  addChild(hand, kZLessons, kTagLesson);
  hand->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(0.5f), engine::MoveTo::create(0.5f, end),
                               engine::DelayTime::create(0.5f), engine::Place::create(start))));
}

bool MainGameScreen::knifeLessonMove(const engine::Vec2& previous, const engine::Vec2& point) {
  if (tutorialStore().getInteger("IsTutorialUsingKnife") == 0 || monsters_.empty() ||
      lessonWaitingFor_ == KNIFE)
    return false;
  const engine::Vec2 start = knifeLessonStart();
  const float w = visibleSize_.width, h = visibleSize_.height;
  const bool fromStart =
      std::fabs(previous.x - start.x) <= 0.08f * w && std::fabs(previous.y - start.y) <= 0.2f * h;
  const bool rightward = point.x > start.x && std::fabs(point.y - start.y) <= 0.2f * h;
  const float slashWidth = wound_ ? wound_->getContentSize().width : 0;
  const engine::Vec2 move = point - previous;
  if (!fromStart || !rightward || std::hypot(move.x, move.y) <= 0.55f * slashWidth) return true;
  handleKnifeTouchMoved(point);
  resumeChildren();
  removeLessonNodes();
  tutorialStore().setInteger("IsTutorialUsingHandgun", 1);
  tutorialStore().setInteger("IsTutorialUsingKnife", 0);
  callUpdateCreateMonster();
  scheduleOnce([this](float dt) { tuttorialChooseHandgun(dt); }, kHandgunAfterKnife,
               "tuttorialChooseHandgun");
  return true;
}

// --- Handgun ----------------------------------------------------------------------

void MainGameScreen::tuttorialChooseHandgun(float) {
  showLessonButton(HANDGUN, [this](engine::Ref* sender) { clickHanfgunTuttorial(sender); });
}

void MainGameScreen::clickHanfgunTuttorial(engine::Ref*) {
  WeaponItemAP* handgunButton = weaponItems_.at(HANDGUN);
  if (handgunButton) chooseWeapon(handgunButton);
  removeLessonNodes();
  tuttorialHowToDamgeByHandgun();
  // Without ammunition the player could not fire the shot the lesson waits for, so ten rounds are
  // given and the label refreshed.
  if (DataUser::shareInstance()->getCurrentWeaponAmmo(HANDGUN) <= 0) {
    DataUser::shareInstance()->setCurrentWeaponAmmo(HANDGUN, 10);
    if (handgunButton) handgunButton->updateAmmo();
  }
}

void MainGameScreen::tuttorialHowToDamgeByHandgun() {
  resumeChildren();
  if (touchListener_) touchListener_->setEnabled(true);
  if (!lessonMonsterInView()) {
    lessonWaitingFor_ = HANDGUN;
    callUpdateCreateMonster();
    return;
  }
  lessonWaitingFor_ = -1;
  pauseMonstersForLesson();
  const engine::Vec2 target = handgunLessonTarget();
  if (engine::Sprite* circle = battlePicture("circle.png")) {
    circle->setPosition(target);
    addChild(circle, kZLessons, kTagLesson);
    circle->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 1), engine::ScaleTo::create(0.5f, 0.5f))));
  }
  if (engine::Sprite* hand = battlePicture("hand.png")) {
    hand->setAnchorPoint({0.15f, 1});
    hand->setPosition(target);
    addChild(hand, kZLessons, kTagLesson);
    const float gunHeight = handGun_ ? handGun_->getContentSize().height : 0;
    const engine::Vec2 tap(0, -0.2f * gunHeight);
    hand->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.3f, tap), engine::MoveBy::create(0.3f, -tap))));
  }
  if (handGun_) reorderChild(handGun_, kZLessons);
}

bool MainGameScreen::handgunLessonAllowsShot(const engine::Vec2& point) {
  if (tutorialStore().getInteger("IsTutorialUsingHandgun", 1) == 0 || monsters_.empty() ||
      lessonWaitingFor_ == HANDGUN)
    return true;
  const engine::Vec2 target = handgunLessonTarget();
  const float reach = 0.06f * visibleSize_.width;
  return std::fabs(point.x - target.x) < reach && std::fabs(point.y - target.y) < reach;
}

void MainGameScreen::finishHandgunLesson() {
  if (tutorialStore().getInteger("IsTutorialUsingHandgun", 1) == 0) return;
  lessonWaitingFor_ = -1;
  resumeChildren();
  removeLessonNodes();
  callUpdateCreateMonster();
  if (pauseButton_) pauseButton_->setEnabled(true);
  if (weaponMenu_) weaponMenu_->setEnabled(true);
  if (touchListener_) touchListener_->setEnabled(true);
  if (handGun_) reorderChild(handGun_, kZGuns);
  tutorialStore().setInteger("IsTutorialUsingHandgun", 0);
}
