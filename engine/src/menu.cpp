/*
 * Turns one touch at a time into the selection and activation of a menu's items. A touch that
 * begins on an item takes the state from Waiting to TrackingTouch, moves shift the selection to
 * the item under the finger, and the end or cancellation returns to Waiting. Only an end over the
 * selected item activates it. Items are tested in reverse drawing order, so the one drawn on top
 * wins.
 */
#include "engine/menu.h"

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/touch.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
  return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray({item}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  auto* menu = new Menu();
  if (!menu->initWithArray(items)) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

Menu::~Menu() = default;

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  Size win = Director::instance().getWinSize();
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(win);
  // With the anchor ignored, the position places the layer's origin, not its centre: in a 960 by
  // 640 window the origin lands at (480, 320), so an item at (0, 0) appears around mid-window.
  setPosition(win.width / 2, win.height / 2);
  int z = 0;
  for (MenuItem* item : items)
    if (item) addChild(item, z++);
  state_ = State::Waiting;
  enabled_ = true;

  // A repeated init keeps the first listener instead of registering the handlers again.
  if (!listener_) {
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
  }
  return true;
}

void Menu::removeChild(Node* child, bool cleanup) {
  // An item that leaves mid-touch is forgotten, so the later moves and end of that touch find
  // Waiting and do nothing.
  if (child && child == selectedItem_) {
    setSelectedItem(nullptr);
    state_ = State::Waiting;
  }
  Layer::removeChild(child, cleanup);
}

void Menu::setSelectedItem(MenuItem* item) { selectedItem_ = item; }

bool Menu::ancestorsVisible() const {
  for (const Node* n = this; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

MenuItem* Menu::getItemForTouch(const Touch* touch) const {
  const Vec2 location = touch->getLocation();
  const auto& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    Vec2 local = item->convertToNodeSpace(location);
    Rect area({0, 0}, item->getContentSize());
    if (area.containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
  if (state_ != State::Waiting || !enabled_ || !ancestorsVisible()) return false;
  MenuItem* item = getItemForTouch(touch);
  if (!item) return false;
  state_ = State::TrackingTouch;
  setSelectedItem(item);
  item->selected();
  return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
  if (state_ != State::TrackingTouch) return;
  // Null when the finger is off the items; tracking goes on, so sliding back onto an item selects
  // it again.
  MenuItem* item = getItemForTouch(touch);
  if (item == selectedItem_) return;
  if (selectedItem_) selectedItem_->unselected();
  setSelectedItem(item);
  if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
  if (state_ != State::TrackingTouch) return;
  state_ = State::Waiting;
  MenuItem* item = selectedItem_;
  if (!item) return;
  // Tested afresh, so an item hidden or disabled since the last move is unselected but not
  // activated.
  const bool inside = getItemForTouch(touch) == item;
  // The callback may remove the menu and the item; both stay alive until it returns.
  const RefPtr<Menu> keepMenu(this);
  const RefPtr<MenuItem> keepItem(item);
  setSelectedItem(nullptr);
  item->unselected();
  if (inside) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
  if (state_ != State::TrackingTouch) return;
  state_ = State::Waiting;
  if (selectedItem_) selectedItem_->unselected();
  setSelectedItem(nullptr);
}

}  // namespace engine
