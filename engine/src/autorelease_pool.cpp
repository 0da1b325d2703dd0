#include "engine/autorelease_pool.h"

#include <algorithm>

#include "engine/ref.h"

namespace engine {

namespace {
std::vector<AutoreleasePool*>& poolStack() {
  static std::vector<AutoreleasePool*> stack;
  return stack;
}
}  // namespace

AutoreleasePool::AutoreleasePool() : onStack_(true) { poolStack().push_back(this); }

AutoreleasePool::AutoreleasePool(ProcessPool) {}

AutoreleasePool::~AutoreleasePool() {
  drain();
  if (onStack_) {
    auto& stack = poolStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  }
}

AutoreleasePool& AutoreleasePool::current() {
  static AutoreleasePool processPool{ProcessPool{}};
  auto& stack = poolStack();
  return stack.empty() ? processPool : *stack.back();
}

void AutoreleasePool::add(Ref* object) {
  if (object) objects_.push_back(object);
}

void AutoreleasePool::drain() {
  // A destructor that drains again would pull the batch from under this
  // loop; what it wants released is released here.
  if (draining_) return;
  draining_ = true;
  // Both buffers keep their capacity, so a steady frame allocates nothing.
  while (!objects_.empty()) {
    releasing_.swap(objects_);
    for (Ref* object : releasing_) object->release();
    releasing_.clear();
  }
  draining_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

ENGINE_NO_TYPE_CHECK Ref* Ref::autorelease() {
  ENGINE_CHECK(alive(), "autorelease of a freed object");
  AutoreleasePool::current().add(this);
  return this;
}

}  // namespace engine
