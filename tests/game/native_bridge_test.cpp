// The platform bridge: Native's calls into a fake host, FreeCash's routing to
// a delegate, and the inbound entries that may arrive on any thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/FreeCash.h"
#include "app/FreeCashDelegate.h"
#include "app/GamePlaySupport.h"
#include "app/Native.h"
#include "app/PlatformHost.h"
#include "data_test_sandbox.h"
#include "desktop_host.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "simulated_advertisement.h"
#include "support/temp_dir.h"

namespace {

// Unset answers (and a null version) mean the host lacks the method.
struct HostSetup {
  std::optional<bool> online;
  std::optional<bool> adLoaded;
  // The pointer has no default, so a setup must name it. The tests do so through aggregate
  // initialisation, as in {true, true, "1"}.
  const char* version;
  bool hasVoidMethods = true;
};

// Writes each call into the list before answering it, so a test can check the order of calls and
// also that a query was not made. The list is held by reference because setPlatformHost takes
// ownership of the host. The list must outlive the host, and the fixture sees to that by dropping
// the host in TearDown, while hostCalls still exists.
class FakeHost : public PlatformHost {
 public:
  FakeHost(HostSetup setup, std::vector<std::string>& calls) : setup_(std::move(setup)), calls_(calls) {}

  bool goToLinks(const std::string& url) override { return note("goToLinks " + url); }
  bool displayInterstitial() override { return note("displayInterstitial"); }
  bool loadInterstitial() override { return note("loadInterstitial"); }
  std::optional<bool> checkInternetConnection() override {
    calls_.push_back("checkInternetConnection");
    return setup_.online;
  }
  std::optional<bool> checkAdLoaded() override {
    calls_.push_back("checkAdLoaded");
    return setup_.adLoaded;
  }
  bool destroyGame() override { return note("destroyGame"); }
  bool gcMemory() override { return note("gcMemory"); }
  std::optional<std::string> getVersionName() override {
    calls_.push_back("getVersionName");
    // Building a std::string from a null pointer is undefined, so null has to become an unset
    // answer before the return below.
    if (!setup_.version) return std::nullopt;
    return setup_.version;
  }

 private:
  // The result tells the caller whether the host has the method. The call is noted even when the
  // answer is false, so a list entry shows that Native asked, not that anything was done.
  bool note(std::string call) {
    calls_.push_back(std::move(call));
    return setup_.hasVoidMethods;
  }
  HostSetup setup_;
  std::vector<std::string>& calls_;
};

class RecordingDelegate : public FreeCashDelegate {
 public:
  void unlockShopScreen() override { calls.push_back("unlock"); }
  void addFreeCashForUser(int amount) override {
    calls.push_back("add " + std::to_string(amount));
    // Mimics a screen that goes away inside its own callback. FreeCash must then look the delegate
    // up again before its next call. With the flag set, a grant of 50 leaves just "add 50" in the
    // list.
    if (leaveOnGrant) FreeCash::setFreeCashDelegate(nullptr);
  }
  void updateMoneyFreeCash() override { calls.push_back("money"); }
  void updateHasFreeCash() override { calls.push_back("hasFreeCash"); }

  std::vector<std::string> calls;
  bool leaveOnGrant = false;
};

using Calls = std::vector<std::string>;

class NativeBridgeTest : public ::testing::Test {
 protected:
  // The delegates are locals of the test bodies and are already destroyed here, so the registered
  // pointer is cleared first. Delegate, host and director are shared by the whole process and
  // would otherwise carry over into the next test.
  void TearDown() override {
    FreeCash::setFreeCashDelegate(nullptr);
    setPlatformHost(nullptr);
    engine::Director::instance().reset();
  }
  void useHost(HostSetup setup) { setPlatformHost(std::make_unique<FakeHost>(std::move(setup), hostCalls)); }
  // Runs the queued functions by hand, without a frame of the main loop, so a test picks the exact
  // moment at which an inbound call takes effect.
  static void runMainThreadQueue() {
    engine::Director::instance().getScheduler()->runFunctionsOfMainThread();
  }

  datatest::Sandbox sandbox{false};
  Calls hostCalls;
};

TEST_F(NativeBridgeTest, CheckAdLoadedAsksForTheAdvertisementOnlyWhenOnline) {
  struct Case {
    const char* name;
    HostSetup setup;
    bool expected;
    Calls asked;
  };
  // The offline case still has an advertisement loaded, so its false can come just from the
  // connectivity answer, and the shorter list shows that the host was not asked further. An unset
  // connectivity answer counts as offline, and an unset advertisement answer counts as not loaded.
  const Case cases[] = {
      {"offline", {false, true, "1"}, false, {"checkInternetConnection"}},
      {"online and ready", {true, true, "1"}, true, {"checkInternetConnection", "checkAdLoaded"}},
      {"online, nothing loaded", {true, false, "1"}, false, {"checkInternetConnection", "checkAdLoaded"}},
      {"no connectivity method", {std::nullopt, true, "1"}, false, {"checkInternetConnection"}},
      {"no ad method", {true, std::nullopt, "1"}, false, {"checkInternetConnection", "checkAdLoaded"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list belongs to the fixture and survives the change of host, so the calls of earlier
    // cases have to be dropped first.
    hostCalls.clear();
    useHost(c.setup);
    EXPECT_EQ(Native::checkAdLoaded(), c.expected);
    EXPECT_EQ(hostCalls, c.asked);
  }
}

TEST_F(NativeBridgeTest, QueriesOfAMissingMethodAnswerFalseOrEmpty) {
  useHost({std::nullopt, std::nullopt, nullptr, false});
  EXPECT_FALSE(Native::checkInternetConnection());
  EXPECT_EQ(Native::getVersionName(), "");
  Native::goToLinks("https://example.org/");
  Native::destroyGame();
  // A host that lacks destroyGame leaves the director running. Native does not fall back to ending
  // it, unlike the built-in host in the test further down.
  EXPECT_FALSE(engine::Director::instance().isEnded());
  EXPECT_TRUE(sandbox.logMentions("no method getVersionName"));

  // A new host answers at the next query, so the empty version above was not kept from one host to
  // the other.
  useHost({true, true, "2.4.1"});
  EXPECT_EQ(Native::getVersionName(), "2.4.1");
}

TEST_F(NativeBridgeTest, CallsReachTheHostWithTheirArguments) {
  useHost({true, true, "1"});
  Native::goToLinks("https://example.org/other-game");
  Native::loadFullAdsmob();
  Native::showFullAdsmob();
  Native::gcMemory();
  Native::destroyGame();
  // Comparing the whole list checks the order and the absence of extra calls. It also pins the
  // pairing of names: loadFullAdsmob ends in loadInterstitial, and showFullAdsmob in
  // displayInterstitial.
  EXPECT_EQ(hostCalls, (Calls{"goToLinks https://example.org/other-game", "loadInterstitial",
                              "displayInterstitial", "gcMemory", "destroyGame"}));
}

TEST_F(NativeBridgeTest, BuiltInHostIsOfflineWithTheBuildVersionAndEndsTheDirector) {
  // No host is installed in this test, and TearDown of an earlier one has set it to null, so
  // Native answers from its built-in host.
  EXPECT_FALSE(Native::checkInternetConnection());
  EXPECT_FALSE(Native::checkAdLoaded());
  EXPECT_NE(Native::getVersionName(), "");
  Native::destroyGame();
  EXPECT_TRUE(engine::Director::instance().isEnded());
}

TEST_F(NativeBridgeTest, FreeCashRoutesToTheCurrentDelegateOnly) {
  struct Case {
    const char* name;
    bool withDelegate;
    bool leaveOnGrant;
    void (*act)();
    Calls expected;
  };
  // A grant makes three delegate calls in a fixed order: add, unlock, money. When the screen
  // leaves during the first, the other two must not reach it. Without a delegate the calls are
  // dropped. The lambdas capture nothing, which lets them convert to the plain function pointer in
  // Case.
  const Case cases[] = {
      {"grant", true, false, [] { FreeCash::updateFreeCash(50); }, {"add 50", "unlock", "money"}},
      {"grant, screen leaves while adding", true, true, [] { FreeCash::updateFreeCash(50); }, {"add 50"}},
      {"grant without a screen", false, false, [] { FreeCash::updateFreeCash(50); }, {}},
      {"unblock", true, false, [] { FreeCash::unLockScreen(); }, {"unlock"}},
      {"unblock without a screen", false, false, [] { FreeCash::unLockScreen(); }, {}},
      {"offer changed", true, false, [] { FreeCash::updateHasFreeCash(); }, {"hasFreeCash"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDelegate delegate;
    delegate.leaveOnGrant = c.leaveOnGrant;
    // The delegate lives for one pass of the loop, so the pointer has to be replaced before act()
    // runs, or the call would go to the destroyed delegate of the pass before.
    FreeCash::setFreeCashDelegate(c.withDelegate ? &delegate : nullptr);
    c.act();
    EXPECT_EQ(delegate.calls, c.expected);
  }
}

TEST_F(NativeBridgeTest, InboundEntriesFromAnotherThreadActOnlyWhenTheMainThreadQueueRuns) {
  struct Case {
    const char* name;
    void (*arrive)();
    Calls expected;
  };
  // A grant of 0 or -50 adds no cash and reports no money change, yet it still sends "unlock", so
  // a waiting screen is not left blocked.
  const Case cases[] = {
      {"grant", [] { onGiveFreeCash(50); }, {"add 50", "unlock", "money"}},
      {"unblock notice", [] { onUnlockScreen(); }, {"unlock"}},
      {"grant of nothing", [] { onGiveFreeCash(0); }, {"unlock"}},
      {"negative grant", [] { onGiveFreeCash(-50); }, {"unlock"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDelegate delegate;
    FreeCash::setFreeCashDelegate(&delegate);
    // Joining first means the entry has returned completely before the list is read. The emptiness
    // check below then has no race, and it proves that the call was queued instead of run on the
    // arriving thread.
    std::thread(c.arrive).join();
    EXPECT_TRUE(delegate.calls.empty());
    runMainThreadQueue();
    EXPECT_EQ(delegate.calls, c.expected);
  }
}

TEST_F(NativeBridgeTest, GrantArrivingAfterTheScreenLeftIsLost) {
  RecordingDelegate delegate;
  FreeCash::setFreeCashDelegate(&delegate);
  std::thread([] { onGiveFreeCash(50); }).join();
  // The delegate leaves between arrival and queue run. Nothing may reach it then, which shows that
  // the receiver is chosen when the queue runs and not when the grant arrives.
  FreeCash::setFreeCashDelegate(nullptr);
  runMainThreadQueue();
  EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(NativeBridgeTest, MemoryReportIsStoredOnTheMainThread) {
  auto& store = engine::KeyValueStore::instance();
  // The text ends in a multi-byte UTF-8 sequence, so the comparison below also shows that bytes
  // outside ASCII pass through the queue and the store unchanged.
  std::thread([] { onGetMemory("heap 12 MB \xE2\x9C\x93"); }).join();
  EXPECT_FALSE(store.hasKey(kMemoryInUseKey));
  runMainThreadQueue();
  EXPECT_EQ(store.getString(kMemoryInUseKey), "heap 12 MB \xE2\x9C\x93");
}

TEST_F(NativeBridgeTest, DesktopHostOpensOnlyPlainWebLinks) {
  struct Case {
    const char* url;
    bool openable;
  };
  // The scheme is matched without regard to case, and something must follow it. A leading dash is
  // refused, since the opener could take it for an option, and so are blanks and line breaks
  // anywhere in the link.
  const Case cases[] = {
      {"https://example.org/other-game", true},
      {"HTTP://example.org", true},
      {"http://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"ftp://example.org/", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nsecond-line", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopHost::isOpenableLink(c.url), c.openable) << c.url;
  // 3020 harmless characters: length alone is enough for a refusal.
  EXPECT_FALSE(DesktopHost::isOpenableLink("https://example.org/" + std::string(3000, 'a')));
}

// The opener gets the link as one argument, shell characters and all, and
// nothing runs them.
TEST_F(NativeBridgeTest, DesktopHostHandsTheLinkToTheOpenerAsOneArgument) {
  const testsupport::TempDir dir("gd-opener");
  const auto opener = dir / "opener";
  const auto received = dir / "received";
  // The script writes the number of its arguments and the first one to a ".part" file, then
  // renames it. A rename within one directory is atomic, so the polling loop below cannot see a
  // half-written "received".
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << received.string()
                        << ".part\"\nmv \"" << received.string() << ".part\" \"" << received.string()
                        << "\"\n";
  // A file made by ofstream has no execute permission, so the opener could not be started without
  // this.
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // If a shell parsed the link, the substitution would create the file "ran". ${IFS} stands where
  // a blank would be, because a link with a blank is refused before it gets to the opener.
  const std::string link =
      "https://example.org/?q=$(touch${IFS}" + (dir / "ran").string() + ");x=`id`&y=1|cat";

  setPlatformHost(std::make_unique<DesktopHost>("1", false, opener.string()));
  Native::goToLinks(link);
  // The opener is a process of its own and may finish after goToLinks returns, so its file is
  // polled for. On a timeout the loop simply ends, and the comparison below reports the failure.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(received) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(testsupport::readWhole(received), "1\n" + link + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "ran"));
}

// A headless run's host has no opener: a tap on a link starts nothing.
TEST_F(NativeBridgeTest, DesktopHostWithoutAnOpenerStartsNothing) {
  const testsupport::TempDir dir("gd-no-opener");
  testsupport::LogCapture log;
  const auto ran = dir / "ran";
  setPlatformHost(std::make_unique<DesktopHost>("1", false, ""));
  const std::string link = "https://example.org/?" + ran.string();
  Native::goToLinks(link);
  // The second tap on the same host checks that the notice is logged once and not per tap.
  Native::goToLinks(link);
  EXPECT_EQ(log.count("this run opens no links"), 1) << "said once";
  // An absence cannot be waited for, so a fixed pause gives a wrongly started process time to
  // leave its file.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists(ran));
  // With the opener of the window, the same tap reaches it.
  std::ofstream(dir / "opener") << "#!/bin/sh\ntouch \"" << ran.string() << "\"\n";
  std::filesystem::permissions(dir / "opener", std::filesystem::perms::owner_all);
  setPlatformHost(std::make_unique<DesktopHost>("1", false, (dir / "opener").string()));
  Native::goToLinks(link);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(ran) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(ran));
}

TEST_F(NativeBridgeTest, DesktopHostIsOfflineUnlessSimulatingAdvertisements) {
  auto& director = engine::Director::instance();
  RecordingDelegate delegate;
  FreeCash::setFreeCashDelegate(&delegate);

  setPlatformHost(std::make_unique<DesktopHost>("3.1", false));
  EXPECT_FALSE(Native::checkAdLoaded());
  EXPECT_EQ(Native::getVersionName(), "3.1");
  Native::showFullAdsmob();  // nothing to show: the waiting screen is let go at once
  // One frame is run before the check so that an unlock posted to the main thread queue is
  // delivered too. No "add" may appear, as no advertisement was shown.
  director.mainLoop(1 / 60.f);
  EXPECT_EQ(delegate.calls, (Calls{"unlock"}));
  Native::destroyGame();
  EXPECT_TRUE(director.isEnded());
}

TEST_F(NativeBridgeTest, SimulatedAdvertisementCoversTheGameAndGrantsAfterTwoSecondsOfGameTime) {
  auto& director = engine::Director::instance();
  auto* scene = engine::Scene::create();
  director.runWithScene(scene);
  // A step of zero length lets the director take up the scene without using any game time, so the
  // frame count below starts from the advertisement itself.
  director.mainLoop(0);
  RecordingDelegate delegate;
  FreeCash::setFreeCashDelegate(&delegate);
  setPlatformHost(std::make_unique<DesktopHost>("3.1", true));
  ASSERT_TRUE(Native::checkAdLoaded());
  Native::showFullAdsmob();
  EXPECT_NE(scene->getChildByTag(SimulatedAdvertisement::kTag), nullptr);

  const float frame = 1 / 60.f;
  int frames = 0;
  // The cap of 600 frames is ten seconds, so a grant that does not come fails the test instead of
  // hanging it. Afterwards frames * frame is the game time that passed, and three frames, 0.05 s,
  // of difference are allowed.
  for (; frames < 600 && delegate.calls.empty(); ++frames) director.mainLoop(frame);
  EXPECT_NEAR(frames * frame, DesktopHost::kSimulatedAdSeconds, 3 * frame);
  // What the offer's texts promise is what the player gets.
  EXPECT_EQ(delegate.calls, (Calls{"add 200", "unlock", "money"}));
  EXPECT_EQ(scene->getChildByTag(SimulatedAdvertisement::kTag), nullptr);

  delegate.calls.clear();
  director.pause();  // game time stands still, and so does the advertisement
  Native::showFullAdsmob();
  // 300 frames are five seconds, more than twice the length of the advertisement, so a timer that
  // ignored the pause would have granted by now.
  for (int i = 0; i < 300; ++i) director.mainLoop(frame);
  EXPECT_TRUE(delegate.calls.empty());
  director.resume();

  // Leaving the scene mid-advertisement only lets the waiting screen go.
  director.replaceScene(engine::Scene::create());
  // A few frames let the scene change happen and its unlock arrive. Neither "add" nor "money" may
  // follow, since an advertisement cut short pays nothing.
  for (int i = 0; i < 3; ++i) director.mainLoop(frame);
  EXPECT_EQ(delegate.calls, (Calls{"unlock"}));
}

}  // namespace
