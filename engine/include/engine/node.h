#pragma once
// The scene-graph node: a transform (position, anchor, content size, scale,
// clockwise rotation), a look that cascades (opacity and colour, cascading ON
// by default so fading a board fades everything on it), children ordered by
// local z with arrival order breaking ties, and hooks into the director's
// action manager, scheduler and event dispatcher.
//
// World space is design space: the points of the design resolution, y up,
// origin bottom left.
// A node that is not running (not in the running scene) keeps its actions and
// scheduled callbacks paused until it enters.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Action;
class Renderer;
class Touch;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create();
  virtual bool init();
  ~Node() override;

  // --- children -----------------------------------------------------------
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  // With cleanup the child's actions and callbacks are stopped for good.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(std::string_view name, bool cleanup = true);
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(std::string_view name) const;
  // Sorted by local z; equal z in the order the children were added.
  const std::vector<Node*>& getChildren() const;
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  // Changes a child's z; it also counts as arriving now among equal z.
  virtual void reorderChild(Node* child, int localZOrder);
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }

  // --- transform ----------------------------------------------------------
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  // Fraction of the content size that sits at the position; (0,0) for a
  // plain node.
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }
  void setScale(float scale) { setScale(scale, scale); }
  void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }
  // When set, the position is where the node's origin goes; scale and
  // rotation still pivot on the anchor.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

  const AffineTransform& nodeToParentTransform() const;
  AffineTransform parentToNodeTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  // The content rectangle in the parent's space, after anchor, scale and rotation.
  Rect getBoundingBox() const;

  // --- look ---------------------------------------------------------------
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return color_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  // Recompute what is drawn from the parent's displayed value; overrides
  // (a label tinting its glyphs) call the base first.
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // --- identity -----------------------------------------------------------
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

  // --- life ---------------------------------------------------------------
  // Called when the node joins the running scene (after its parent's own
  // entering work); overrides call the base first.
  virtual void onEnter();
  // Called once a transition into this node's scene has finished.
  virtual void onEnterTransitionDidFinish();
  // Called when a transition away from this node's scene starts.
  virtual void onExitTransitionDidStart();
  // Called when the node leaves the running scene; overrides call the base.
  virtual void onExit();
  // Stops this node's and its children's actions and scheduled callbacks for good.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // --- actions ------------------------------------------------------------
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // --- scheduling ---------------------------------------------------------
  // update(dt) every frame until unscheduleUpdate or cleanup.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt);
  // Runs `callback` after `delay`, then every `interval` (0 = every frame),
  // repeat + 1 times in all (kRepeatForever: until unscheduled). Scheduling an
  // existing key replaces it.
  void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void schedule(std::function<void(float)> callback, const std::string& key);
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;
  // Holds this node's actions, scheduled callbacks and event listeners
  // (not its children's).
  virtual void pause();
  virtual void resume();

  // --- drawing ------------------------------------------------------------
  // Draws children with z < 0, then this node, then the rest, skipping
  // invisible nodes and everything under them.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty);
  // Draws this node alone; a plain node draws nothing.
  virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

 protected:
  Node();
  void sortAllChildren() const;
  void markTransformDirty() { transformDirty_ = true; }
  void markLocalTransformDirty() { localTransformDirty_ = transformDirty_ = true; }
  // World transform from the last visit.
  const AffineTransform& lastWorldTransform() const { return worldTransform_; }

 private:
  void insertChild(Node* child, int localZOrder);
  void detachChild(Node* child, bool cleanup);
  std::vector<Node*> retainedChildren() const;
  static void releaseAll(const std::vector<Node*>& nodes);
  static constexpr std::size_t kPrefetchDistance = 4;  // children fetched ahead of the one visited
  void prefetchChild(std::size_t index) const;

  Node* parent_ = nullptr;
  mutable std::vector<Node*> children_;
  // children_[0, sortedCount_) are in drawing order; children added since
  // sit unsorted after them, and a reorder sets it back to 0.
  mutable std::size_t sortedCount_ = 0;
  int localZOrder_ = 0;
  uint64_t orderOfArrival_ = 0;

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchorForPosition_ = false;
  mutable bool transformDirty_ = true;  // the world transform needs recomputing
  mutable bool localTransformDirty_ = true;
  mutable AffineTransform localTransform_;
  AffineTransform worldTransform_;

  bool visible_ = true;
  uint8_t opacity_ = 255, displayedOpacity_ = 255;
  Color3B color_, displayedColor_;
  bool cascadeOpacity_ = true, cascadeColor_ = true;

  int tag_ = kInvalidTag;
  std::string name_;
  void* userData_ = nullptr;

  bool running_ = false;
};

}  // namespace engine
