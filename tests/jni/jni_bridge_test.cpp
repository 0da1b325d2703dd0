// The JNI library in a real JVM, against a stand-in host written in Java:
// the game's calls reach the activity's static methods, and the host's
// answers, made on threads of its own, reach the free-cash delegate only
// once the main-thread queue runs.
#include <gtest/gtest.h>
#include <jni.h>
#include <stdlib.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/FreeCash.h"
#include "app/FreeCashDelegate.h"
#include "app/GamePlaySupport.h"
#include "app/Native.h"
#include "app/PlatformHost.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/scheduler.h"
#include "jni_host.h"

namespace {

// What the JVM prints, so that a test fails on any JNI misuse -Xcheck:jni
// reports; the text still goes to stderr.
std::mutex jvmOutputMutex;
// Guarded by the mutex above, since the JVM may print from threads of its own.
std::string jvmOutput;

jint JNICALL captureJvmOutput(FILE* stream, const char* format, va_list args) {
  char line[4096];
  // Formatting uses up a va_list, and the arguments are needed a second time to print to the real
  // stream. A line longer than the buffer is cut in the captured copy only.
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(line, sizeof line, format, copy);
  va_end(copy);
  {
    std::lock_guard<std::mutex> lock(jvmOutputMutex);
    jvmOutput += line;
  }
  return std::vfprintf(stream, format, args) < 0 ? 0 : length;
}

std::string takeJvmOutput() {
  std::lock_guard<std::mutex> lock(jvmOutputMutex);
  // Reads and empties in one step under the lock, so no text is lost in between or seen by two
  // tests.
  return std::exchange(jvmOutput, std::string());
}

// Both pointers stay null if the JVM or the library could not be started; SetUp turns that into a
// test failure.
struct Jvm {
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
};

// A process can make one JVM only, so every test shares it. Loading the
// library goes through the stand-in activity, as an app does, so that
// JNI_OnLoad finds the app's classes.
const Jvm& jvm() {
  // Runs once, and a failure is kept as well, so later tests fail at once instead of trying again.
  // A JNIEnv is valid only on its own thread, so the tests must use it from the thread that first
  // called this.
  static const Jvm shared = [] {
    Jvm made;
    std::string classPath = std::string("-Djava.class.path=") + GD_JNI_TEST_CLASSES;
    // The options hold bare pointers, so classPath has to live until the JVM has been created. The
    // vfprintf entry sends the JVM's messages through captureJvmOutput.
    JavaVMOption options[] = {{classPath.data(), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr},
                              {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureJvmOutput)}};
    // The 4 must match the number of options. JNI_FALSE makes an option the JVM does not know an
    // error instead of being skipped.
    JavaVMInitArgs args{JNI_VERSION_1_8, 4, options, JNI_FALSE};
    if (JNI_CreateJavaVM(&made.vm, reinterpret_cast<void**>(&made.env), &args) != JNI_OK) return Jvm{};
    JNIEnv* env = made.env;
    jclass activity = env->FindClass(GD_ANDROID_ACTIVITY_CLASS);
    jmethodID load =
        activity ? env->GetStaticMethodID(activity, "loadLibrary", "(Ljava/lang/String;)V") : nullptr;
    if (!load) return Jvm{};
    env->CallStaticVoidMethod(activity, load, env->NewStringUTF(GD_JNI_LIBRARY));
    if (env->ExceptionCheck()) {
      // Prints the exception and clears it, so it is not left pending on the thread.
      env->ExceptionDescribe();
      return Jvm{};
    }
    env->DeleteLocalRef(activity);
    return made;
  }();
  return shared;
}

// Notes the calls in the order they come, with the amount for a grant, so a test can compare the
// whole sequence at once.
class RecordingDelegate : public FreeCashDelegate {
 public:
  void unlockShopScreen() override { calls.push_back("unlock"); }
  void addFreeCashForUser(int amount) override { calls.push_back("add " + std::to_string(amount)); }
  void updateMoneyFreeCash() override { calls.push_back("money"); }
  void updateHasFreeCash() override { calls.push_back("hasFreeCash"); }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// The defaults describe a host that is offline and grants nothing. configure always sends all five
// values, so a switch a test does not name goes back to its default.
struct HostSwitches {
  bool online = false;
  bool adLoaded = false;
  std::u16string version = u"";
  bool throwing = false;
  int grantOnDisplay = 0;
};

class JniBridgeTest : public ::testing::Test {
 public:
  void SetUp() override {
    env = jvm().env;
    ASSERT_NE(env, nullptr) << "no JVM, or the library did not load";
    activity = env->FindClass(GD_ANDROID_ACTIVITY_CLASS);
    ASSERT_NE(activity, nullptr);
    std::string pattern = (std::filesystem::temp_directory_path() / "gd-jni-XXXXXX").string();
    // mkdtemp overwrites the X characters in place with the name it picked, so the text must be
    // writable and is read again afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    storeDir = pattern;
    engine::KeyValueStore::instance().open(storeDir.string());
    // Drops what was printed before the test, such as messages from starting the JVM, so TearDown
    // judges this test alone.
    takeJvmOutput();
  }
  void TearDown() override {
    // The delegate may be a local object of the test, so it is detached before anything else is
    // taken down.
    FreeCash::setFreeCashDelegate(nullptr);
    engine::Director::instance().reset();
    // Closed before its folder is deleted below.
    engine::KeyValueStore::instance().close();
    std::error_code ignored;
    std::filesystem::remove_all(storeDir, ignored);
    // TearDown also runs when an assertion ended SetUp early, so either pointer may still be null.
    if (env && activity) env->DeleteLocalRef(activity);
    EXPECT_EQ(takeJvmOutput().find("WARNING"), std::string::npos) << "the JVM reported JNI misuse";
  }

  jmethodID method(const char* name, const char* signature) {
    jmethodID id = env->GetStaticMethodID(activity, name, signature);
    EXPECT_NE(id, nullptr) << name;
    return id;
  }
  jstring javaString(const std::u16string& text) {
    // The length counts UTF-16 units, not characters: U+1F9DF counts as two.
    jstring made =
        env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    EXPECT_FALSE(env->ExceptionCheck());
    return made;
  }
  template <typename... Args>
  void callHost(const char* name, const char* signature, Args... args) {
    // The arguments go through C varargs, so their types must agree with the signature text. A
    // bool is widened to int, as JNI expects for Z.
    env->CallStaticVoidMethod(activity, method(name, signature), args...);
    EXPECT_FALSE(env->ExceptionCheck()) << name << " threw";
  }
  void configure(const HostSwitches& s) {
    callHost("configure", "(ZZLjava/lang/String;ZI)V", s.online, s.adLoaded, javaString(s.version),
             s.throwing, s.grantOnDisplay);
  }
  std::u16string takeCalls() {
    auto text = static_cast<jstring>(
        env->CallStaticObjectMethod(activity, method("takeCalls", "()Ljava/lang/String;")));
    // A failure gives a text that equals no expected call list, so the comparing test fails
    // visibly.
    if (env->ExceptionCheck() || !text) return u"(takeCalls failed)";
    const jchar* chars = env->GetStringChars(text, nullptr);
    // The text is copied by its length before the characters are handed back to the JVM, after
    // which the pointer is no longer valid.
    std::u16string out(reinterpret_cast<const char16_t*>(chars), env->GetStringLength(text));
    env->ReleaseStringChars(text, chars);
    env->DeleteLocalRef(text);
    return out;
  }
  static void runMainThreadQueue() {
    // The test's own thread takes the part of the game's main thread here.
    engine::Director::instance().getScheduler()->runFunctionsOfMainThread();
  }

  JNIEnv* env = nullptr;
  jclass activity = nullptr;
  std::filesystem::path storeDir;
};

TEST_F(JniBridgeTest, CheckAdLoadedAsksForTheAdvertisementOnlyWhenOnline) {
  struct Case {
    const char* name;
    bool online, adLoaded, expected;
    std::u16string asked;
  };
  // In the offline case an advertisement is loaded, so the false answer can only come from the
  // missing connection, and the call list shows that the host was not asked about it.
  const Case cases[] = {
      {"offline", false, true, false, u"checkInternetConnection"},
      {"online and ready", true, true, true, u"checkInternetConnection;checkAdLoaded"},
      {"online, nothing loaded", true, false, false, u"checkInternetConnection;checkAdLoaded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    configure({.online = c.online, .adLoaded = c.adLoaded});
    EXPECT_EQ(Native::checkAdLoaded(), c.expected);
    EXPECT_EQ(takeCalls(), c.asked);
  }
}

TEST_F(JniBridgeTest, CallsAndTheirTextReachTheActivityIntact) {
  // The last character needs a surrogate pair in Java and four bytes in UTF-8, but six in JNI's
  // modified UTF-8, so a conversion through the latter would not compare equal.
  configure({.version = u"2.1 \u2713 \U0001F9DF"});
  EXPECT_EQ(Native::getVersionName(), "2.1 \u2713 \U0001F9DF");
  Native::goToLinks("https://example.org/\u00FC\U0001F9DF?a=1");
  Native::goToLinks("https://example.org/\xFF\xC0\x80");  // broken UTF-8 arrives replaced, not as garbage
  Native::loadFullAdsmob();
  Native::showFullAdsmob();
  Native::gcMemory();
  Native::destroyGame();
  // Each of the three broken bytes turns into one U+FFFD of its own.
  EXPECT_EQ(takeCalls(),
            u"getVersionName;goToLinks https://example.org/\u00FC\U0001F9DF?a=1;"
            u"goToLinks https://example.org/\uFFFD\uFFFD\uFFFD;"
            u"loadInterstitial;displayInterstitial;gcMemory;destroyGame");
  EXPECT_FALSE(engine::Director::instance().isEnded());  // the activity ends the app, not the game
}

TEST_F(JniBridgeTest, HostWithoutTheMethodsMakesEveryCallANoOp) {
  jclass bare = env->FindClass(GD_ANDROID_BARE_ACTIVITY_CLASS);
  ASSERT_NE(bare, nullptr);
  setPlatformHost(std::make_unique<JniPlatformHost>(jvm().vm, bare));
  // Deleted while the host is still in use, so the host must hold a reference of its own to the
  // class.
  env->DeleteLocalRef(bare);

  Native::goToLinks("https://example.org/");
  Native::showFullAdsmob();
  Native::loadFullAdsmob();
  Native::gcMemory();
  Native::destroyGame();
  EXPECT_FALSE(Native::checkInternetConnection());
  EXPECT_FALSE(Native::checkAdLoaded());
  EXPECT_EQ(Native::getVersionName(), "");
  // A failed method lookup leaves a Java exception pending, which the host has to clear before the
  // next JNI call.
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_FALSE(engine::Director::instance().isEnded());

  // The platform host is shared by the whole process, so the real activity is put back for the
  // tests that follow.
  setPlatformHost(std::make_unique<JniPlatformHost>(jvm().vm, activity));
}

TEST_F(JniBridgeTest, HostThatThrowsAnswersFalseAndLeavesNoPendingException) {
  configure({.online = true, .adLoaded = true, .version = u"9", .throwing = true});
  EXPECT_FALSE(Native::checkAdLoaded());
  EXPECT_EQ(Native::getVersionName(), "");
  Native::goToLinks("https://example.org/");
  EXPECT_FALSE(env->ExceptionCheck());
  // The calls are noted even though they throw. checkAdLoaded is absent because the failed
  // connection check already counted as offline.
  EXPECT_EQ(takeCalls(), u"checkInternetConnection;getVersionName;goToLinks https://example.org/");
}

TEST_F(JniBridgeTest, AnswersFromHostThreadsActOnlyWhenTheMainThreadQueueRuns) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and receive the fixture as their
    // argument instead.
    void (*arrive)(JniBridgeTest&);
    Calls expected;
  };
  const Case cases[] = {
      {"grant",
       [](JniBridgeTest& t) { t.callHost("grantFromOtherThread", "(I)V", 50); },
       {"add 50", "unlock", "money"}},
      {"unblock notice", [](JniBridgeTest& t) { t.callHost("unlockFromOtherThread", "()V"); }, {"unlock"}},
      {"advertisement watched to the end",
       [](JniBridgeTest& t) {
         t.configure({.online = true, .adLoaded = true, .grantOnDisplay = 50});
         Native::showFullAdsmob();
       },
       {"add 50", "unlock", "money"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDelegate delegate;
    FreeCash::setFreeCashDelegate(&delegate);
    c.arrive(*this);
    // The answer has arrived by now but must still be waiting in the queue.
    EXPECT_TRUE(delegate.calls.empty());
    runMainThreadQueue();
    // A grant has to add the cash before the shop is unlocked and the money display refreshed, so
    // the order is compared too.
    EXPECT_EQ(delegate.calls, c.expected);
    // Detached before the local delegate goes out of scope at the end of the round.
    FreeCash::setFreeCashDelegate(nullptr);
  }
}

TEST_F(JniBridgeTest, MemoryReportIsStoredAsUtf8OnTheMainThread) {
  callHost("reportMemoryFromOtherThread", "(Ljava/lang/String;)V",
           javaString(u"heap 12 MB \u2713 \U0001F9DF"));
  auto& store = engine::KeyValueStore::instance();
  // The store was opened in a new folder, so the key cannot stem from an earlier test, and its
  // absence shows that the reporting thread did not write it.
  EXPECT_FALSE(store.hasKey(kMemoryInUseKey));
  runMainThreadQueue();
  EXPECT_EQ(store.getString(kMemoryInUseKey), "heap 12 MB \u2713 \U0001F9DF");
}

}  // namespace
