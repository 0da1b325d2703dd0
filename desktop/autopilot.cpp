#include "autopilot.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "autopilot_sight.h"
#include "battle/MainGameScreen.h"
#include "engine/director.h"
#include "engine/event_listener.h"
#include "engine/headless_runner.h"
#include "engine/label_bmfont.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/transition.h"
#include "screens/AboutScreen.h"
#include "screens/CollectionsScreen.h"
#include "screens/GameOverScreen.h"
#include "screens/HelpScreen.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/MainMenuScreen.h"
#include "screens/PopupScreen.h"
#include "screens/SelectLevelScreen.h"
#include "screens/StoryLineScreen.h"
#include "screens/UpgradeScreen.h"
#include "ui/MyPageView.h"

namespace {

// Frames a screen is given to settle before the bot touches it.
constexpr int kMenuSettle = 80;
constexpr int kMapSettle = 90;
constexpr int kUpgradeSettle = 80;
constexpr int kResultSettle = 240;
constexpr int kStoryTapGap = 20;
constexpr int kShopTapGap = 12;
constexpr int kAmmoBuysPerWeapon = 3;
constexpr int kLevelsOnAPage = 6;

// Cash left after upgrades, for the ammunition of the visit after.
constexpr int kCashKeptForAmmo = 1500;
// Below this after a lost level, a level already won is played for cash
// before the next try.
constexpr int kCashForARetry = 2500;

// The boards whose power the bot raises, in the order it visits them.
constexpr std::array<TypeOfWeapons, 10> kUpgradeBoards{MACHINEGUN, SHOTGUN, HANDGUN,   SHOCKGUN, FIREGUN,
                                                       GRENADE,    DRONE,   HYDROBOMB, KNIFE,    CHAINSAW};

// The boards whose ammunition the bot keeps up, in the order it visits them.
constexpr std::array<TypeOfWeapons, 8> kAmmoBoards{HANDGUN,  SHOTGUN, MACHINEGUN, FIREGUN,
                                                   SHOCKGUN, GRENADE, DRONE,      HYDROBOMB};

int starsOn(const engine::Node* look) {
  int stars = 0;
  for (const char* frame : {"star level 01.png", "star level 02.png", "star level 03.png"})
    stars += sight::countShown(look, frame);
  return stars;
}

std::optional<int> numberShown(const engine::Node* label) { return sight::numberIn(sight::textOf(label)); }

}  // namespace

Autopilot::Autopilot(engine::HeadlessRunner& runner, PlayerKind kind, unsigned seed)
    : runner_(runner), kind_(kind), random_(seed) {}

// --- gestures -------------------------------------------------------------

void Autopilot::tap(engine::Vec2 point, int holdFrames) {
  queue_.push_back({Step::Kind::Down, point, 0, 0});
  queue_.push_back({Step::Kind::Up, point, 0, holdFrames});
}

void Autopilot::tapNode(const engine::Node* node, int holdFrames) {
  const engine::Rect drawn = sight::drawnRect(node);
  if (!sight::empty(drawn)) tap(sight::centreOf(drawn), holdFrames);
}

void Autopilot::swipe(engine::Vec2 from, engine::Vec2 to, int moves) {
  queue_.push_back({Step::Kind::Down, from, 0, 0});
  // Evenly spaced points ending exactly on `to`: with 2 moves they lie at 1/2 and 2/2 of the way.
  // The cast keeps the division from truncating to 0.
  for (int i = 1; i <= moves; ++i)
    queue_.push_back({Step::Kind::Move, from + (to - from) * (static_cast<float>(i) / moves), 0, 1});
  queue_.push_back({Step::Kind::Up, to, 0, 1});
}

void Autopilot::pressKey(int key) { queue_.push_back({Step::Kind::Key, {}, key, 0}); }

void Autopilot::pause(int frames) { queue_.push_back({Step::Kind::Wait, {}, 0, frames}); }

engine::Vec2 Autopilot::aimed(engine::Vec2 point) {
  const float error = traitsOf(kind_).aimError;
  if (error <= 0) return point;
  const float angle = std::uniform_real_distribution<float>(0, 2 * engine::kPi)(random_);
  return {point.x + error * std::cos(angle), point.y + error * std::sin(angle)};
}

// Plays at most one step per call and returns true while the queue keeps the bot busy. Each step's
// wait is loaded when the step before it is played: for a tap with a hold of 8, the down goes out,
// the next 8 calls count down, and the ninth lifts the finger.
bool Autopilot::playQueued() {
  if (queue_.empty()) return false;
  if (waitLeft_ > 0) {
    --waitLeft_;
    return true;
  }
  const Step step = queue_.front();
  queue_.pop_front();
  switch (step.kind) {
    case Step::Kind::Down:
      runner_.touchDown(step.point);
      fingerDown_ = true;
      break;
    case Step::Kind::Move:
      if (fingerDown_) runner_.touchMove(step.point);
      break;
    case Step::Kind::Up:
      // Without a finger down the lift is skipped, so the runner gets no touchUp that lacks its
      // touchDown.
      if (fingerDown_) runner_.touchUp(step.point);
      fingerDown_ = false;
      break;
    case Step::Kind::Key:
      runner_.keyRelease(step.key);
      break;
    case Step::Kind::Wait:
      break;
  }
  fingerAt_ = step.point;
  if (!queue_.empty()) waitLeft_ = queue_.front().wait;
  return true;
}

// --- dispatch ---------------------------------------------------------------

void Autopilot::beforeFrame() {
  if (playQueued()) return;
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  if (!scene || dynamic_cast<engine::TransitionScene*>(scene) || scene->getChildren().empty()) return;
  // The screen on top decides; a board laid over the battle counts as its own.
  const void* screen = scene->getChildren().front();
  if (auto* complete = LevelCompleteScreen::getInstance()) screen = complete;
  if (auto* over = GameOverScreen::getInstance()) screen = over;
  if (screen != screenSeen_) {
    screenSeen_ = screen;
    screenFrames_ = 0;
    storyTaps_ = 0;
    shop_ = Shop::Ammo;
    shopBoard_ = 0;
    shopBuys_ = 0;
    shopAsked_ = false;
    throwsThatFailed_.clear();
    lastThrow_ = -1;
  }
  ++screenFrames_;

  if (LevelCompleteScreen::getInstance() || GameOverScreen::getInstance()) return onResultBoard();
  if (MainGameScreen* battle = MainGameScreen::getInstance(); battle && battle->getParent() == scene)
    return onBattle(battle);
  if (MainMenuScreen::getInstance()) return onMainMenu();
  if (SelectLevelScreen::getInstance()) return onSelectLevel();
  if (StoryLineScreen::getInstance()) return onStoryLine();
  if (UpgradeScreen::getInstance()) return onUpgrade();
  if ((HelpScreen::getInstance() || AboutScreen::getInstance() || CollectionsScreen::getInstance()) &&
      screenFrames_ > kMenuSettle)
    pressKey(engine::kKeyBack);
}

// --- menus --------------------------------------------------------------------

void Autopilot::onMainMenu() {
  if (screenFrames_ < kMenuSettle) return;
  if (PopupScreen* popup = PopupScreen::getInstance()) {
    engine::Node* answer = sight::findShown(popup, PopupScreen::kTagNo);
    if (!answer) answer = sight::findShown(popup, PopupScreen::kTagOk);
    tapNode(answer);
    pause(20);
    return;
  }
  tapNode(sight::findShown(MainMenuScreen::getInstance(), MainMenuScreen::kTagPlay));
  pause(30);
}

void Autopilot::onSelectLevel() {
  SelectLevelScreen* map = SelectLevelScreen::getInstance();
  if (screenFrames_ < kMapSettle || !map->getPageView()) return;
  // The page on screen: its boards show a lock or the stars won.
  const int world = map->getCurrentWorld();
  engine::Node* page = map->getPageView()->getPage(world);
  engine::Node* menu = page ? page->getChildByTag(world) : nullptr;
  engine::Node* choice = nullptr;
  engine::Node* lastDone = nullptr;  // just before the first level to play, if won
  bool lastOpenAndDone = false;
  bool anyOpen = false;
  for (int level = 0; level < kLevelsOnAPage && menu; ++level) {
    auto* board = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(level));
    const engine::Node* look = sight::shownLook(board);
    if (!look || sight::countShown(look, "lock level icon.png") > 0) continue;
    anyOpen = true;
    const bool done = starsOn(look) > 0;
    // A level given up on is passed over as a won one is, and never
    // replayed for cash: not when lost (its next would be itself), nor when
    // it was a replay lost too often.
    const bool gaveUp = givenUp_.count({world, level}) > 0;
    const bool passed = done || gaveUp;
    lastOpenAndDone = passed && level == kLevelsOnAPage - 1;
    if (!passed && !choice)
      choice = board;
    else if (!choice)
      lastDone = done && !gaveUp ? board : nullptr;
    if (passed && !choice && level == kLevelsOnAPage - 1) choice = board;
  }
  // Short of cash for another try: a level already won on this page pays
  // for it (without one, the lost level is tried again).
  const bool replay = replayForCash_ && lastDone && lastDone != choice;
  replayForCash_ = false;
  if (replay) {
    tapNode(lastDone, 8);
    pause(60);
    return;
  }
  // Every level here won: the next page has the next one.
  const bool turnRight = lastOpenAndDone;
  const bool turnLeft = !anyOpen;
  if ((turnRight || turnLeft) && map->getArrowsMenu()) {
    engine::Node* arrow = map->getArrowsMenu()->getChildByTag(turnRight ? SelectLevelScreen::kTagRightArrow
                                                                        : SelectLevelScreen::kTagLeftArrow);
    if (!sight::empty(sight::drawnRect(arrow))) {
      tapNode(arrow);
      pause(70);
      return;
    }
  }
  // A finger resting on the board for a moment chooses it.
  if (choice) tapNode(choice, 8);
  pause(60);
}

void Autopilot::onStoryLine() {
  // At most four taps per story screen; the count starts again when the screen changes.
  if (screenFrames_ < 30 || storyTaps_ >= 4) return;
  ++storyTaps_;
  tap({512, 384});
  pause(kStoryTapGap);
}

void Autopilot::onUpgrade() {
  UpgradeScreen* shop = UpgradeScreen::getInstance();
  if (screenFrames_ < kUpgradeSettle) return;
  if (PopupScreen* popup = PopupScreen::getInstance()) {
    tapNode(sight::findShown(popup, PopupScreen::kTagYes));
    pause(kShopTapGap);
    return;
  }
  const int cash = numberShown(shop->getCashLabel()).value_or(0);
  auto selected = [](engine::MenuItem* board) {
    return board && sight::findShown(sight::shownLook(board), UpgradeScreen::kTagHighlight) != nullptr;
  };
  auto open = [](engine::MenuItem* board) {
    return board && board->isEnabled() && !sight::empty(sight::drawnRect(board));
  };
  // The boards of a round in turn: one closed is passed, one not yet chosen
  // is tapped; null while this frame's step is spent getting there.
  auto boardToRead = [&](const auto& boards, Shop after) -> engine::MenuItem* {
    if (shopBoard_ >= boards.size()) {
      shop_ = after;
      return nullptr;
    }
    engine::MenuItem* board = shop->getBoard(boards[shopBoard_]);
    if (!open(board)) {
      ++shopBoard_;
      return nullptr;
    }
    if (!selected(board)) {
      tapNode(board);
      pause(kShopTapGap);
      return nullptr;
    }
    return board;
  };
  switch (shop_) {
    case Shop::Ammo: {
      if (!boardToRead(kAmmoBoards, Shop::Gate)) return;
      const std::string ammo = sight::textOf(shop->getAmmoValueLabel());
      const auto have = sight::numberIn(ammo), most = sight::numberAfterSlash(ammo);
      const auto price = numberShown(shop->getAmmoPriceLabel());
      if (shopBuys_ < kAmmoBuysPerWeapon && have && most && *have < *most && price && *price > 0 &&
          cash >= *price) {
        ++shopBuys_;
        tapNode(shop->getAmmoButton());
      } else {
        ++shopBoard_;
        shopBuys_ = 0;
      }
      pause(kShopTapGap);
      return;
    }
    case Shop::Gate: {
      if (!sight::shown(shop->getGatePanel())) {
        tapNode(shop->getGateBoard());
        pause(kShopTapGap);
        return;
      }
      const auto price = numberShown(shop->getBloodPriceLabel());
      if (!shopAsked_ && price && cash >= *price) {
        shopAsked_ = true;
        tapNode(shop->getBloodButton());
        pause(kShopTapGap);
        return;
      }
      shop_ = Shop::Power;
      shopAsked_ = false;
      shopBoard_ = 0;
      return;
    }
    case Shop::Power: {
      // One step of power for each weapon on the shelf it can pay for, the
      // guns first, keeping enough for the next visit's ammunition.
      if (!boardToRead(kUpgradeBoards, Shop::Go)) return;
      const auto price = numberShown(shop->getUpgradePriceLabel());
      engine::MenuItem* upgrade = shop->getUpgradeButton();
      if (!shopAsked_ && upgrade && upgrade->isEnabled() && sight::shown(upgrade) && price &&
          cash > *price + kCashKeptForAmmo) {
        shopAsked_ = true;
        tapNode(upgrade);
        pause(kShopTapGap);
        return;
      }
      ++shopBoard_;
      shopAsked_ = false;
      return;
    }
    case Shop::Go:
      tapNode(shop->getGoButton());
      pause(60);
      return;
  }
}

void Autopilot::onResultBoard() {
  if (screenFrames_ < kResultSettle) return;
  if (LevelCompleteScreen* won = LevelCompleteScreen::getInstance()) {
    wonALevel_ = true;
    tapNode(won->getNextButton());
  } else if (GameOverScreen* lost = GameOverScreen::getInstance()) {
    // Another try needs ammunition; with too little cash, a level won
    // before earns it first.
    replayForCash_ = wonALevel_ && numberShown(lost->getTotalValue()).value_or(0) < kCashForARetry;
    tapNode(replayForCash_ ? lost->getHomeButton() : lost->getRetryButton());
  }
  pause(60);
}
