#pragma once
// The single-instance pattern every screen follows. A screen class derives
// from an engine layer and from ScreenPattern<itself>, befriends it, and
// provides:
//   - a default constructor that adds the screen's sprite sheets,
//   - bool init() that builds the whole screen,
//   - void releaseResources() that gives back what the constructor and init
//     took (sheets, armature data, textures).
// A visit builds the screen from scratch; destroy() ends it before the next
// scene is shown, so at most one screen of a kind is alive.

#include "engine/director.h"
#include "engine/scene.h"

template <class Screen>
class ScreenPattern {
 public:
  // The live screen, built on first use.
  static Screen* shareInstance() {
    return buildInstance([](Screen&) {});
  }
  // The live screen or null: tells whether a screen is up.
  static Screen* getInstance() { return s_Instance; }
  // A fresh scene holding the live screen.
  static engine::Scene* scene() { return wrap(shareInstance()); }

  // Tears the screen down: its children, its place in the parent, its
  // resources, its actions and call-backs. Handlers of the screen's own
  // buttons call this, so the object itself goes with the frame's pool
  // instead of under the running handler.
  void destroy() {
    auto* self = static_cast<Screen*>(this);
    if (s_Instance != self) return;
    self->removeAllChildren();
    self->removeFromParent();
    self->releaseResources();
    self->cleanup();
    s_Instance = nullptr;
    self->autorelease();
  }

 protected:
  ScreenPattern() = default;
  ~ScreenPattern() {
    if (s_Instance == static_cast<Screen*>(this)) s_Instance = nullptr;
  }

  // `prepare` runs between construction and init, for screens that take an
  // argument before they build themselves. An existing screen is returned
  // as it is.
  template <class Prepare>
  static Screen* buildInstance(Prepare&& prepare) {
    if (s_Instance) return s_Instance;
    auto* screen = new Screen();
    s_Instance = screen;
    prepare(*screen);
    if (!screen->init()) {
      s_Instance = nullptr;
      screen->release();
    }
    return s_Instance;
  }

  static engine::Scene* wrap(Screen* screen) {
    auto* scene = engine::Scene::create();
    if (screen) scene->addChild(screen);
    return scene;
  }

  static inline Screen* s_Instance = nullptr;
};
