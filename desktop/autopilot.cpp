/*
 * Plays the game through its own input path, one decision at a time. Before each frame any queued
 * gesture step is played first; only when the queue is empty does the bot look at the running
 * scene and hand over to the handler for the screen on top. Handlers don't wait for results: they
 * queue taps and pauses, return, and judge the screen afresh once the queue has drained. The frame
 * counter, story taps and shopping list belong to the current screen and are reset when another
 * one appears.
 */
#include "autopilot.h"

#include <string>

#include "battle/MainGameScreen.h"
#include "data/DataUser.h"
#include "data/DataWareHouse.h"
#include "engine/director.h"
#include "engine/event_listener.h"
#include "engine/headless_runner.h"
#include "engine/menu.h"
#include "engine/menu_item.h"
#include "engine/scene.h"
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

engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Depth-first search that tests a node before its children, so the first match in child order
// wins. A null root gives null, which tapNode accepts.
engine::Node* findByTag(engine::Node* root, int tag) {
  if (!root) return nullptr;
  if (root->getTag() == tag) return root;
  for (engine::Node* child : root->getChildren())
    if (engine::Node* found = findByTag(child, tag)) return found;
  return nullptr;
}

// The first half of a shopping_ entry; the second is the weapon, which is 0 and unused for the
// gate.
enum Purchase { kBuyAmmo, kBuyGate, kBuyPower };

}  // namespace

// --- gestures -------------------------------------------------------------

void Autopilot::tap(engine::Vec2 point, int holdFrames) {
  queue_.push_back({Step::Kind::Down, point, 0, 0});
  queue_.push_back({Step::Kind::Up, point, 0, holdFrames});
}

// The centre is worked out now, not when the tap is played, so a node that moves or disappears in
// between does not matter to the queue.
void Autopilot::tapNode(const engine::Node* node, int holdFrames) {
  if (node) tap(centreOf(node), holdFrames);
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
  // Nothing is touched during a transition, and the check for children must come before front()
  // below.
  if (!scene || dynamic_cast<engine::TransitionScene*>(scene) || scene->getChildren().empty()) return;
  // The screen on top decides; a board laid over the battle counts as its own.
  const void* screen = scene->getChildren().front();
  if (auto* complete = LevelCompleteScreen::getInstance()) screen = complete;
  if (auto* over = GameOverScreen::getInstance()) screen = over;
  // Screens are told apart by address only. A new one restarts the settling time and drops any
  // plan made for the old one.
  if (screen != screenSeen_) {
    screenSeen_ = screen;
    screenFrames_ = 0;
    storyTaps_ = 0;
    shoppingPlanned_ = false;
    shopping_.clear();
  }
  // Frames spent on queued steps or transitions returned earlier, so this counts only the frames
  // on which the bot was free to act.
  ++screenFrames_;

  // Tested before the battle, because a result board can lie over a battle that is still the
  // scene's child.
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
    // Declines where there is a choice; a popup whose "no" is absent or hidden is closed with its
    // OK button.
    engine::Node* answer = findByTag(popup, PopupScreen::kTagNo);
    if (!answer || !answer->isVisible()) answer = findByTag(popup, PopupScreen::kTagOk);
    tapNode(answer);
    pause(20);
    return;
  }
  tapNode(findByTag(MainMenuScreen::getInstance(), MainMenuScreen::kTagPlay));
  pause(30);
}

void Autopilot::onSelectLevel() {
  SelectLevelScreen* map = SelectLevelScreen::getInstance();
  if (screenFrames_ < kMapSettle || !map->getPageView()) return;
  // The first level open on the map that shows no star yet, else the last open one.
  DataUser* user = DataUser::shareInstance();
  int world = 0, level = 0;
  bool found = false;
  for (int w = 0; w < kWorldCount && !found; ++w)
    for (int l = 0; l < kLevelsPerWorld && !found; ++l) {
      // The very first level counts as open whatever the save says, so there is always a level to
      // pick.
      const bool open = (w == 0 && l == 0) || user->getStageUnlocked(w, l);
      if (!open) continue;
      world = w;
      level = l;
      // Stops at the first open level without a reward. If levels 0 to 2 are open with rewards 3,
      // 2 and 0, level 2 is chosen; with 3, 2 and 1 the search runs on and level 2 remains as the
      // last open one.
      found = user->getRewardStage(w, l) == 0;
    }
  // One arrow tap per pass: after the pause the current world is read again, so a map several
  // worlds away is reached step by step.
  if (map->getCurrentWorld() != world) {
    if (map->getArrowsMenu()) {
      const int tag = map->getCurrentWorld() < world ? SelectLevelScreen::kTagRightArrow
                                                     : SelectLevelScreen::kTagLeftArrow;
      tapNode(map->getArrowsMenu()->getChildByTag(tag));
    }
    pause(70);
    return;
  }
  engine::Node* page = map->getPageView()->getPage(world);
  // Tags do the addressing here: the menu on a page carries the world's number, and each entry in
  // it the level's.
  engine::Node* menu = page ? page->getChildByTag(world) : nullptr;
  // A finger resting on the board for a moment chooses it.
  tapNode(menu ? menu->getChildByTag(level) : nullptr, 8);
  pause(60);
}

void Autopilot::onStoryLine() {
  // At most four taps per story screen; the count starts again when the screen changes.
  if (screenFrames_ < 30 || storyTaps_ >= 4) return;
  ++storyTaps_;
  tap({512, 384});
  pause(kStoryTapGap);
}

// Fills shopping_ without buying anything. The local cash is a running budget, lowered for each
// planned ammunition or gate purchase, so later entries are planned only with what is left.
void Autopilot::planUpgrade() {
  shoppingPlanned_ = true;
  DataUser* user = DataUser::shareInstance();
  auto* data = DataWareHouse::shareInstance();
  int cash = user->getCurMoneyMc();
  const int userLevel = user->getCurUserLevel() + 1;
  // Ammunition for the guns it has, cheapest first as they come.
  for (int weapon : {HANDGUN, SHOTGUN, MACHINEGUN, FIREGUN, SHOCKGUN}) {
    if (!user->getWeaponUnlocked(weapon) || userLevel < data->getLvLMcUnloclWeapon(weapon)) continue;
    int ammo = user->getCurrentWeaponAmmo(weapon);
    const int maximum = data->getMaxAmmoWeapon(weapon);
    // Up to three packs per gun, while it is below its maximum and the budget covers the price.
    // With 100 cash and a price of 40, two packs are planned and 20 is left. A price of 0 or less
    // plans none.
    for (int buys = 0;
         buys < 3 && ammo < maximum && cash >= data->getCashAtBuy(weapon) && data->getCashAtBuy(weapon) > 0;
         ++buys) {
      shopping_.push_back({kBuyAmmo, weapon});
      cash -= data->getCashAtBuy(weapon);
      ammo += data->getAmmoAtBuy(weapon);
    }
  }
  // Then the gate.
  const int gate = user->getCurGateBoodLevel();
  if (gate < 3 && cash >= data->getGateCash(gate + 1)) {
    shopping_.push_back({kBuyGate, 0});
    cash -= data->getGateCash(gate + 1);
  }
  // Then the power of its best weapon.
  int best = KNIFE;
  // Each usable gun replaces the one before, so the last in the list wins; the knife remains if
  // none qualifies.
  for (int weapon : {HANDGUN, SHOTGUN, MACHINEGUN})
    if (user->getWeaponUnlocked(weapon) && userLevel >= data->getLvLMcUnloclWeapon(weapon)) best = weapon;
  const int level = user->getCurrentWeaponLevel(best);
  if (level < 3 && cash > data->getCashUpgradeWeapon(best, level) &&
      userLevel >= data->getMCLevelToUpgrade(best, level))
    shopping_.push_back({kBuyPower, best});
}

void Autopilot::onUpgrade() {
  UpgradeScreen* shop = UpgradeScreen::getInstance();
  if (screenFrames_ < kUpgradeSettle) return;
  // A popup is answered before the next entry is taken, so a purchase that asks for confirmation
  // gets its yes first.
  if (PopupScreen* popup = PopupScreen::getInstance()) {
    tapNode(findByTag(popup, PopupScreen::kTagYes));
    pause(kShopTapGap);
    return;
  }
  if (!shoppingPlanned_) planUpgrade();
  // An empty list after planning means shopping is done, and the bot moves on.
  if (shopping_.empty()) {
    tapNode(shop->getGoButton());
    pause(60);
    return;
  }
  const auto [what, weapon] = shopping_.front();
  // Removed before the outcome is known, so a purchase that does not go through is not tried
  // again.
  shopping_.pop_front();
  if (what == kBuyGate) {
    tapNode(shop->getGateBoard());
    pause(kShopTapGap);
    tapNode(shop->getBloodButton());
  } else {
    // The board is tapped first to select the weapon; the pause lets that take effect before the
    // shared buy button is tapped.
    tapNode(shop->getBoard(static_cast<TypeOfWeapons>(weapon)));
    pause(kShopTapGap);
    tapNode(what == kBuyAmmo ? shop->getAmmoButton() : shop->getUpgradeButton());
  }
  pause(kShopTapGap);
}

void Autopilot::onResultBoard() {
  if (screenFrames_ < kResultSettle) return;
  if (LevelCompleteScreen* won = LevelCompleteScreen::getInstance())
    tapNode(won->getNextButton());
  else if (GameOverScreen* lost = GameOverScreen::getInstance())
    tapNode(lost->getRetryButton());
  pause(60);
}
