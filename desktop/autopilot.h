#pragma once
// A player bot. Before every frame it looks at what is drawn (the running
// scene's shown nodes, where their pictures are, what their labels read and
// which pictures they show) and answers with the touches and keys a person
// would make, through the same input path. It reads no table and no store,
// and never calls into the battle to hurt anything.

#include <deque>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "player_kind.h"

namespace engine {
class HeadlessRunner;
class Node;
}  // namespace engine
class MainGameScreen;

class Autopilot {
 public:
  Autopilot(engine::HeadlessRunner& runner, PlayerKind kind, unsigned seed);
  explicit Autopilot(engine::HeadlessRunner& runner) : Autopilot(runner, PlayerKind::Bot, 1) {}

  // Acts on what the screen shows now; call once before each frame.
  void beforeFrame();
  // The player gave this level (0-based) up: the map no longer offers it,
  // as a person passes over a level they left for the next one.
  void gaveUpOn(int world, int level) { givenUp_.insert({world, level}); }

 private:
  // One input step, `wait` frames after the one before it.
  struct Step {
    enum class Kind { Down, Move, Up, Key, Wait } kind;
    engine::Vec2 point;
    int key = 0;
    int wait = 0;
  };
  // A monster as drawn: where its picture is, what it looks like, and
  // whether it is playing its death.
  struct Seen {
    engine::Node* node = nullptr;
    engine::Rect rect;
    std::string look;
  };

  // Gestures, queued and played one step per frame (or after its wait).
  void tap(engine::Vec2 point, int holdFrames = 1);
  void tapNode(const engine::Node* node, int holdFrames = 1);
  void swipe(engine::Vec2 from, engine::Vec2 to, int moves);
  void pressKey(int key);
  void pause(int frames);
  bool playQueued();
  // Where a fighting touch really lands: the inaccurate kinds miss by 40.
  engine::Vec2 aimed(engine::Vec2 point);

  // Screens (autopilot.cpp).
  void onMainMenu();
  void onSelectLevel();
  void onStoryLine();
  void onUpgrade();
  void onResultBoard();

  // The battle (autopilot_battle.cpp).
  void onBattle(MainGameScreen* battle);
  bool handlePauseBoard();
  bool handleBattleBoards(MainGameScreen* battle);
  bool handleLessons(MainGameScreen* battle);
  bool pickItems(MainGameScreen* battle);
  bool throwSomething(MainGameScreen* battle, const std::vector<Seen>& monsters);
  bool throwAt(MainGameScreen* battle, int weapon, engine::Vec2 point);
  void checkLastThrow(MainGameScreen* battle);
  void fight(MainGameScreen* battle);
  bool burstAMissile(MainGameScreen* battle);
  void tapAnywhere();
  std::vector<Seen> monstersOnScreen(MainGameScreen* battle) const;
  int chooseWeapon(MainGameScreen* battle, const Seen& target) const;
  int windUpWeapon(MainGameScreen* battle, const Seen& boss) const;
  bool weaponUsable(MainGameScreen* battle, int kind) const;
  bool selectWeapon(MainGameScreen* battle, int kind);
  void learnResists(MainGameScreen* battle);
  // Where to touch so that a gun drawn above the finger fires at target.
  engine::Vec2 gunAim(MainGameScreen* battle, int weapon, engine::Vec2 target) const;

  engine::HeadlessRunner& runner_;
  PlayerKind kind_;
  std::mt19937 random_;
  std::deque<Step> queue_;
  int waitLeft_ = 0;
  bool fingerDown_ = false;
  engine::Vec2 fingerAt_;

  // How long the current screen has been up, to let it settle.
  const void* screenSeen_ = nullptr;
  int screenFrames_ = 0;
  int storyTaps_ = 0;
  // Set by a lost level's board when cash is short: the map's next choice is
  // a level already won.
  bool replayForCash_ = false;
  bool wonALevel_ = false;                 // a level-complete board seen in this run
  std::set<std::pair<int, int>> givenUp_;  // (world, level), 0-based
  // The upgrade screen's round: ammunition board by board, the gate, then
  // the power of the best gun, each read from the board once selected.
  enum class Shop { Ammo, Gate, Power, Go } shop_ = Shop::Ammo;
  std::size_t shopBoard_ = 0;
  int shopBuys_ = 0;
  bool shopAsked_ = false;
  // Looks a weapon was seen not to hurt (the RESIST notice over them).
  std::set<std::pair<std::string, int>> resisted_;  // (monster look, weapon kind)
  std::string lastHitLook_;
  engine::Rect lastHitRect_;
  int lastHitWeapon_ = -1;
  int holdFrames_ = 0;
  // A throw is seen to work when its button's count drops; one that does
  // not is left alone for the rest of the battle.
  int lastThrow_ = -1;
  int ammoBeforeThrow_ = 0;
  std::set<int> throwsThatFailed_;
};
