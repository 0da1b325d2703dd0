/*
 * Implements the scene tree: parents own their children by reference count, and a child points
 * back to its parent without holding a reference. children_ is a sorted part of sortedCount_
 * entries followed by new arrivals, put in order when the tree is drawn or the list is asked for.
 * Transform setters store a value and mark it dirty, and visit recomputes world transforms where
 * something moved. Entering and leaving the running scene passes from parent to child, and resumes
 * or pauses each node's actions, callbacks and listeners, which are held by the Director's
 * services.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/action_manager.h"
#include "engine/checks.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/touch.h"

namespace engine {

namespace {
// Each call gives a higher number, so siblings of equal z have a definite order; std::sort is not
// stable and needs a key without ties.
uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}
Scheduler& scheduler() { return *Director::instance().getScheduler(); }
ActionManager& actions() { return *Director::instance().getActionManager(); }
}  // namespace

Node::Node() = default;

Node* Node::create() {
  auto* node = new Node();
  if (node->init()) {
    node->autorelease();
    return node;
  }
  delete node;
  return nullptr;
}

bool Node::init() { return true; }

Node::~Node() {
  // Without a Director there is nothing to unregister from. Otherwise the entries for this node
  // must go before its memory does, since scheduled callbacks capture this.
  if (Director* director = Director::existing()) {
    director->getActionManager()->forgetTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
  }
  std::vector<Node*> children;
  // The list is emptied first, so code run by a child's release does not find released entries in
  // it. A child retained elsewhere lives on without a parent.
  children.swap(children_);
  for (Node* child : children) {
    child->parent_ = nullptr;
    child->release();
  }
}

// --- children ---------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
  if (!child) return;  // a factory's answer to a missing asset, logged already
  ENGINE_CHECK(!child->parent_ && child != this, "addChild: the child already has a parent or is the node");
  if (child->parent_ || child == this) {
    logError("node", "addChild: the child already has a parent; ignored");
    return;
  }
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // A child that cannot be added goes to the plain overload, which handles the refusal, and keeps
  // its old tag.
  if (!child || child->parent_ || child == this) return addChild(child, localZOrder);
  child->tag_ = tag;
  insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child || child->parent_ || child == this) return addChild(child, localZOrder);
  child->name_ = name;
  insertChild(child, localZOrder);
}

// Expects a child already vetted by addChild. It joins the unsorted tail, and as sortedCount_
// stays put the next sort notices it. Parent and list are set before onEnter, so the child's
// handler already finds itself in the tree.
void Node::insertChild(Node* child, int localZOrder) {
  child->retain();
  child->parent_ = this;
  child->localZOrder_ = localZOrder;
  child->orderOfArrival_ = nextArrival();
  child->transformDirty_ = true;
  children_.push_back(child);
  child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
  child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
  child->retain();  // kept alive through its own exit handlers
  if (child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Without cleanup, actions and callbacks stay registered, paused by onExit, and carry on when
  // the node enters a running scene again.
  if (cleanup) child->cleanup();
  // Exit handlers may already have moved it.
  if (child->parent_ == this) {
    child->parent_ = nullptr;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
      // Keeps sortedCount_ equal to the length of the sorted part. If one of 5 sorted children
      // left and the count stayed 5, the next arrival would bring the list back to 5 entries,
      // sortAllChildren would see equal numbers, and the newcomer would stay out of order.
      if (static_cast<std::size_t>(it - children_.begin()) < sortedCount_) --sortedCount_;
      children_.erase(it);
      child->release();
    }
  }
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // A copy, because removeChild erases from children_ during the loop. Children added by exit
  // handlers are not in it and stay.
  std::vector<Node*> children = retainedChildren();
  for (Node* child : children) removeChild(child, cleanup);
  releaseAll(children);
}

// Handlers called during a walk may remove siblings, so walks use a copy whose references keep its
// entries alive. Each call must be paired with releaseAll.
std::vector<Node*> Node::retainedChildren() const {
  std::vector<Node*> copy = children_;
  for (Node* child : copy) child->retain();
  return copy;
}

void Node::releaseAll(const std::vector<Node*>& nodes) {
  for (Node* node : nodes) node->release();
}

// With duplicate tags the first in the current list order wins, and a later sort may change which
// one that is.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_)
    if (child->tag_ == tag) return child;
  return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
  for (Node* child : children_)
    if (child->name_ == name) return child;
  return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
  sortAllChildren();
  return children_;
}

void Node::sortAllChildren() const {
  const std::size_t count = children_.size();
  if (sortedCount_ == count) return;
  auto drawnBefore = [](const Node* a, const Node* b) {
    return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                              : a->orderOfArrival_ < b->orderOfArrival_;
  };
  // A few arrivals (the usual frame: a shot, an effect) are slotted into the
  // sorted part; a full sort each frame would cost O(n log n) for them.
  constexpr std::size_t kFewArrivals = 16;
  if (sortedCount_ == 0 || count - sortedCount_ > kFewArrivals) {
    std::sort(children_.begin(), children_.end(), drawnBefore);
  } else {
    // Entries before i are sorted at each step. With z orders 0, 0, 5 and a new 1, upper_bound
    // stops at the 5 and the rotation yields 0, 0, 1, 5.
    for (std::size_t i = sortedCount_; i < count; ++i) {
      auto last = children_.begin() + static_cast<std::ptrdiff_t>(i);
      std::rotate(std::upper_bound(children_.begin(), last, *last, drawnBefore), last, last + 1);
    }
  }
  sortedCount_ = count;
}

void Node::reorderChild(Node* child, int localZOrder) {
  ENGINE_CHECK(!child || child->parent_ == this, "reorderChild: not a child of this node");
  if (!child || child->parent_ != this) return;
  child->localZOrder_ = localZOrder;
  // A fresh number puts the child above its siblings of the same z, even when z did not change. It
  // may sit anywhere in the sorted part, so the whole list is then marked unsorted.
  child->orderOfArrival_ = nextArrival();
  sortedCount_ = 0;
}

void Node::setLocalZOrder(int z) {
  if (parent_)
    parent_->reorderChild(this, z);
  else
    localZOrder_ = z;
}

// --- transform --------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
  position_ = position;
  markLocalTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
  anchorPoint_ = anchor;
  markLocalTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
  return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
  contentSize_ = size;
  markLocalTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
  scaleX_ = scaleX;
  markLocalTransformDirty();
}

void Node::setScaleY(float scaleY) {
  scaleY_ = scaleY;
  markLocalTransformDirty();
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  markLocalTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchorForPosition_ = ignore;
  markLocalTransformDirty();
}

const AffineTransform& Node::nodeToParentTransform() const {
  // Kept between frames: a moving parent re-walks its whole subtree, and the
  // children's own transforms rarely change with it.
  if (!localTransformDirty_) return localTransform_;
  localTransformDirty_ = false;
  // Scale, then rotate clockwise about the anchor, then move the anchor to
  // the position (or the origin, when the anchor is ignored for position).
  Vec2 anchor = getAnchorPointInPoints();
  Vec2 at = ignoreAnchorForPosition_ ? position_ + anchor : position_;
  // Most nodes never turn; they skip the trigonometry on every move.
  float cosine = 1, sine = 0;
  if (rotation_ != 0) {
    float radians = degreesToRadians(rotation_);
    cosine = std::cos(radians);
    sine = std::sin(radians);
  }
  // For size 40 by 20, anchor 0.5 each way, scale 2, no rotation and position (100, 50), the
  // anchor is (20, 10) in points, tx = 100 - 2 * 20 = 60 and ty = 50 - 2 * 10 = 30. The node's
  // origin lands at (60, 30) and its anchor at (100, 50).
  AffineTransform t;
  t.a = cosine * scaleX_;
  t.b = -sine * scaleX_;
  t.c = sine * scaleY_;
  t.d = cosine * scaleY_;
  t.tx = at.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = at.y - (t.b * anchor.x + t.d * anchor.y);
  localTransform_ = t;
  return localTransform_;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().inverse(); }

// Built from the local transforms up the parent chain, not from worldTransform_, which is
// refreshed only when the node is visited; a point converted right after a move is therefore
// current. Each product applies the child's transform before the parent's.
AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
  return nodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- look -------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

// The product is computed as int, so 200 under a parent's 100 gives 20000 / 255 = 78, the fraction
// dropped. A node that does not cascade hands down 255, the neutral factor; for colours that is
// white.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
  uint8_t handed = cascadeOpacity_ ? displayedOpacity_ : 255;
  for (Node* child : children_) child->updateDisplayedOpacity(handed);
}

void Node::setColor(const Color3B& color) {
  color_ = color;
  updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white());
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  displayedColor_ = {static_cast<uint8_t>(color_.r * parentColor.r / 255),
                     static_cast<uint8_t>(color_.g * parentColor.g / 255),
                     static_cast<uint8_t>(color_.b * parentColor.b / 255)};
  Color3B handed = cascadeColor_ ? displayedColor_ : Color3B::white();
  for (Node* child : children_) child->updateDisplayedColor(handed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  cascadeOpacity_ = enabled;
  uint8_t handed = cascadeOpacity_ ? displayedOpacity_ : 255;
  for (Node* child : children_) child->updateDisplayedOpacity(handed);
}

void Node::setCascadeColorEnabled(bool enabled) {
  cascadeColor_ = enabled;
  Color3B handed = cascadeColor_ ? displayedColor_ : Color3B::white();
  for (Node* child : children_) child->updateDisplayedColor(handed);
}

// --- life -------------------------------------------------------------------

void Node::onEnter() {
  // Set before the children are walked: a child added by a handler from here on is entered by
  // insertChild, and the running_ test below keeps it from entering twice.
  running_ = true;
  resume();
  std::vector<Node*> children = retainedChildren();
  for (Node* child : children)
    if (child->parent_ == this && !child->running_) child->onEnter();
  releaseAll(children);
}

void Node::onEnterTransitionDidFinish() {
  std::vector<Node*> children = retainedChildren();
  for (Node* child : children)
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  releaseAll(children);
}

void Node::onExitTransitionDidStart() {
  std::vector<Node*> children = retainedChildren();
  for (Node* child : children)
    if (child->parent_ == this) child->onExitTransitionDidStart();
  releaseAll(children);
}

void Node::onExit() {
  pause();
  // Cleared before the children are told, so a child added by one of their handlers is not entered
  // into a node that is leaving.
  running_ = false;
  std::vector<Node*> children = retainedChildren();
  for (Node* child : children)
    if (child->parent_ == this && child->running_) child->onExit();
  releaseAll(children);
}

// Reaches the whole subtree, running or not. Event listeners are not removed here but in the
// destructor.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  std::vector<Node*> children = retainedChildren();
  for (Node* child : children) child->cleanup();
  releaseAll(children);
}

// --- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  if (action->getTarget()) {
    logError("node", "runAction: the action is already running; ignored");
    return action;
  }
  // Added paused while the node is outside the running scene; the resume in onEnter lets it start.
  actions().addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
  if (action && action->getOriginalTarget() == this) actions().removeAction(action);
}

void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const { return actions().numberOfRunningActionsInTarget(this); }

// --- scheduling -------------------------------------------------------------

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  scheduler().scheduleUpdate(this, priority, !running_, [this](float dt) {
    // A node may remove itself from inside its own update.
    retain();
    update(dt);
    release();
  });
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  if (!callback) return;
  auto guarded = [this, callback = std::move(callback)](float dt) {
    retain();
    callback(dt);
    // May delete the node, so nothing may touch it after this call.
    release();
  };
  scheduler().schedule(std::move(guarded), this, interval, repeat, delay, !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
  schedule(std::move(callback), 0, kRepeatForever, 0, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

// Acts on this node alone. A whole subtree pauses on leaving the scene because onExit makes this
// call in each running node.
void Node::pause() {
  Director& director = Director::instance();
  director.getScheduler()->pauseTarget(this);
  director.getActionManager()->pauseTarget(this);
  director.getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
  Director& director = Director::instance();
  director.getScheduler()->resumeTarget(this);
  director.getActionManager()->resumeTarget(this);
  director.getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- drawing ----------------------------------------------------------------

// Siblings lie scattered over the heap; fetching a few ahead while this one
// is drawn hides most of the walk's cache misses in a crowded scene. A
// sprite's worth is fetched (a hint: reading past a smaller node is harmless).
inline void Node::prefetchChild(std::size_t index) const {
  if (index >= children_.size()) return;
  constexpr std::uintptr_t kSpriteBytes = 320, kLine = 64;
  const auto start = reinterpret_cast<std::uintptr_t>(children_[index]);
  // Beginning at the line that holds the first byte covers a node that starts mid-line: at 0x1030
  // the fetch begins at 0x1000 and takes six lines, where an aligned node takes five.
  for (std::uintptr_t line = start & ~(kLine - 1); line < start + kSpriteBytes; line += kLine)
    __builtin_prefetch(reinterpret_cast<const void*>(line));
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
  if (!visible_) {
    // Not drawn now, but the parent's move must still reach it later.
    if (parentDirty) transformDirty_ = true;
    return;
  }
  // Passed on to the children, so a moved node refreshes the world transforms of its visible
  // subtree, while an unmoved one reuses the stored result.
  bool dirty = parentDirty || transformDirty_;
  if (dirty) {
    worldTransform_ = parentToWorld * nodeToParentTransform();
    transformDirty_ = false;
  }
  sortAllChildren();
  // The count is fixed for the walk, so neither draw nor a child's visit may add or remove
  // children of this node.
  const std::size_t count = children_.size();
  for (std::size_t ahead = 0; ahead < kPrefetchDistance; ++ahead) prefetchChild(ahead);
  std::size_t i = 0;
  // Sorting has put negative z first, so this loop can stop at the first other child. Children
  // with z -1, 0 and 2 are drawn as -1, then this node, then 0 and 2 on top of it.
  for (; i < count && children_[i]->localZOrder_ < 0; ++i) {
    prefetchChild(i + kPrefetchDistance);
    children_[i]->visit(renderer, worldTransform_, dirty);
  }
  draw(renderer, worldTransform_);
  for (; i < count; ++i) {
    prefetchChild(i + kPrefetchDistance);
    children_[i]->visit(renderer, worldTransform_, dirty);
  }
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
