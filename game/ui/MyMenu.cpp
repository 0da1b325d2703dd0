/*
 * Sends a touch down one of three paths, picked by two flags that initWithArray clears: activate
 * the item at once, leave it to the engine's menu, or let update time it until it counts as held.
 * In the waiting mode a touch that is not yet held is declined, so the owner has to call
 * setIsTouched(false) and getItemInTouch when the finger lifts.
 */
#include "ui/MyMenu.h"

#include "engine/action.h"
#include "engine/ref_ptr.h"
#include "engine/touch.h"

MyMenu* MyMenu::create() { return createWithArray({}); }

MyMenu* MyMenu::create(std::initializer_list<engine::MenuItem*> items) {
  return createWithArray(std::vector<engine::MenuItem*>(items));
}

MyMenu* MyMenu::createWithItem(engine::MenuItem* item) { return createWithArray({item}); }

MyMenu* MyMenu::createWithArray(const std::vector<engine::MenuItem*>& items) {
  auto* menu = new MyMenu();
  if (!menu->initWithArray(items)) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool MyMenu::initWithArray(const std::vector<engine::MenuItem*>& items) {
  if (!Menu::initWithArray(items)) return false;
  choseItemAtTouchBegan_ = false;
  waitingForAWhileToSelect_ = false;
  holdTime_ = kHoldTime;
  holdElapsed_ = 0;
  touched_ = false;
  held_ = false;
  // The hold is timed in update, so without this held_ would never become true.
  scheduleUpdate();
  return true;
}

void MyMenu::setIsTouched(bool touched) {
  touched_ = touched;
  if (!touched) {
    holdElapsed_ = 0;
    held_ = false;
  }
}

void MyMenu::update(float dt) {
  if (!touched_) return;
  holdElapsed_ += dt;
  // At 60 frames a second three steps of about 0.0167 s add up to 0.05 s; the tolerance keeps
  // float rounding from costing a fourth frame.
  if (holdElapsed_ + engine::ActionInterval::kTimeTolerance < holdTime_) return;
  if (auto* item = getSelectedItem()) item->selected();
  held_ = true;
}

bool MyMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  lastTouchLocation_ = touch->getLocation();
  activatedAtTouchBegan_ = false;
  // Wins when both flags are set, and leaves before setIsTouched(true), so the hold timer does not
  // run in this mode.
  if (choseItemAtTouchBegan_) return chooseAtTouchBegan(touch);
  setIsTouched(true);
  if (!waitingForAWhileToSelect_) return Menu::onTouchBegan(touch, event);
  return waitToSelect(touch);
}

bool MyMenu::chooseAtTouchBegan(engine::Touch* touch) {
  if (state_ != State::Waiting || !isVisible() || !enabled_ || !ancestorsVisible()) return false;
  engine::MenuItem* item = getItemForTouch(touch);
  if (!item) return false;
  state_ = State::TrackingTouch;
  setSelectedItem(item);
  // Set before activate() so that the matching onTouchEnded only resets the menu instead of
  // activating the item again.
  activatedAtTouchBegan_ = true;
  // The item's callback may take the menu away with it.
  const engine::RefPtr<MyMenu> keepAlive(this);
  item->unselected();
  item->activate();
  return true;
}

bool MyMenu::waitToSelect(engine::Touch* touch) {
  engine::MenuItem* item = getItemForTouch(touch);
  if (!item) return false;
  // Remembered even though the touch may be declined: update lights this item, and getItemInTouch
  // tests the lift against it.
  setSelectedItem(item);
  if (held_) {
    item->selected();
    return true;
  }
  item->unselected();
  return false;
}

void MyMenu::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  // The activated item's callback may take the menu away with it.
  const engine::RefPtr<MyMenu> keepAlive(this);
  setIsTouched(false);
  if (activatedAtTouchBegan_) {
    // Activated when the finger went down; lifting it neither repeats nor cancels that.
    activatedAtTouchBegan_ = false;
    state_ = State::Waiting;
    if (auto* item = getSelectedItem()) item->unselected();
    setSelectedItem(nullptr);
  } else {
    Menu::onTouchEnded(touch, event);
  }
  lastTouchLocation_ = touch->getLocation();
}

int MyMenu::getItemInTouch(engine::Vec2 location, bool dragged) {
  engine::MenuItem* item = getSelectedItem();
  if (!item) return -1;
  state_ = State::TrackingTouch;
  // In the item's own space its box starts at (0, 0), wherever the menu has placed it.
  const engine::Vec2 local = item->convertToNodeSpace(location);
  item->unselected();
  if (!engine::Rect({0, 0}, item->getContentSize()).containsPoint(local)) return -1;
  item->selected();
  return dragged ? -1 : item->getTag();
}
