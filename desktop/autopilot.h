#pragma once
// A player bot. Before every frame it looks at what is on screen (the
// running scene's nodes: screens, buttons, monsters with their places and
// blood, items, tray buttons, boards) and answers with the touches and keys
// a person would make, through the same input path. It never calls into the
// battle to hurt anything.

#include <deque>
#include <map>
#include <set>
#include <utility>

#include "engine/geometry.h"

namespace engine {
class HeadlessRunner;
class Node;
}  // namespace engine
class MainGameScreen;
class Monster;

class Autopilot {
 public:
  explicit Autopilot(engine::HeadlessRunner& runner) : runner_(runner) {}

  // Acts on what the screen shows now; call once before each frame.
  void beforeFrame();

 private:
  // One input step, `wait` frames after the one before it.
  struct Step {
    enum class Kind { Down, Move, Up, Key, Wait } kind;
    engine::Vec2 point;
    int key = 0;
    int wait = 0;
  };

  // Gestures, queued and played one step per frame (or after its wait).
  void tap(engine::Vec2 point, int holdFrames = 1);
  void tapNode(const engine::Node* node, int holdFrames = 1);
  void swipe(engine::Vec2 from, engine::Vec2 to, int moves);
  void pressKey(int key);
  void pause(int frames);
  bool playQueued();

  // Screens (autopilot.cpp).
  void onMainMenu();
  void onSelectLevel();
  void onStoryLine();
  void onUpgrade();
  void planUpgrade();
  void onResultBoard();

  // The battle (autopilot_battle.cpp).
  void onBattle(MainGameScreen* battle);
  bool handleBattleBoards(MainGameScreen* battle);
  bool handleLessons(MainGameScreen* battle);
  bool pickItems(MainGameScreen* battle);
  void fight(MainGameScreen* battle);
  Monster* mostDangerous(MainGameScreen* battle) const;
  int chooseWeapon(MainGameScreen* battle, const Monster* target);
  bool weaponUsable(MainGameScreen* battle, int kind) const;
  void learnResists(MainGameScreen* battle);

  engine::HeadlessRunner& runner_;
  std::deque<Step> queue_;
  int waitLeft_ = 0;
  bool fingerDown_ = false;
  engine::Vec2 fingerAt_;

  // How long the current screen has been up, to let it settle.
  const void* screenSeen_ = nullptr;
  int screenFrames_ = 0;
  int storyTaps_ = 0;
  // The upgrade screen's shopping list, a tap per entry.
  std::deque<std::pair<int, int>> shopping_;  // (what, weapon)
  bool shoppingPlanned_ = false;
  // Kinds a weapon was seen not to hurt (the resist notice over them).
  std::set<std::pair<int, int>> resisted_;  // (monster kind, weapon kind)
  int lastHitKind_ = -1;
  int lastHitWeapon_ = -1;
  int holdFrames_ = 0;
  int lastOrderTarget_ = -1;
};
