#pragma once
// The platform host of the desktop build: offline, no advertisements, the
// build's version; ending the app closes the window; links go to the
// desktop's opener. For development, `simulateAds` pretends to be online
// with an advertisement always ready, and showing it grants a fixed amount
// of cash a little later, through the same inbound path a real host uses.

#include <string>

#include "app/PlatformHost.h"

class DesktopHost : public PlatformHost {
 public:
  // What every text of the free-cash offer promises.
  static constexpr int kSimulatedGrant = 200;
  static constexpr float kSimulatedAdSeconds = 2.0f;

  // An empty `opener` opens no link at all: a headless run starts nothing
  // outside its own process, whatever its touches hit.
  DesktopHost(std::string version, bool simulateAds, std::string opener = "xdg-open");

  bool goToLinks(const std::string& url) override;
  bool displayInterstitial() override;
  bool loadInterstitial() override { return true; }
  std::optional<bool> checkInternetConnection() override { return simulateAds_; }
  std::optional<bool> checkAdLoaded() override { return simulateAds_; }
  bool destroyGame() override;
  bool gcMemory() override { return true; }
  std::optional<std::string> getVersionName() override { return version_; }

  // Only absolute http and https links without spaces or control
  // characters go to the opener.
  static bool isOpenableLink(const std::string& url);

 private:
  std::string version_;
  bool simulateAds_;
  std::string opener_;
};
