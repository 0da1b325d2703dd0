#pragma once
// The hand-over between screens. A screen leaves by destroying itself and
// asking the director to cross-fade to the next screen's scene.
//
// The menus and the loading screen lead to screens that live in their own
// parts of the game (level selection, upgrade, battle, collections, help,
// about); those register a route here, so the screens that lead to them need
// not know them. Ids 2 to 5 are also the loading screen's destinations.

#include <functional>

namespace engine {
class Node;
class Scene;
}  // namespace engine

enum ScreenId : int {
  kScreenUpgrade = 2,
  kScreenMainGame = 3,
  kScreenSelectLevel = 4,
  kScreenCollection = 5,
  kScreenHelp = 6,
  kScreenAbout = 7,
};

class ScreenFlow {
 public:
  struct Route {
    // Builds the screen and returns the scene holding it.
    std::function<engine::Scene*()> scene;
    // Whether the screen is up already (its getInstance()).
    std::function<bool()> exists;
    // For a screen that can also be laid over the battle (the monster
    // library opened from the pause board): builds it as that overlay.
    std::function<engine::Node*()> overlay = {};
  };

  // Replaces any route of the same id; an empty route removes it.
  static void setRoute(int screenId, Route route);
  static bool hasRoute(int screenId);
  // False for an id without a route.
  static bool exists(int screenId);
  // The new scene of a routed screen; null (logged once) without a route.
  static engine::Scene* scene(int screenId);
  // The routed screen built as an overlay; null (logged once) when the
  // route has none.
  static engine::Node* overlay(int screenId);

  // The director replaces the running scene by `scene`, cross-fading over
  // `seconds` (0: at once).
  static void replaceScene(engine::Scene* scene, float seconds);
};
