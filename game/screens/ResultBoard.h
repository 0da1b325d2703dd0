#pragma once
// What the two result boards share: the dim layer, the board dropping in
// from above, the four rows of figures, the cash icons, the stars and the
// counting labels. Each board adds its buttons and its own animation.

#include <array>
#include <functional>
#include <string>

#include "engine/geometry.h"
#include "engine/layer.h"

namespace engine {
class LabelBMFont;
class Menu;
class MenuItemSprite;
class Scene;
class Sprite;
}  // namespace engine

class ResultBoard : public engine::Layer {
 public:
  static constexpr float kCountSeconds = 2.0f;
  static constexpr float kDropSeconds = 1.0f;
  static constexpr float kDropElasticPeriod = 0.6f;
  static constexpr float kLeaveFade = 0.1f;
  static constexpr int kZBoard = 6;
  static constexpr float kStarSeconds = 0.5f;

  // Counts `label` from `from` to `to` through `format` over two seconds;
  // equal values are set at once, a count down does nothing.
  static void updateSpecificLabel(engine::LabelBMFont* label, const std::string& format, int from, int to);
  static void updateSpecificLabel(engine::LabelBMFont* label, const std::string& format, int value);

  engine::Sprite* getBoard() const { return board_; }
  engine::LabelBMFont* getBonusValue() const { return bonusValue_; }
  engine::LabelBMFont* getCollectValue() const { return collectValue_; }
  engine::LabelBMFont* getTotalValue() const { return totalValue_; }
  engine::LabelBMFont* getGateValue() const { return gateValue_; }
  engine::Sprite* getGoldStar(int index) const { return goldStars_[index]; }
  engine::Menu* getMenu() const { return menu_; }
  int getStarsShown() const { return starsShown_; }
  int getStarsToShow() const { return starsToShow_; }

  // Reveals the next gold star and chains itself; after the last one, the
  // collected cash counts up. A lost level has no stars and never starts it.
  void showStar(engine::Node* node);
  void callBackScaleNext2(engine::Node* sender);
  void callBackScaleNext(engine::Node* sender);
  void callBackHomeButton(engine::Ref* sender);
  void callBackRetryButton(engine::Ref* sender);

 protected:
  // The board's own picture and its sound.
  bool initBoard(const char* boardPicture, const char* sound);
  // A button on the board at (x, y) in fractions of the board's size.
  engine::MenuItemSprite* addButton(const char* normal, const char* pressed, float x, float y,
                                    std::function<void(engine::Ref*)> handler);
  // The board moves to the window centre with the elastic ease, then `then`.
  void dropIn(std::function<void()> then);
  // The level's stage from the progress store.
  static int currentWorld();
  static int currentLevel();

  // Ends the battle under the board, then shows the scene `makeScene` builds.
  void leaveBattleFor(const std::function<engine::Scene*()>& makeScene);
  // Tears this board down (its own screen pattern's destroy).
  virtual void destroyBoard() = 0;
  // Whether this board is still the live one (a second tap finds it gone).
  virtual bool isLive() const = 0;

  engine::Size winSize_;
  engine::Sprite* board_ = nullptr;  // child
  engine::Menu* menu_ = nullptr;     // child of the board
  engine::LabelBMFont* bonusValue_ = nullptr;
  engine::LabelBMFont* collectValue_ = nullptr;
  engine::LabelBMFont* totalValue_ = nullptr;
  engine::LabelBMFont* gateValue_ = nullptr;
  std::array<engine::Sprite*, 3> greyStars_{};
  std::array<engine::Sprite*, 3> goldStars_{};
  int starsToShow_ = 0;
  int starsShown_ = 0;

 private:
  void buildRows();
  void buildStars();
};
