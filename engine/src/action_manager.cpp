/*
 * Steps the running actions of many targets and removes them when they finish or are told to go.
 * Each target has one live Element with its list of actions; elements_ owns the elements in order
 * and byTarget_ finds them. Removal only empties a slot or marks an element, because update may be
 * walking those lists by index. compact erases what is left behind, at the end of the outermost
 * update or, between updates, once enough has piled up.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/checks.h"
#include "engine/node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  ENGINE_CHECK(!action || target, "addAction: an action without a target");
  if (!action || !target) return;
  Element* element = find(target);
  if (!element) {
    elements_.push_back(std::make_unique<Element>());
    element = elements_.back().get();
    element->target = target;
    byTarget_[target] = element;
  }
  // Passing false does not resume a target that is already paused; the new action then waits with
  // the others.
  if (paused) paused_.insert(target);
  element->actions.emplace_back(action);
  // Started last, when the action is already in its slot, so code run by the start can find it by
  // tag.
  action->startWithTarget(target);
}

void ActionManager::removeSlot(Element& element, std::size_t index) {
  const RefPtr<Action> action = std::move(element.actions[index]);  // released after its stop
  if (!action) return;
  ++garbage_;
  // A removed action is told so: a blink restores visibility, a composite
  // stops its running piece at once.
  if (action->getTarget()) action->stop();
}

// The size is read again on each pass, so an action that a stop adds to this target is removed
// too. Once the target has left byTarget_, a later addAction makes a fresh element.
void ActionManager::dropElement(Element& element) {
  for (std::size_t i = 0; i < element.actions.size(); ++i) removeSlot(element, i);
  element.removed = true;
  ++garbage_;
  byTarget_.erase(element.target);
  compactIfWasteful();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  // Looked up by the original target, since stop clears the current one.
  Element* element = find(action->getOriginalTarget());
  if (!element) return;
  auto it = std::find(element->actions.begin(), element->actions.end(), action);
  if (it == element->actions.end()) return;
  removeSlot(*element, static_cast<std::size_t>(it - element->actions.begin()));
  compactIfWasteful();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  if (Element* element = find(target)) dropElement(*element);
}

// Removes the first match only; other actions with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (std::size_t i = 0; i < element->actions.size(); ++i) {
    if (element->actions[i] && element->actions[i]->getTag() == tag) {
      removeSlot(*element, i);
      break;
    }
  }
  compactIfWasteful();
}

void ActionManager::removeAllActions() {
  // Gathered first because dropElement may compact, which erases from elements_ and would upset a
  // loop over it.
  std::vector<Element*> all;
  for (auto& element : elements_)
    if (!element->removed) all.push_back(element.get());
  for (Element* element : all) dropElement(*element);
  paused_.clear();
  if (updateDepth_ == 0) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  if (Element* element = find(target))
    for (Action* action : element->actions)
      if (action && action->getTag() == tag) return action;
  return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  Element* element = find(target);
  if (!element) return 0;
  return static_cast<std::size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                                [](Action* a) { return a != nullptr; }));
}

// The pause belongs to the target, not to its actions: it can be set before there are any and
// outlasts their removal, until resumeTarget, forgetTarget or removeAllActions.
void ActionManager::pauseTarget(Node* target) { paused_.insert(target); }

void ActionManager::resumeTarget(Node* target) { paused_.erase(target); }

bool ActionManager::isTargetPaused(const Node* target) const { return paused_.count(target) != 0; }

void ActionManager::forgetTarget(Node* target) {
  removeAllActionsFromTarget(target);
  paused_.erase(target);
}

void ActionManager::update(float dt) {
  ++updateDepth_;
  // Work added during this update waits for the next one.
  const std::size_t elementCount = elements_.size();
  for (std::size_t e = 0; e < elementCount; ++e) {
    Element* element = elements_[e].get();
    // Read once per target, so a pause made by one of its own steps takes effect at the next
    // update.
    if (element->removed || paused_.count(element->target)) continue;
    Node* target = element->target;
    // The target must outlive its own actions' steps, even if one of them
    // removes it from the scene.
    const RefPtr<Node> keepTarget(target);
    const std::size_t actionCount = element->actions.size();
    for (std::size_t i = 0; i < actionCount && !element->removed; ++i) {
      if (!element->actions[i]) continue;
      const RefPtr<Action> action = element->actions[i];  // a step may remove it
      action->step(dt);
      // The step may have emptied this slot or dropped the whole element, and then the action was
      // already dealt with.
      if (!element->removed && element->actions[i] == action && action->isDone()) {
        // Stopping clears the action's target, which keeps removeSlot from stopping it a second
        // time.
        action->stop();
        removeSlot(*element, i);
      }
    }
  }
  if (--updateDepth_ == 0 && garbage_ > 0) compact();
}

// Keeps removals between updates cheap by compacting rarely. With 100 elements, 64 pieces of
// garbage stay and the 65th triggers it; with 200 elements it takes 101.
void ActionManager::compactIfWasteful() {
  constexpr std::size_t kSlack = 64;
  if (updateDepth_ == 0 && garbage_ > kSlack && garbage_ * 2 > elements_.size()) compact();
}

void ActionManager::compact() {
  garbage_ = 0;
  for (auto& element : elements_) {
    auto& list = element->actions;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    // Elements already marked are left out of the byTarget_ erase: dropElement did that, and the
    // target may since have a new element under the same key.
    if (list.empty() && !element->removed) {
      element->removed = true;
      byTarget_.erase(element->target);
    }
  }
  elements_.erase(std::remove_if(elements_.begin(), elements_.end(), [](auto& e) { return e->removed; }),
                  elements_.end());
}

}  // namespace engine
