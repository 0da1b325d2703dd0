#pragma once
// A retaining pointer to a counted object: setting it retains the new object,
// resetting or destroying it releases the old one. Use it for members that
// keep a node or an action alive beyond the scene graph's own references.

#include <utility>

namespace engine {

template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  // Takes a new reference to `object` (which may be null).
  RefPtr(T* object) : object_(object) {  // NOLINT(google-explicit-constructor)
    if (object_) object_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  RefPtr& operator=(const RefPtr& other) {
    reset(other.object_);
    return *this;
  }
  RefPtr& operator=(RefPtr&& other) noexcept {
    if (this != &other) {
      T* old = std::exchange(object_, std::exchange(other.object_, nullptr));
      if (old) old->release();
    }
    return *this;
  }
  RefPtr& operator=(T* object) {
    reset(object);
    return *this;
  }
  ~RefPtr() { reset(); }

  // Takes over a reference the caller already owns (a new object's first)
  // instead of taking one of its own.
  static RefPtr adopt(T* object) {
    RefPtr held;
    held.object_ = object;
    return held;
  }

  // Retains the new object before releasing the old, so resetting to the
  // object already held never frees it.
  void reset(T* object = nullptr) {
    if (object) object->retain();
    T* old = std::exchange(object_, object);
    if (old) old->release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  operator T*() const { return object_; }  // NOLINT(google-explicit-constructor)

 private:
  T* object_ = nullptr;
};

}  // namespace engine
