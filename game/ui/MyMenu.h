#pragma once
// The game's menu: the engine menu plus two touch modes.
//  - Choose at touch began: the item under the finger is activated as the
//    finger goes down (the battle's weapon tray).
//  - Waiting for a while to select: an item lights up only once the finger
//    has rested on it for the hold time; the menu does not claim such a
//    touch, the owner (a page view) asks getItemInTouch when it ends.

#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/menu.h"

class MyMenu : public engine::Menu {
 public:
  static constexpr float kHoldTime = 0.05f;

  static MyMenu* create();
  static MyMenu* create(std::initializer_list<engine::MenuItem*> items);
  template <class... More>
  static MyMenu* create(engine::MenuItem* item, More... more) {
    static_assert((std::is_convertible_v<More, engine::MenuItem*> && ...), "every entry is an item");
    return createWithArray({item, static_cast<engine::MenuItem*>(more)...});
  }
  static MyMenu* createWithItem(engine::MenuItem* item);
  static MyMenu* createWithArray(const std::vector<engine::MenuItem*>& items);

  bool initWithArray(const std::vector<engine::MenuItem*>& items) override;
  void update(float dt) override;

  virtual bool getChoseItemAtTouchBegan() const { return choseItemAtTouchBegan_; }
  virtual void setChoseItemAtTouchBegan(bool flag) { choseItemAtTouchBegan_ = flag; }
  virtual bool getWaitingForAWhileToSelect() const { return waitingForAWhileToSelect_; }
  virtual void setWaitingForAWhileToSelect(bool flag) { waitingForAWhileToSelect_ = flag; }

  // Clearing it also forgets the hold.
  void setIsTouched(bool touched);
  bool getIsTouched() const { return touched_; }
  bool getIsHeld() const { return held_; }
  engine::Vec2 getLastTouchLocation() const { return lastTouchLocation_; }

  // The tag of the tracked item when `location` (world space) lies on it
  // and the finger was not dragged; -1 otherwise. Lights the item up when
  // the location is on it.
  int getItemInTouch(engine::Vec2 location, bool dragged);

 protected:
  MyMenu() = default;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  bool chooseAtTouchBegan(engine::Touch* touch);
  bool waitToSelect(engine::Touch* touch);

  bool choseItemAtTouchBegan_ = false;
  bool waitingForAWhileToSelect_ = false;
  bool touched_ = false;
  bool held_ = false;
  float holdElapsed_ = 0;
  float holdTime_ = kHoldTime;
  engine::Vec2 lastTouchLocation_;
  // The current touch already activated its item when it went down.
  bool activatedAtTouchBegan_ = false;
};
