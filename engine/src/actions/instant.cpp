/*
 * Actions that do their whole work in one update call and ignore the time passed to it. Show and
 * Hide reverse into each other; the others reverse into a fresh copy of themselves. Those that act
 * on a node do nothing when there is no target.
 */
#include "engine/actions/instant.h"

#include "actions/action_support.h"
#include "engine/node.h"

namespace engine {

using detail::autoreleased;

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
  if (Node* target = getTarget()) target->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
  if (Node* target = getTarget()) target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }
// Flips whatever state the node has at that moment, so a second update in the same run would undo
// the first.
void ToggleVisibility::update(float) {
  if (Node* target = getTarget()) target->setVisible(!target->isVisible());
}

Place* Place::create(Vec2 position) { return autoreleased(new Place(position)); }
Place* Place::clone() const { return create(position_); }
// The earlier position isn't recorded, so the reverse places the node at the same point again.
Place* Place::reverse() const { return create(position_); }
void Place::update(float) {
  if (Node* target = getTarget()) target->setPosition(position_);
}

CallFunc* CallFunc::create(std::function<void()> callback) {
  return autoreleased(new CallFunc(std::move(callback)));
}
// The new action gets its own copy of the callable, including anything captured by value.
CallFunc* CallFunc::clone() const { return create(callback_); }
CallFunc* CallFunc::reverse() const { return create(callback_); }
// Needs no target, unlike CallFuncN. An empty callback tests false and is skipped, where calling
// it would throw std::bad_function_call.
void CallFunc::update(float) {
  // A copy keeps the callable alive even if the call-back drops this action.
  if (auto callback = callback_) callback();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
  return autoreleased(new CallFuncN(std::move(callback)));
}
CallFuncN* CallFuncN::clone() const { return create(callback_); }
CallFuncN* CallFuncN::reverse() const { return create(callback_); }
// The local copy serves the same purpose as in CallFunc::update.
void CallFuncN::update(float) {
  Node* target = getTarget();
  if (!target) return;
  if (auto callback = callback_) callback(target);
}

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }
RemoveSelf* RemoveSelf::clone() const { return create(); }
RemoveSelf* RemoveSelf::reverse() const { return create(); }
// Removal comes last and the node isn't touched afterwards, since removal may drop the last
// reference to it.
void RemoveSelf::update(float) {
  if (Node* target = getTarget()) target->removeFromParentAndCleanup(true);
}

}  // namespace engine
