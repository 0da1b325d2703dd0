/*
 * Supplies the "missing" defaults of the host interface, an offline host built on them, and the
 * single owner of the host in use. setPlatformHost moves a new host into that owner;
 * getPlatformHost lends a reference to it.
 */
#include "app/PlatformHost.h"

#include "engine/director.h"

#ifndef GD_VERSION
#error "GD_VERSION must name the build's version"
#endif

bool PlatformHost::goToLinks(const std::string&) { return false; }
bool PlatformHost::displayInterstitial() { return false; }
bool PlatformHost::loadInterstitial() { return false; }
std::optional<bool> PlatformHost::checkInternetConnection() { return std::nullopt; }
std::optional<bool> PlatformHost::checkAdLoaded() { return std::nullopt; }
bool PlatformHost::destroyGame() { return false; }
bool PlatformHost::gcMemory() { return false; }
std::optional<std::string> PlatformHost::getVersionName() { return std::nullopt; }

namespace {

// Giving real answers here keeps Native from logging these methods as missing. Opening links and
// showing interstitials keep the defaults.
class OfflineHost : public PlatformHost {
 public:
  std::optional<bool> checkInternetConnection() override { return false; }
  std::optional<bool> checkAdLoaded() override { return false; }
  bool loadInterstitial() override { return true; }  // nothing to load
  bool gcMemory() override { return true; }          // nothing to collect
  bool destroyGame() override {
    engine::Director::instance().end();
    return true;
  }
  std::optional<std::string> getVersionName() override { return std::string(GD_VERSION); }
};

std::unique_ptr<PlatformHost>& currentHost() {
  static std::unique_ptr<PlatformHost> host = std::make_unique<OfflineHost>();
  return host;
}

}  // namespace

void setPlatformHost(std::unique_ptr<PlatformHost> host) {
  // Null is never stored, so getPlatformHost can dereference without a check. The old host is
  // destroyed here, which ends any reference to it.
  currentHost() = host ? std::move(host) : std::make_unique<OfflineHost>();
}

PlatformHost& getPlatformHost() { return *currentHost(); }
