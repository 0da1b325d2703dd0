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
  while (!objects_.empty()) {
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

Ref* Ref::autorelease() {
  AutoreleasePool::current().add(this);
  return this;
}

}  // namespace engine
