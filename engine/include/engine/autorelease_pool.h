#pragma once
// Objects handed out by factories sit here until the end of the frame, when
// the director drains the pool and drops those references. Anything the caller
// retained (or added to a parent or a RefVector) survives the drain.
// Main thread only.

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
 public:
  // Pushes this pool on top of the stack: autorelease() goes here until it is
  // destroyed. Destruction drains it.
  AutoreleasePool();
  ~AutoreleasePool();
  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;

  // The pool on top of the stack; the process-wide pool if none was pushed.
  static AutoreleasePool& current();

  void add(Ref* object);
  // Releases every object added so far. Objects autoreleased while draining
  // (by destructors) are released too before drain returns.
  void drain();
  bool contains(const Ref* object) const;
  std::size_t size() const { return objects_.size(); }

 private:
  struct ProcessPool {};
  explicit AutoreleasePool(ProcessPool);

  std::vector<Ref*> objects_;
  std::vector<Ref*> releasing_;  // the batch being released by drain
  bool onStack_ = false;
  bool draining_ = false;
};

}  // namespace engine
