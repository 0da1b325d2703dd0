#pragma once
// The platform host of the browser build: offline, no advertisements, the
// build's version; links open in a new tab by the page's own means; ending
// the game ends the frame loop and the page says so.

#include <string>

#include "app/PlatformHost.h"

class WebHost : public PlatformHost {
 public:
  explicit WebHost(std::string version) : version_(std::move(version)) {}

  bool goToLinks(const std::string& url) override;
  bool loadInterstitial() override { return true; }
  std::optional<bool> checkInternetConnection() override { return false; }
  std::optional<bool> checkAdLoaded() override { return false; }
  bool destroyGame() override;
  bool gcMemory() override { return true; }
  std::optional<std::string> getVersionName() override { return version_; }

 private:
  std::string version_;
};
