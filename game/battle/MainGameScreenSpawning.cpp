// Spawning and the lane roster: the announcements at the start of a level,
// the spawning step that walks the wave script, the lane choice, the order of
// the roster and the board of a monster kind met for the first time.

#include <cmath>
#include <cstdio>
#include <string>

#include "app/SoundManager.h"
#include "battle/BattlePicture.h"
#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "data/GlobalObject.h"
#include "data/MonsterRatings.h"
#include "enemies/Monster.h"
#include "enemies/ZoombieFactory.h"
#include "engine/actions.h"
#include "engine/event_listener.h"
#include "engine/key_value_store.h"
#include "engine/label_bmfont.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "ui/MyMenu.h"
#include "weapons/Chainsaw.h"

namespace {

constexpr float kBannerOpenClose = 0.2f;
constexpr float kBannerWait = 0.3f;
constexpr float kBannerHold = 1.5f;
constexpr float kBoardMove = 1.0f;
constexpr float kBoardEasePeriod = 0.4f;
constexpr float kLessonAfterBoard = 1.0f;
constexpr int kSpawnBossLevel = 5;

DataWareHouse& spawnData() { return *DataWareHouse::shareInstance(); }

// The stored level counts from 0; callBackScaleNext adds 1 for display.
int spawnLevel() { return engine::KeyValueStore::instance().getInteger("CurrentLevelInWorld"); }

engine::LabelBMFont* bannerLabel(engine::Node* banner) {
  return dynamic_cast<engine::LabelBMFont*>(banner->getChildByTag(MainGameScreen::kTagBannerLabel));
}

engine::Sprite* bannerSprite(engine::Node* banner) {
  return dynamic_cast<engine::Sprite*>(banner->getChildByTag(MainGameScreen::kTagBannerSprite));
}

}  // namespace

// Opens the banner, holds it, folds it to zero height and then calls `then`, if there is one. The
// steps take 0.3 + 0.2 + 1.5 + 0.2 = 2.2 s. Callers set the label or picture first, because the
// banner shows whatever it holds when it opens.
void MainGameScreen::runStandardAnnouncement(std::function<void()> then) {
  if (!waveBanner_) return;
  std::vector<engine::FiniteTimeAction*> steps = {
      engine::DelayTime::create(kBannerWait), engine::ScaleTo::create(kBannerOpenClose, 1, 1),
      engine::DelayTime::create(kBannerHold), engine::ScaleTo::create(kBannerOpenClose, 1, 0)};
  if (then) steps.push_back(engine::CallFunc::create(std::move(then)));
  waveBanner_->runAction(engine::Sequence::create(steps));
}

// Begins the opening chain, in which each banner's ending starts the next step. A normal level
// shows the prepared banner, the level number and the wave name, about 6.6 s, before spawning
// starts; the boss level shows two banners, about 4.4 s.
void MainGameScreen::updateToShowNewZB(float) {
  isBattleStarted_ = true;
  runStandardAnnouncement([this] { callBackScaleNext(waveBanner_); });
}

void MainGameScreen::callBackScaleNext(engine::Node*) {
  auto* label = bannerLabel(waveBanner_);
  auto* sprite = bannerSprite(waveBanner_);
  // The comparison uses the stored index, so this is the level that would be shown as "Level 6".
  if (spawnLevel() == kSpawnBossLevel) {
    if (label) label->setVisible(false);
    if (sprite) {
      sprite->setSpriteFrame("wave boss.png");
      sprite->setVisible(true);
    }
    runStandardAnnouncement([this] { callUpdateCreateMonster(); });
    return;
  }
  if (label) label->setString("Level " + std::to_string(spawnLevel() + 1));
  runStandardAnnouncement([this] { callBackScaleWave(); });
}

std::string MainGameScreen::waveNameOf(int waveIndex) {
  // With three waves the indexes 0, 1 and 2 give "wave 01", "wave 02" and "huge wave". The result
  // is also the picture's name once ".png" is added, so both must stay in step.
  if (waveIndex + 1 == spawnData().getTotalWave()) return "huge wave";
  return "wave 0" + std::to_string(waveIndex + 1);
}

void MainGameScreen::callBackScaleWave() {
  const std::string name = waveNameOf(waveIndex_);
  if (auto* label = bannerLabel(waveBanner_)) {
    label->setString(name);
    // The label still receives the name, but the picture takes its place on the banner.
    label->setVisible(false);
  }
  if (auto* sprite = bannerSprite(waveBanner_)) {
    sprite->setSpriteFrame(name + ".png");
    sprite->setVisible(true);
  }
  runStandardAnnouncement([this] { callUpdateCreateMonster(); });
}

void MainGameScreen::callUpdateCreateMonster() {
  schedule([this](float dt) { updateCreateMonster(dt); }, "updateCreateMonster");
}

// Each call does at most one thing: advance a timer, make one monster, close a group or close a
// wave. Groups run in order, and a wave ends only when its groups are used up and no monster is
// left. All progress lives in waveIndex_, groupIndex_, createdInGroup_ and the two timers, so
// returning early loses nothing.
void MainGameScreen::updateCreateMonster(float dt) {
  // Spawning stands still from the moment a new kind is made until its board is closed, so no
  // other monster comes in between from this script.
  if (isShowingNewZoombie_ || isCreatingNewZoombie_) return;
  const int totalWaves = spawnData().getTotalWave();
  if (waveIndex_ >= totalWaves) return;
  if (groupIndex_ < spawnData().getTotalGroup(waveIndex_)) {
    const int count = spawnData().getNumberMonsterInGroup(waveIndex_, groupIndex_);
    // The script's delays as they stand: its loader has already taken a
    // field that is not a finite number as 0, and said so.
    const float groupDelay = spawnData().getTimeDelayGroup(waveIndex_, groupIndex_);
    const float monsterDelay = spawnData().getDelayMonsterInGroup(waveIndex_, groupIndex_);
    // The wait is counted in whole steps: with a delay of 0.25 s and steps of 0.1 s, three steps
    // fill the timer and the fourth goes on.
    if (groupDelayTimer_ < groupDelay) {
      groupDelayTimer_ += dt;
      return;
    }
    // Closing a group uses a step of its own. The group timer restarts for the next group, while
    // monsterDelayTimer_ keeps its value.
    if (createdInGroup_ >= count) {
      ++groupIndex_;
      createdInGroup_ = 0;
      groupDelayTimer_ = 0;
      return;
    }
    if (monsterDelayTimer_ >= monsterDelay) {
      // A kind the factory cannot make still counts, so the group goes on.
      if (createMonster(static_cast<TypeOfMonster>(spawnData().getIdMonster(waveIndex_, groupIndex_))))
        updateIdMonster(waveIndex_, groupIndex_);
      ++createdInGroup_;
      monsterDelayTimer_ = 0;
    }
    // The time of the step that made a monster counts towards the next one: with a delay of 1 s
    // and steps of 0.5 s, a monster made on step 1 is followed by another on step 3.
    monsterDelayTimer_ += dt;
    return;
  }
  // All groups are out; the next wave waits until the roster is empty.
  if (!monsters_.empty()) return;
  ++waveIndex_;
  groupIndex_ = 0;
  // After the last wave the index stays equal to totalWaves, and the test near the top turns later
  // steps into no-ops.
  if (waveIndex_ == totalWaves) return;
  if (spawnLevel() == kSpawnBossLevel) return;
  if (waveLabel_) waveLabel_->setString(std::to_string(waveIndex_ + 1) + "/" + std::to_string(totalWaves));
  const std::string name = waveNameOf(waveIndex_);
  if (auto* label = bannerLabel(waveBanner_)) label->setString(name);
  if (auto* sprite = bannerSprite(waveBanner_)) {
    sprite->setSpriteFrame(name + ".png");
    sprite->setVisible(true);
  }
  // No follow-up is needed, since the spawning step is already scheduled; the next wave's first
  // group delay runs while the banner is shown.
  runStandardAnnouncement({});
}

// Seconds between the making of the first monster of a kind and its board. Spawning is held during
// this time as well.
float MainGameScreen::newZombieBoardDelay(TypeOfMonster kind) {
  switch (kind) {
    case GOBLIN:
    case BOSS_ORC_GAINT:
    case BOSS_AMORED:
      return 4.0f;
    case BOSS_BIOHAZZAS:
      return 3.0f;
    case BOSS_NINJA:
      return 1.5f;
    case BOSS_ULTIMATE:
      return 6.0f;
    default:
      return 2.0f;
  }
}

// Puts a new monster just beyond the right edge, in the least crowded lane, and appends it to the
// roster. Returns null, with nothing added, if the factory makes none. The first monster of a kind
// also schedules the board that introduces it.
Monster* MainGameScreen::createMonster(TypeOfMonster kind) {
  const Lane lane = getRandomLaneNewMonster();
  Monster* monster = ZoombieFactory::getInstance()->createZoombie(kind, lane);
  if (!monster) return nullptr;
  monster->setPositionX(visibleSize_.width + monster->getBoundingBox().size.width);
  addChild(monster, monster->getLocalZOrder());
  // The number grows with each monster, which lets orderKeyOf tell apart monsters of equal z
  // order.
  monster->setOrderNumber(++monsterOrderCounter_);
  monsters_.pushBack(monster);

  // Only one introduction can be pending. A second unknown kind made meanwhile is not marked as
  // seen, so a later monster of that kind still gets its board.
  if (!isCreatingNewZoombie_ && !DataUser::shareInstance()->getNewZBComing(kind)) {
    isCreatingNewZoombie_ = true;
    newZombieType_ = kind;
    DataUser::shareInstance()->setNewZBComing(kind, true);
    scheduleOnce([this](float) { callBackToShowNewZBComming(this); }, newZombieBoardDelay(kind),
                 "callBackToShowNewZBComming");
  }
  return monster;
}

void MainGameScreen::updateIdMonster(int wave, int group) {
  Monster* last = monsters_.back();
  if (!last) return;
  last->setWave(wave);
  last->setGroup(group);
}

// The lane follows from the counts alone: the one with the fewest monsters wins.
Lane MainGameScreen::getRandomLaneNewMonster() {
  int counts[kLaneCount] = {};
  for (Monster* monster : monsters_) {
    const int lane = monster->getLaneOfMonster();
    if (lane >= 0 && lane < kLaneCount) ++counts[lane];
  }
  int best = 0;
  for (int lane = 0; lane < kLaneCount; ++lane) {
    // Equality also moves the choice, so the highest-numbered lane wins a tie: counts of 2, 1, 1
    // give lane 2, and an empty roster gives the last lane.
    if (counts[lane] <= counts[best]) best = lane;
  }
  return static_cast<Lane>(best);
}

// Z order decides first, as long as order numbers stay below kOrderKeyZFactor; at equal z order
// the monster made later has the higher key.
int MainGameScreen::orderKeyOf(Monster* monster) {
  return monster->getLocalZOrder() * kOrderKeyZFactor + monster->getOrderNumber();
}

// Quicksort in place, highest key first, over the inclusive range first to last. Keys 1, 3, 2
// become 3, 1, 2 after the first pass and 3, 2, 1 after the second. A last of -1, as for an empty
// list, does nothing.
void MainGameScreen::sortMonster(engine::RefVector<Monster>& list, int first, int last) {
  const int size = static_cast<int>(list.size());
  if (first < 0 || last >= size) return;
  while (first < last) {
    // The key is kept by value because the swaps may move the pivot's monster to another place.
    const int pivot = orderKeyOf(list.at(static_cast<std::size_t>((first + last) / 2)));
    int i = first;
    int j = last;
    while (i <= j) {
      while (orderKeyOf(list.at(static_cast<std::size_t>(i))) > pivot) ++i;
      while (orderKeyOf(list.at(static_cast<std::size_t>(j))) < pivot) --j;
      if (i <= j) {
        if (i != j) {
          // The list's references are swapped, never dropped in between.
          engine::RefPtr<Monster> held = list.at(static_cast<std::size_t>(i));
          list.replace(static_cast<std::size_t>(i), list.at(static_cast<std::size_t>(j)));
          list.replace(static_cast<std::size_t>(j), held.get());
        }
        ++i;
        --j;
      }
    }
    // Only the left part recurses; the right part is handled by the next turn of the outer loop.
    if (first < j) sortMonster(list, first, j);
    first = i;
  }
}

// --- The board of a kind met for the first time ------------------------------

void MainGameScreen::callBackToShowNewZBComming(engine::Node*) {
  isShowingNewZoombie_ = true;
  pauseScreen();
  engine::Node* board = createZombieBoard(newZombieType_);
  addDimLayer(127, kZDisplay);
  if (board) {
    const float boardHeight = board->getContentSize().height;
    // Starts above the top edge, out of sight, and slides down to the middle.
    board->setPosition(visibleSize_.width / 2, visibleSize_.height + boardHeight);
    addChild(board, kZDisplay);
    zombieBoard_ = board;
    board->runAction(engine::EaseElasticInOut::create(
        engine::MoveTo::create(kBoardMove, {visibleSize_.width / 2, visibleSize_.height / 2}),
        kBoardEasePeriod));
  }
  if (pauseButton_) pauseButton_->setEnabled(false);
  if (weaponMenu_) weaponMenu_->setEnabled(false);
}

// Starts the closing of the board. The flag cleared here makes a second call return at once, and
// the rest of the clean-up waits in callBackToResume until the slide has ended.
void MainGameScreen::callBackCloseButton(engine::Ref*) {
  if (!isShowingNewZoombie_ || !zombieBoard_) return;
  if (touchListener_) touchListener_->setEnabled(true);
  isShowingNewZoombie_ = false;
  isCreatingNewZoombie_ = false;
  // No gun remains marked as held, whatever the player was pressing when the board came up.
  isHoldMachineGun_ = false;
  isHoldFireGun_ = false;
  isHoldShockGun_ = false;
  if (chainsaw_) {
    chainsaw_->setState(CHAINSAW_RELEASED);
    // Old actions are stopped between the two states, so an action started by the recharge state
    // is not stopped along with them.
    chainsaw_->stopAllActions();
    if (chainsawEnergyBar_) chainsawEnergyBar_->stopAllActions();
    chainsaw_->setState(CHAINSAW_RECHARGE);
  }
  engine::Node* board = zombieBoard_;
  // One close per board: the button is spent.
  if (zombieBoardMenu_) zombieBoardMenu_->setEnabled(false);
  const float boardHeight = board->getContentSize().height;
  board->runAction(engine::Sequence::create(
      engine::EaseElasticInOut::create(
          engine::MoveTo::create(kBoardMove, {visibleSize_.width / 2, visibleSize_.height + boardHeight}),
          kBoardEasePeriod),
      engine::CallFuncN::create([this](engine::Node* node) { callBackToResume(node); })));
}

// Runs when the board has slid out, with the board as sender. The menu is a child of the board, so
// both pointers are cleared once the board is removed.
void MainGameScreen::callBackToResume(engine::Node* sender) {
  removeChildByTag(kTagDimLayer);
  resumScreen();
  if (pauseButton_) pauseButton_->setEnabled(true);
  enableWeaponMenuUnlessKnifeLesson();
  if (sender) sender->removeFromParentAndCleanup(true);
  zombieBoard_ = nullptr;
  zombieBoardMenu_ = nullptr;
  scheduleOnce([this](float dt) { runTuttorial(dt); }, kLessonAfterBoard, "runTuttorial");
}

// Builds the board with each part placed as a fraction of its size, measured from the centre. A
// missing part is skipped, but without the background picture there is no board and the result is
// null.
engine::Node* MainGameScreen::createZombieBoard(TypeOfMonster kind) {
  engine::Sprite* board = battlePicture("board_new zombie.png");
  if (!board) return nullptr;
  const engine::Size size = board->getContentSize();
  const float w = size.width, h = size.height;
  const engine::Vec2 c(w / 2, h / 2);
  GlobalObject& global = *GlobalObject::shareInstance();
  const bool boss = global.isBoss(kind);

  auto place = [board](std::string_view picture, engine::Vec2 at, int z = 1) -> engine::Sprite* {
    engine::Sprite* sprite = battlePicture(picture);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    board->addChild(sprite, z);
    return sprite;
  };

  place("title_new_zoombie.png", c + engine::Vec2(0, 0.4f * h));
  if (auto* picture = place(global.getNewMonsName(kind), c + engine::Vec2(-0.27f * w, 0.12f * h))) {
    // The picture keeps to the upper-left quarter of the board.
    const engine::Size ps = picture->getContentSize();
    // The smaller ratio keeps both sides within bounds: on a 1000 by 600 board a 500 by 300
    // picture gets min(400/500, 270/300) = 0.8. The lower bound of 1 avoids dividing by zero, and
    // small pictures are not enlarged.
    const float fit = std::min(0.4f * w / std::max(ps.width, 1.0f), 0.45f * h / std::max(ps.height, 1.0f));
    if (fit < 1) picture->setScale(fit);
  }
  place("newZB_Label.png", c + engine::Vec2(0.2f * w, 0.27f * h));
  if (auto* name = engine::LabelBMFont::create(spawnData().getNameMonster(kind), "fontOrange_70.fnt")) {
    // Anchored at its left edge, the name grows rightwards from the centre, so a width of 0.5 w
    // ends exactly at the board's right edge.
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(c + engine::Vec2(0.0f, 0.27f * h));
    const float maxWidth = 0.5f * w;
    if (name->getContentSize().width > maxWidth) name->setScale(maxWidth / name->getContentSize().width);
    board->addChild(name, 2);
  }

  struct Row {
    const char* title;
    const char* empty;
    const char* filled;
    int value;
  };
  const MonsterRatings ratings = monsterRatings(kind);
  const Row rows[] = {
      {"power text.png", boss ? "icon power boss 04.png" : "icon power 02.png",
       boss ? "icon power boss 03.png" : "icon power 01.png", ratings.power},
      {"speed text.png", "icon speed 02.png", "icon speed 01.png", ratings.speed},
      {"strength text.png", "icon strength 02.png",
       boss ? "icon strength boss 03.png" : "icon strength 01.png", ratings.strength},
  };
  constexpr int kSlots = 6;
  for (int r = 0; r < 3; ++r) {
    // The rows lie at 0.12, 0.02 and -0.08 of the height from the centre.
    const float y = c.y + (0.12f - 0.1f * static_cast<float>(r)) * h;
    // Each title ends clear of its first slot's left edge.
    if (engine::Sprite* title = place(rows[r].title, {c.x + 0.15f * w, y})) title->setAnchorPoint({1, 0.5f});
    for (int s = 0; s < kSlots; ++s) {
      const engine::Vec2 at(c.x + (0.2f + 0.045f * static_cast<float>(s)) * w, y);
      // A value of 4 gives four filled slots and two empty ones; values above 6 fill the row, and
      // 0 or less leaves it empty.
      place(s < rows[r].value ? rows[r].filled : rows[r].empty, at);
    }
  }

  // The ten weapon icons, six to a row, dim; the ones that hurt the kind lit.
  place("vulnerable text.png", c + engine::Vec2(-0.27f * w, -0.2f * h));
  auto slotOf = [&](int weapon) {
    // Weapon 7 falls in column 1 of the second row, at -0.015 w and -0.29 h from the centre.
    return c + engine::Vec2((-0.1f + 0.085f * static_cast<float>(weapon % 6)) * w,
                            (-0.17f - 0.12f * static_cast<float>(weapon / 6)) * h);
  };
  for (int weapon = 0; weapon < kWeaponCount; ++weapon) {
    place("vulnerable icon 02.png", slotOf(weapon), 1);
    place(global.getNameVulnerableWeapon(static_cast<TypeOfWeapons>(weapon)), slotOf(weapon), 2);
  }
  // The lit frame and icon use z 3 and 4, so they cover the dim pair drawn at 1 and 2 in the same
  // slot.
  for (TypeOfWeapons weapon : spawnData().getLsWeaponVulMons(kind)) {
    place("vulnerable icon.png", slotOf(weapon), 3);
    place(global.getNameVulnerableWeapon(weapon), slotOf(weapon), 4);
  }

  engine::Sprite* okNormal = battlePicture("ok button 01.png");
  engine::Sprite* okPressed = battlePicture("ok button 02.png");
  if (okNormal && okPressed) {
    auto* ok = engine::MenuItemSprite::create(okNormal, okPressed,
                                              [this](engine::Ref* sender) { callBackCloseButton(sender); });
    auto* menu = engine::Menu::create({ok});
    menu->setPosition({0, 0});
    ok->setPosition(c + engine::Vec2(0.32f * w, -0.38f * h));
    board->addChild(menu, 5);
    // Kept so that callBackCloseButton can disable the button after the first press.
    zombieBoardMenu_ = menu;
  }
  return board;
}
