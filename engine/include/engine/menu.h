#pragma once
// A layer that routes one touch at a time to its items: the touch goes to
// the front-most enabled, visible item under it, which looks selected while
// the finger stays on it and is activated when the finger is lifted there.
// The menu swallows the touches it claims. Window-sized and centred, items
// keep their own positions (relative to the menu's lower-left corner).
//
// Subclasses can change the touch behaviour by overriding the four handlers;
// the tracking state and the tracked item are theirs to read.

#include <initializer_list>
#include <vector>

#include "engine/event_listener.h"
#include "engine/layer.h"
#include "engine/menu_item.h"
#include "engine/ref_ptr.h"

namespace engine {

class Menu : public Layer {
 public:
  enum class State { Waiting, TrackingTouch };

  static Menu* create();
  static Menu* create(std::initializer_list<MenuItem*> items);
  static Menu* createWithItem(MenuItem* item);
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  ~Menu() override;
  bool init() override;
  // Null items are skipped; each item is added with its index as z.
  virtual bool initWithArray(const std::vector<MenuItem*>& items);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  State getState() const { return state_; }
  MenuItem* getSelectedItem() const { return selectedItem_; }
  EventListenerTouchOneByOne* getTouchListener() const { return listener_; }

  void removeChild(Node* child, bool cleanup = true) override;

 protected:
  Menu() = default;
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // The front-most enabled, visible item under the touch, or null.
  MenuItem* getItemForTouch(const Touch* touch) const;
  // Keeps the tracked item alive while it is tracked.
  void setSelectedItem(MenuItem* item);
  bool ancestorsVisible() const;

  State state_ = State::Waiting;
  bool enabled_ = true;

 private:
  RefPtr<MenuItem> selectedItem_;  // while tracked
  RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace engine
