#pragma once
// What the game asks of the platform it runs on: advertisements, links,
// connectivity, the app's version, memory collection and ending the app.
// Native is the only caller. Each operation reports whether the platform has
// it: a void one returns false and an answering one returns nothing when the
// method is missing; the defaults here all say "missing", so a host only
// overrides what it really has. Called on the main thread only.

#include <memory>
#include <optional>
#include <string>

class PlatformHost {
 public:
  virtual ~PlatformHost() = default;

  virtual bool goToLinks(const std::string& url);
  virtual bool displayInterstitial();
  virtual bool loadInterstitial();
  virtual std::optional<bool> checkInternetConnection();
  virtual std::optional<bool> checkAdLoaded();
  virtual bool destroyGame();
  virtual bool gcMemory();
  virtual std::optional<std::string> getVersionName();
};

// Replaces the host; null goes back to the built-in offline host (no
// advertisements, never online, the build's version, ending the app ends
// the director).
void setPlatformHost(std::unique_ptr<PlatformHost> host);
PlatformHost& getPlatformHost();
