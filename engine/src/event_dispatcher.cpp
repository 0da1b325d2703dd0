/*
 * Delivers touches and key presses to registered listeners. A dispatch raises the depth counter,
 * gathers matching listeners into a list of raw pointers, calls their handlers in order, and
 * lowers the counter again. While the counter is above zero, additions wait in a second list and
 * removals from the main list only mark the slot; the outermost dispatch applies both at its end.
 * A touch is offered to listeners when it begins, and its moves and its end go only to those that
 * claimed it.
 */
#include "engine/event_dispatcher.h"

#include <algorithm>

#include "engine/checks.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// order_ settles ties between listeners of equal rank, so it must keep growing across both lists.
// One added by a handler waits in toAdd_ and is first called by an event dispatched after the
// outermost dispatch ends. registered_ is set at once, so a second registration is refused even
// while the first still waits.
void EventDispatcher::addListener(EventListener* listener) {
  listener->registered_ = true;
  listener->order_ = nextOrder_++;
  if (dispatching_)
    toAdd_.emplace_back(listener);
  else
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  ENGINE_CHECK(listener && node, "addEventListenerWithSceneGraphPriority: no listener or no node");
  if (!listener || !node) return;
  ENGINE_CHECK(!listener->registered_, "addEventListenerWithSceneGraphPriority: listener already registered");
  if (listener->registered_) {
    logError("events", "listener is already registered; ignored");
    return;
  }
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  ENGINE_CHECK(listener, "addEventListenerWithFixedPriority: no listener");
  if (!listener) return;
  // Priority 0 is refused because orderListeners collects listeners without a node only below or
  // above zero; one at 0 would sit in the list and never be called.
  ENGINE_CHECK(!listener->registered_ && priority != 0,
               "addEventListenerWithFixedPriority: listener already registered or priority 0");
  if (listener->registered_ || priority == 0) {
    logError("events", "fixed-priority listener already registered or priority 0; ignored");
    return;
  }
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  addListener(listener);
}

// Claims hold raw pointers, so the listener has to leave every touch's claim list before its
// reference is dropped. dispatchTouch walks a copy of the claimers, which lets a handler end up
// here in the middle of that walk.
void EventDispatcher::unregister(EventListener* listener) {
  listener->registered_ = false;
  listener->node_ = nullptr;
  for (auto& [id, claimers] : claims_)
    claimers.erase(std::remove(claimers.begin(), claimers.end(), listener), claimers.end());
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->registered_) return;
  auto pending = std::find(toAdd_.begin(), toAdd_.end(), listener);
  if (pending != toAdd_.end()) {
    const RefPtr<EventListener> held = std::move(*pending);  // released once out of the list
    toAdd_.erase(pending);
    unregister(listener);
    return;
  }
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  unregister(listener);
  // During a dispatch the slot stays (marked) so that the copy being walked
  // never points at a freed listener.
  if (!dispatching_) {
    const RefPtr<EventListener> held = std::move(*it);  // released once out of the list
    listeners_.erase(it);
  }
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  if (!node) return;
  // Matches are gathered first because removeEventListener erases from the very lists being
  // walked.
  std::vector<EventListener*> matches;
  for (auto* list : {&listeners_, &toAdd_})
    for (EventListener* l : *list)
      if (l->registered_ && l->node_ == node) matches.push_back(l);
  for (EventListener* l : matches) removeEventListener(l);
  // The set knows nodes by address: an entry left behind would mute a later node created at the
  // same address.
  pausedNodes_.erase(node);
}

// Touches in progress stay in touches_, though without claimers; Director::reset calls
// clearTouches as well to forget them.
void EventDispatcher::removeAllEventListeners() {
  std::vector<EventListener*> all;
  for (auto* list : {&listeners_, &toAdd_})
    for (EventListener* l : *list)
      if (l->registered_) all.push_back(l);
  for (EventListener* l : all) removeEventListener(l);
  pausedNodes_.clear();
}

// Pausing covers this node alone, not its children, and is not counted: one resume undoes any
// number of pauses. Claims survive it, so a paused claimer is still told when its touch is over.
void EventDispatcher::pauseEventListenersForTarget(Node* node) {
  if (node) pausedNodes_.insert(node);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) { pausedNodes_.erase(node); }

// Runs once the depth is back at zero, so removals set off by the releases below erase their slots
// directly instead of marking them.
void EventDispatcher::applyPending() {
  bool anyDropped = std::any_of(listeners_.begin(), listeners_.end(),
                                [](const EventListener* l) { return !l->registered_; });
  if (!anyDropped && toAdd_.empty()) return;
  // The list is whole again before any release: a listener's last release
  // can free a node, whose destructor removes its own listeners.
  std::vector<RefPtr<EventListener>> dropped;
  std::size_t kept = 0;
  // Compacts in place, keeping the order. With A, a removed B, and C, A stays in slot 0, C moves
  // to slot 1 and B goes to dropped; the list shrinks to 2 and a waiting D lands in slot 2.
  for (RefPtr<EventListener>& l : listeners_) {
    if (l->registered_)
      listeners_[kept++] = std::move(l);
    else
      dropped.push_back(std::move(l));
  }
  listeners_.resize(kept);
  for (RefPtr<EventListener>& l : toAdd_) listeners_.push_back(std::move(l));
  toAdd_.clear();
  dropped.clear();
}

// Counts waiting listeners and leaves out marked slots: 5 slots with 1 marked, plus 2 waiting,
// gives 6.
std::size_t EventDispatcher::listenerCount() const {
  std::size_t count = toAdd_.size();
  for (EventListener* l : listeners_) count += l->registered_ ? 1 : 0;
  return count;
}

void EventDispatcher::setEnabled(bool enabled) {
  // The cancels must go out while enabled_ is still true, since dispatchTouch calls no handler
  // once it is false.
  if (enabled_ && !enabled) cancelTouchesInProgress();
  enabled_ = enabled;
}

void EventDispatcher::cancelTouchesInProgress() {
  // The ids are copied because each cancel erases its touch from the map, and each is looked up
  // again because a handler may have removed others meanwhile.
  std::vector<int> ids;
  for (const auto& [id, touch] : touches_) ids.push_back(id);
  for (int id : ids)
    if (auto it = touches_.find(id); it != touches_.end())
      dispatchTouch(TouchPhase::Cancelled, id, it->second.getLocation());
  touches_.clear();
  claims_.clear();
}

// Forgets the touches silently; unlike cancelTouchesInProgress, it tells no claimer.
void EventDispatcher::clearTouches() {
  touches_.clear();
  claims_.clear();
}

// One reusable list per nesting depth: the outer dispatch uses index 0, one started from its
// handler index 1, so the inner does not overwrite the list still being walked. dispatching_ must
// be raised before the call, and the container must keep references to its elements valid as it
// grows.
std::vector<EventListener*>& EventDispatcher::dispatchList() {
  while (dispatchLists_.size() < static_cast<std::size_t>(dispatching_)) dispatchLists_.emplace_back();
  std::vector<EventListener*>& list = dispatchLists_[static_cast<std::size_t>(dispatching_ - 1)];
  list.clear();
  return list;
}

// Appends listeners from back to front: children with negative z, the node itself, then the other
// children. This relies on children being sorted by z and nodeBound_ by node. For touches a hidden
// node drops its whole subtree; keys still reach hidden nodes.
void EventDispatcher::collectInDrawOrder(const Node* node, bool forTouch,
                                         std::vector<EventListener*>& out) const {
  if (forTouch && !node->isVisible()) return;
  const auto& children = node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    collectInDrawOrder(children[i], forTouch, out);
  // std::less gives a total order for unrelated pointers, which a plain comparison does not
  // promise. It must match the sort in orderListeners or the binary search fails.
  auto byNode = [](const EventListener* l, const Node* n) { return std::less<const Node*>()(l->node_, n); };
  for (auto it = std::lower_bound(nodeBound_.begin(), nodeBound_.end(), node, byNode);
       it != nodeBound_.end() && (*it)->node_ == node; ++it)
    out.push_back(*it);
  for (; i < children.size(); ++i) collectInDrawOrder(children[i], forTouch, out);
}

// Builds the calling order in three blocks: negative priorities ascending, node listeners front to
// back, positive priorities ascending. Priorities -5, -1 and 3 with a back and a front node give
// -5, -1, front, back, 3. Node listeners outside the running scene are left out.
void EventDispatcher::orderListeners(EventListener::Type type, bool forTouch,
                                     std::vector<EventListener*>& out) {
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                  : a->order_ < b->order_;
  };
  auto wanted = [type](const EventListener* l) { return l->registered_ && l->type_ == type; };
  out.clear();
  nodeBound_.clear();
  for (EventListener* l : listeners_) {
    if (!wanted(l)) continue;
    if (l->node_)
      nodeBound_.push_back(l);
    else if (l->fixedPriority_ < 0)
      out.push_back(l);
  }
  std::sort(out.begin(), out.end(), byPriority);

  // Walk the running scene in drawing order; whatever is drawn last is in front.
  Scene* scene = Director::instance().getRunningScene();
  if (scene && !nodeBound_.empty()) {
    std::sort(nodeBound_.begin(), nodeBound_.end(), [](const EventListener* a, const EventListener* b) {
      return a->node_ != b->node_ ? std::less<const Node*>()(a->node_, b->node_) : a->order_ < b->order_;
    });
    const std::size_t graphStart = out.size();
    collectInDrawOrder(scene, forTouch, out);
    // Reversing turns drawing order into front to back. It also flips listeners on the same node,
    // so the one added last is called first.
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(graphStart), out.end());
  }

  const std::size_t afterStart = out.size();
  for (EventListener* l : listeners_)
    if (wanted(l) && !l->node_ && l->fixedPriority_ > 0) out.push_back(l);
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(afterStart), out.end(), byPriority);
}

// Asked again right before each call, since an earlier handler in the same dispatch may have
// removed, disabled or paused this listener.
bool EventDispatcher::canReceive(const EventListener* listener) const {
  if (!listener->registered_ || !listener->enabled_) return false;
  const Node* node = listener->node_;
  return !node || (node->isRunning() && !pausedNodes_.count(node));
}

bool EventDispatcher::onPicture(Vec2 location) {
  const Director& director = Director::instance();
  const Size size = director.getVisibleSize();
  // No view yet: nothing says where the picture ends.
  if (size.width <= 0 || size.height <= 0) return true;
  const Vec2 origin = director.getVisibleOrigin();
  // Edges count as inside: with origin (0, 20) and size 480 by 320, y from 20 to 340 is accepted.
  return location.x >= origin.x && location.y >= origin.y && location.x <= origin.x + size.width &&
         location.y <= origin.y + size.height;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 location) {
  bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
  if (!enabled_) {
    // A finger lifted while input is off must still be forgotten, or it would look as if it were
    // down once input is on again.
    if (ends) {
      touches_.erase(touchId);
      claims_.erase(touchId);
    }
    return;
  }
  // A finger that goes down again without having gone up (its end was lost,
  // say with the window's focus) first cancels the old touch, so no claimer
  // is left waiting for an end that never comes.
  if (phase == TouchPhase::Began) {
    if (auto lost = touches_.find(touchId); lost != touches_.end())
      dispatchTouch(TouchPhase::Cancelled, touchId, lost->second.getLocation());
  }
  // The one input rule of every backend: a finger that comes down outside
  // the picture touches nothing, and neither do its moves and its end.
  if (phase == TouchPhase::Began && !onPicture(location)) return;
  ++dispatching_;
  Event event(Event::Type::Touch);
  if (phase == TouchPhase::Began) {
    // Handlers get a copy: one of them may forget every touch (clearTouches)
    // while the others still read theirs.
    Touch touch = touches_[touchId] = Touch(touchId, location);
    std::vector<EventListener*>& listeners = dispatchList();
    orderListeners(EventListener::Type::TouchOneByOne, true, listeners);
    for (EventListener* l : listeners) {
      auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
      // A listener without onTouchBegan cannot claim, so it gets no moves or end either.
      if (!canReceive(listener) || !listener->onTouchBegan) continue;
      event.setCurrentTarget(listener->node_);
      bool claimed = listener->onTouchBegan(&touch, &event);
      // Switched off by this handler: the touch was cancelled and forgotten.
      if (!enabled_) break;
      // A handler may remove its own listener and still return true; recording that claim would
      // leave a raw pointer behind after unregister had already cleaned the claims.
      if (claimed && listener->registered_) {
        claims_[touchId].push_back(listener);
        if (listener->isSwallowTouches()) break;
      }
      if (event.isStopped()) break;
    }
  } else if (auto found = touches_.find(touchId); found != touches_.end()) {
    // The stored touch is moved first, so a later cancel from cancelTouchesInProgress carries the
    // last known location.
    found->second.moveTo(location);
    Touch touch = found->second;
    std::vector<EventListener*>& claimers = dispatchList();
    if (auto claimed = claims_.find(touchId); claimed != claims_.end())
      claimers.assign(claimed->second.begin(), claimed->second.end());
    for (EventListener* l : claimers) {
      auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
      // A claimer whose node was paused meanwhile (a board came up over it)
      // still learns that its touch is over, as a cancel, or it would wait
      // for that end forever.
      const bool pausedClaimer = ends && listener->registered_ && listener->enabled_ && listener->node_ &&
                                 pausedNodes_.count(listener->node_) != 0;
      if (!canReceive(listener) && !pausedClaimer) continue;
      event.setCurrentTarget(listener->node_);
      auto& handler = pausedClaimer                ? listener->onTouchCancelled
                      : phase == TouchPhase::Moved ? listener->onTouchMoved
                      : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                   : listener->onTouchCancelled;
      if (handler) handler(&touch, &event);
      if (event.isStopped()) break;
    }
    if (ends) {
      // Erased by id, not through the iterator found above, because a handler may have emptied
      // both maps by now.
      claims_.erase(touchId);
      touches_.erase(touchId);
    }
  }
  if (--dispatching_ == 0) applyPending();
}

// Keys have no claims: a release is offered to all keyboard listeners in order, whether or not
// they saw the press, until one stops the event.
void EventDispatcher::dispatchKey(bool pressed, int keyCode) {
  if (!enabled_) return;
  ++dispatching_;
  Event event(Event::Type::Keyboard);
  std::vector<EventListener*>& listeners = dispatchList();
  orderListeners(EventListener::Type::Keyboard, false, listeners);
  for (EventListener* l : listeners) {
    auto* listener = static_cast<EventListenerKeyboard*>(l);
    if (!canReceive(listener)) continue;
    auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
    if (!handler) continue;
    event.setCurrentTarget(listener->node_);
    handler(keyCode, &event);
    if (event.isStopped()) break;
  }
  // The counter drops before applyPending runs, and only the outermost dispatch gets there; a
  // nested one leaves the changes for it.
  if (--dispatching_ == 0) applyPending();
}

void EventDispatcher::dispatchKeyPressed(int keyCode) { dispatchKey(true, keyCode); }

void EventDispatcher::dispatchKeyReleased(int keyCode) { dispatchKey(false, keyCode); }

}  // namespace engine
