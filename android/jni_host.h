#pragma once
// The platform host of the Android app: each call looks its static method
// up on the activity class and calls it. A method that is missing (or a
// class that was not found) makes the call report "missing"; a method that
// throws counts as having answered false or "". Either way no Java
// exception is left pending.

#include <jni.h>

#include "app/PlatformHost.h"

class JniPlatformHost : public PlatformHost {
 public:
  // Keeps its own global reference to `activityClass`, which may be null.
  JniPlatformHost(JavaVM* vm, jclass activityClass);
  ~JniPlatformHost() override;
  JniPlatformHost(const JniPlatformHost&) = delete;
  JniPlatformHost& operator=(const JniPlatformHost&) = delete;

  bool goToLinks(const std::string& url) override;
  bool displayInterstitial() override;
  bool loadInterstitial() override;
  std::optional<bool> checkInternetConnection() override;
  std::optional<bool> checkAdLoaded() override;
  bool destroyGame() override;
  bool gcMemory() override;
  std::optional<std::string> getVersionName() override;

 private:
  struct Call;
  bool callVoid(const char* name);
  std::optional<bool> callBoolean(const char* name);

  JavaVM* vm_;
  jclass activityClass_ = nullptr;
};
