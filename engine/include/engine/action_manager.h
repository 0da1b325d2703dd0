#pragma once
// Runs every node's actions once per frame. Actions and targets may be added
// or removed from inside an action (a call-back that removes its own node, or
// stops every action of a target): removal takes effect at once, memory is
// reclaimed after the step, and nothing else is skipped. Actions added during
// an update start stepping on the next one.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/action.h"
#include "engine/ref_ptr.h"

namespace engine {

class Node;

class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Retains and starts `action` on `target`. With `paused` the target is
  // paused (its actions hold) until resumeTarget.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t numberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;
  // Forgets the target entirely (its actions and its paused mark); nodes call
  // this as they are destroyed.
  void forgetTarget(Node* target);

  void update(float dt);

 private:
  struct Element {
    Node* target = nullptr;
    std::vector<RefPtr<Action>> actions;  // null marks a removed slot
    bool removed = false;
  };
  Element* find(const Node* target) const;
  void removeSlot(Element& element, std::size_t index);
  void dropElement(Element& element);
  // Drops emptied slots and elements. Outside an update it only runs once
  // enough of them piled up, so that stopping the actions of n nodes one
  // after another costs O(n), not O(n * every element).
  void compact();
  void compactIfWasteful();

  std::vector<std::unique_ptr<Element>> elements_;
  std::unordered_map<const Node*, Element*> byTarget_;
  std::unordered_set<const Node*> paused_;
  std::size_t garbage_ = 0;  // emptied slots and removed elements not yet compacted
  int updateDepth_ = 0;
};

}  // namespace engine
