/*
 * Tracks the current application object through a pointer that the constructor sets, without
 * owning it.
 */
#include "engine/application.h"

#include "engine/log.h"

namespace engine {

namespace {
Application* s_application = nullptr;
}

Application::Application() {
  if (s_application) logWarning("app", "a second application object replaces the first");
  s_application = this;
}

Application::~Application() {
  // An older object destroyed after being replaced must not clear its successor's registration.
  if (s_application == this) s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

}  // namespace engine
