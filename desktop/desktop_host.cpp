#include "desktop_host.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "app/GamePlaySupport.h"
#include "engine/director.h"
#include "engine/log.h"
#include "simulated_advertisement.h"

extern char** environ;

namespace {

constexpr std::size_t kLongestLink = 2048;

bool startsWithNoCase(const std::string& text, const char* prefix) {
  return text.size() >= std::strlen(prefix) && strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

}  // namespace

DesktopHost::DesktopHost(std::string version, bool simulateAds, std::string opener)
    : version_(std::move(version)), simulateAds_(simulateAds), opener_(std::move(opener)) {}

bool DesktopHost::isOpenableLink(const std::string& url) {
  std::size_t schemeLength = 0;
  if (startsWithNoCase(url, "http://"))
    schemeLength = 7;
  else if (startsWithNoCase(url, "https://"))
    schemeLength = 8;
  if (!schemeLength || url.size() == schemeLength || url.size() > kLongestLink) return false;
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

bool DesktopHost::goToLinks(const std::string& url) {
  if (opener_.empty()) {
    engine::logOnce("host:no-opener", engine::LogLevel::Info, "host",
                    "this run opens no links (\"" + url.substr(0, 200) + "\" and any after it)");
    return true;
  }
  if (!isOpenableLink(url)) {
    engine::logWarning("host",
                       "not opening \"" + url.substr(0, 200) + "\": only http and https links are opened");
    return true;
  }
  // The link is one argument of the opener: no shell ever reads it.
  std::string program = opener_;
  std::string link = url;
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = 0;
  if (int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
    engine::logWarning("host", "cannot run " + opener_ + ": " + std::strerror(error));
    return true;
  }
  // Reaped off the main thread: the opener may take its time.
  try {
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  } catch (const std::system_error&) {
    engine::logWarning("host", "cannot wait for " + opener_ + "; it stays a zombie until the game ends");
  }
  return true;
}

bool DesktopHost::displayInterstitial() {
  if (!simulateAds_) {
    // Nothing to show: tell the waiting screen at once rather than leave it blocked.
    onUnlockScreen();
    return true;
  }
  // Watched to the end, it grants through the same inbound path the phone's
  // host uses; cut short, it only unblocks the waiting screen.
  if (!SimulatedAdvertisement::show(
          kSimulatedAdSeconds, [] { onGiveFreeCash(kSimulatedGrant); }, [] { onUnlockScreen(); }))
    onUnlockScreen();
  return true;
}

bool DesktopHost::destroyGame() {
  engine::Director::instance().end();
  return true;
}
