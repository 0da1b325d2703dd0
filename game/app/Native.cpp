/*
 * Passes each request to the current platform host and turns its reply into a plain value the game
 * can use without checks. The helpers call and answer recognise a reply that means the method is
 * absent, and report it through noteMissing.
 */
#include "app/Native.h"

#include "app/PlatformHost.h"
#include "engine/log.h"

namespace {

void noteMissing(const char* method) {
  // The key contains the method name, so each missing method is logged once, however often the
  // game calls it.
  engine::logOnce(std::string("host-missing:") + method, engine::LogLevel::Info, "host",
                  std::string("no method ") + method + "; the call does nothing");
}

void call(bool present, const char* method) {
  if (!present) noteMissing(method);
}

bool answer(std::optional<bool> reply, const char* method) {
  if (!reply) noteMissing(method);
  return reply.value_or(false);
}

}  // namespace

void Native::goToLinks(const std::string& url) { call(getPlatformHost().goToLinks(url), "goToLinks"); }

void Native::showFullAdsmob() { call(getPlatformHost().displayInterstitial(), "displayInterstitial"); }

void Native::loadFullAdsmob() { call(getPlatformHost().loadInterstitial(), "loadInterstitial"); }

bool Native::checkInternetConnection() {
  return answer(getPlatformHost().checkInternetConnection(), "checkInternetConnection");
}

bool Native::checkAdLoaded() {
  // A host without a connectivity check counts as offline too, because answer turns its empty
  // reply into false.
  if (!checkInternetConnection()) return false;
  return answer(getPlatformHost().checkAdLoaded(), "checkAdLoaded");
}

void Native::destroyGame() { call(getPlatformHost().destroyGame(), "destroyGame"); }

void Native::gcMemory() { call(getPlatformHost().gcMemory(), "gcMemory"); }

std::string Native::getVersionName() {
  auto version = getPlatformHost().getVersionName();
  if (!version) noteMissing("getVersionName");
  return version.value_or(std::string());
}
