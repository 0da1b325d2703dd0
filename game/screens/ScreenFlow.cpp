/*
 * Maps screen ids to the functions that build those screens, and passes finished scenes to the
 * director. Lookups go through routeFor(), so an unknown id gives false or null.
 */
#include "screens/ScreenFlow.h"

#include <map>
#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/transition.h"

namespace {

std::map<int, ScreenFlow::Route>& routes() {
  // Created on first use, so a route can be registered even during static initialisation.
  static std::map<int, ScreenFlow::Route> table;
  return table;
}

const ScreenFlow::Route* routeFor(int screenId) {
  // Uses find() because operator[] would add an empty route.
  auto found = routes().find(screenId);
  return found == routes().end() ? nullptr : &found->second;
}

}  // namespace

void ScreenFlow::setRoute(int screenId, Route route) {
  // Only `scene` decides: a route with just an overlay counts as empty. That lets scene() call it
  // unchecked.
  if (route.scene)
    routes()[screenId] = std::move(route);
  else
    routes().erase(screenId);
}

bool ScreenFlow::hasRoute(int screenId) { return routeFor(screenId) != nullptr; }

bool ScreenFlow::exists(int screenId) {
  const Route* route = routeFor(screenId);
  return route && route->exists && route->exists();
}

engine::Scene* ScreenFlow::scene(int screenId) {
  const Route* route = routeFor(screenId);
  if (!route) {
    const std::string id = std::to_string(screenId);
    // The id is part of the key, so each missing screen gets its own warning.
    engine::logOnce("screens: no route " + id, engine::LogLevel::Warning, "screens",
                    "no screen is registered for id " + id);
    return nullptr;
  }
  return route->scene();
}

engine::Node* ScreenFlow::overlay(int screenId) {
  const Route* route = routeFor(screenId);
  if (!route || !route->overlay) {
    const std::string id = std::to_string(screenId);
    engine::logOnce("screens: no overlay " + id, engine::LogLevel::Warning, "screens",
                    "no screen is registered to lie over the battle for id " + id);
    return nullptr;
  }
  return route->overlay();
}

void ScreenFlow::replaceScene(engine::Scene* scene, float seconds) {
  // A failed lookup can be passed straight in; the running scene then stays.
  if (!scene) return;
  auto& director = engine::Director::instance();
  if (seconds > 0)
    director.replaceScene(engine::TransitionCrossFade::create(seconds, scene));
  else
    director.replaceScene(scene);
}
