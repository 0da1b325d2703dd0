#pragma once
// Routes touches and keys to listeners. Order: fixed priorities below zero
// (lowest first), then listeners tied to nodes, front-most (drawn last)
// first, then fixed priorities above zero. A node's listeners hear nothing
// while the node is not in the running scene or is paused; its touch
// listeners also hear nothing while it or an ancestor is invisible (keys have
// no position, so visibility does not matter to them). A touch that ends
// while the node of a listener that claimed it is paused reaches that
// listener as a cancel.
// Listeners added or removed during a dispatch are applied when it ends; a
// removed listener is not called again even within that dispatch.

#include <deque>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/ref_ptr.h"
#include "engine/touch.h"

namespace engine {

class Node;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // `priority` must not be 0 (that slot belongs to the scene graph).
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node);
  void removeAllEventListeners();
  void pauseEventListenersForTarget(Node* node);
  void resumeEventListenersForTarget(Node* node);

  // Off: nothing is dispatched (transitions switch it off while they run).
  // Switching off cancels the touches in progress: their claimers hear
  // onTouchCancelled now, since the end they wait for would never reach them.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  // `location` in design points. A touch that begins outside the visible
  // picture is dropped whole (window, headless and browser alike).
  static bool onPicture(Vec2 location);
  void dispatchTouch(TouchPhase phase, int touchId, Vec2 location);
  void dispatchKeyPressed(int keyCode);
  void dispatchKeyReleased(int keyCode);

  // Forgets every touch in progress without telling anyone.
  void clearTouches();
  std::size_t listenerCount() const;

 private:
  // Fills `out` with the registered listeners of `type` in dispatch order.
  void orderListeners(EventListener::Type type, bool forTouch, std::vector<EventListener*>& out);
  void collectInDrawOrder(const Node* node, bool forTouch, std::vector<EventListener*>& out) const;
  // A cleared list for the dispatch running at the current depth; a handler
  // that dispatches again gets a list of its own. Kept between dispatches so
  // that a drag's moves allocate nothing.
  std::vector<EventListener*>& dispatchList();
  bool canReceive(const EventListener* listener) const;
  void cancelTouchesInProgress();
  void addListener(EventListener* listener);
  void unregister(EventListener* listener);
  void applyPending();
  void dispatchKey(bool pressed, int keyCode);

  std::vector<RefPtr<EventListener>> listeners_;  // registration order
  std::vector<RefPtr<EventListener>> toAdd_;      // added during dispatch
  std::unordered_set<const Node*> pausedNodes_;
  std::map<int, Touch> touches_;
  std::unordered_map<int, std::vector<EventListener*>> claims_;
  std::deque<std::vector<EventListener*>> dispatchLists_;  // one per dispatch depth
  std::vector<EventListener*> nodeBound_;                  // scratch of orderListeners, by node
  unsigned long long nextOrder_ = 0;
  int dispatching_ = 0;
  bool enabled_ = true;
};

}  // namespace engine
