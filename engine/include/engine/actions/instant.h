#pragma once
// Actions that happen at once: visibility, placement, call-backs and
// removal. A call-back may remove its own node or stop the node's actions.

#include <functional>

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

class Show : public ActionInstant {
 public:
  static Show* create();
  Show* clone() const override;
  ActionInstant* reverse() const override;
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  Hide* clone() const override;
  ActionInstant* reverse() const override;
  void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  ToggleVisibility* clone() const override;
  ToggleVisibility* reverse() const override;
  void update(float t) override;
};

class Place : public ActionInstant {
 public:
  static Place* create(Vec2 position);
  Place* clone() const override;
  Place* reverse() const override;
  void update(float t) override;

 private:
  explicit Place(Vec2 position) : position_(position) {}
  Vec2 position_;
};

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> callback);
  CallFunc* clone() const override;
  CallFunc* reverse() const override;
  void update(float t) override;

 private:
  explicit CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}
  std::function<void()> callback_;
};

// Like CallFunc, with the node the action runs on.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> callback);
  CallFuncN* clone() const override;
  CallFuncN* reverse() const override;
  void update(float t) override;

 private:
  explicit CallFuncN(std::function<void(Node*)> callback) : callback_(std::move(callback)) {}
  std::function<void(Node*)> callback_;
};

// Removes the node from its parent with clean-up (its actions and scheduled
// call-backs stop).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create();
  RemoveSelf* clone() const override;
  RemoveSelf* reverse() const override;
  void update(float t) override;
};

}  // namespace engine
