#pragma once
// The game's door to the platform host (see PlatformHost). A method the host
// does not have makes its call do nothing; queries then answer false or "".
// Main thread only.

#include <string>

class Native {
 public:
  static void goToLinks(const std::string& url);
  // Shows a loaded full-screen advertisement; its end comes back through
  // GamePlaySupport as a grant or an unblock notice.
  static void showFullAdsmob();
  static void loadFullAdsmob();
  static bool checkInternetConnection();
  // Online and an advertisement ready; offline it never asks the host.
  static bool checkAdLoaded();
  // The host ends the app; the game never ends the process itself.
  static void destroyGame();
  static void gcMemory();
  static std::string getVersionName();

  // Banners do not exist on this platform.
  static void showBannerAd() {}
  static void loadBannerAdmob() {}
  static void hideBannerAdmob() {}
  static bool checkBannerAdLoaded() { return true; }
};
