#include "engine/event_dispatcher.h"

#include <algorithm>
#include <functional>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addListener(EventListener* listener) {
  listener->retain();
  listener->registered_ = true;
  listener->order_ = nextOrder_++;
  if (dispatching_)
    toAdd_.push_back(listener);
  else
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) return;
  if (listener->registered_) {
    logError("events", "listener is already registered; ignored");
    return;
  }
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener) return;
  if (listener->registered_ || priority == 0) {
    logError("events", "fixed-priority listener already registered or priority 0; ignored");
    return;
  }
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  addListener(listener);
}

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
    toAdd_.erase(pending);
    unregister(listener);
    listener->release();
    return;
  }
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  unregister(listener);
  // During a dispatch the slot stays (marked) so that the copy being walked
  // never points at a freed listener.
  if (!dispatching_) {
    listeners_.erase(it);
    listener->release();
  }
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  if (!node) return;
  std::vector<EventListener*> matches;
  for (auto* list : {&listeners_, &toAdd_})
    for (EventListener* l : *list)
      if (l->registered_ && l->node_ == node) matches.push_back(l);
  for (EventListener* l : matches) removeEventListener(l);
  pausedNodes_.erase(node);
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<EventListener*> all;
  for (auto* list : {&listeners_, &toAdd_})
    for (EventListener* l : *list)
      if (l->registered_) all.push_back(l);
  for (EventListener* l : all) removeEventListener(l);
  pausedNodes_.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node) {
  if (node) pausedNodes_.insert(node);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node) { pausedNodes_.erase(node); }

void EventDispatcher::applyPending() {
  std::vector<EventListener*> kept;
  kept.reserve(listeners_.size() + toAdd_.size());
  std::vector<EventListener*> dropped;
  for (EventListener* l : listeners_) (l->registered_ ? kept : dropped).push_back(l);
  for (EventListener* l : toAdd_) kept.push_back(l);
  toAdd_.clear();
  listeners_.swap(kept);
  for (EventListener* l : dropped) l->release();
}

std::size_t EventDispatcher::listenerCount() const {
  std::size_t count = toAdd_.size();
  for (EventListener* l : listeners_) count += l->registered_ ? 1 : 0;
  return count;
}

void EventDispatcher::clearTouches() {
  touches_.clear();
  claims_.clear();
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type, bool forTouch) const {
  std::vector<EventListener*> before, after;
  std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
  for (EventListener* l : listeners_) {
    if (!l->registered_ || l->type_ != type) continue;
    if (l->node_)
      byNode[l->node_].push_back(l);
    else
      (l->fixedPriority_ < 0 ? before : after).push_back(l);
  }
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                  : a->order_ < b->order_;
  };
  std::sort(before.begin(), before.end(), byPriority);
  std::sort(after.begin(), after.end(), byPriority);

  // Walk the running scene in drawing order; whatever is drawn last is in front.
  std::vector<EventListener*> graph;
  Scene* scene = Director::instance().getRunningScene();
  if (scene && !byNode.empty()) {
    std::function<void(const Node*)> walk = [&](const Node* node) {
      if (forTouch && !node->isVisible()) return;
      const auto& children = node->getChildren();
      std::size_t i = 0;
      for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i]);
      auto found = byNode.find(node);
      if (found != byNode.end()) graph.insert(graph.end(), found->second.begin(), found->second.end());
      for (; i < children.size(); ++i) walk(children[i]);
    };
    walk(scene);
    std::reverse(graph.begin(), graph.end());
  }
  before.insert(before.end(), graph.begin(), graph.end());
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

bool EventDispatcher::canReceive(const EventListener* listener) const {
  if (!listener->registered_ || !listener->enabled_) return false;
  const Node* node = listener->node_;
  return !node || (node->isRunning() && !pausedNodes_.count(node));
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 location) {
  bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
  if (!enabled_) {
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
  ++dispatching_;
  Event event(Event::Type::Touch);
  if (phase == TouchPhase::Began) {
    Touch& touch = touches_[touchId] = Touch(touchId, location);
    for (EventListener* l : orderedListeners(EventListener::Type::TouchOneByOne, true)) {
      auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
      if (!canReceive(listener) || !listener->onTouchBegan) continue;
      event.setCurrentTarget(listener->node_);
      bool claimed = listener->onTouchBegan(&touch, &event);
      if (claimed && listener->registered_) {
        claims_[touchId].push_back(listener);
        if (listener->isSwallowTouches()) break;
      }
      if (event.isStopped()) break;
    }
  } else if (auto found = touches_.find(touchId); found != touches_.end()) {
    Touch& touch = found->second;
    touch.moveTo(location);
    std::vector<EventListener*> claimers = claims_[touchId];
    for (EventListener* l : claimers) {
      auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
      if (!canReceive(listener)) continue;
      event.setCurrentTarget(listener->node_);
      auto& handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                      : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                   : listener->onTouchCancelled;
      if (handler) handler(&touch, &event);
      if (event.isStopped()) break;
    }
    if (ends) {
      claims_.erase(touchId);
      touches_.erase(touchId);
    }
  }
  if (--dispatching_ == 0) applyPending();
}

void EventDispatcher::dispatchKey(bool pressed, int keyCode) {
  if (!enabled_) return;
  ++dispatching_;
  Event event(Event::Type::Keyboard);
  for (EventListener* l : orderedListeners(EventListener::Type::Keyboard, false)) {
    auto* listener = static_cast<EventListenerKeyboard*>(l);
    if (!canReceive(listener)) continue;
    auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
    if (!handler) continue;
    event.setCurrentTarget(listener->node_);
    handler(keyCode, &event);
    if (event.isStopped()) break;
  }
  if (--dispatching_ == 0) applyPending();
}

void EventDispatcher::dispatchKeyPressed(int keyCode) { dispatchKey(true, keyCode); }

void EventDispatcher::dispatchKeyReleased(int keyCode) { dispatchKey(false, keyCode); }

}  // namespace engine
