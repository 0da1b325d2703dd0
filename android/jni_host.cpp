/*
 * Forwards each host request to a static Java method of the activity class. A Call object lives
 * for one request and gathers the environment, a local frame and the method ID. The request
 * methods check found() before invoking and failed() right after, so a missing method is reported
 * to the caller while a thrown exception is cleared and logged.
 */
#include "jni_host.h"

#include "engine/log.h"
#include "jni_env.h"
#include "jni_strings.h"

// One host call: the thread's environment, a local frame that frees what the
// call makes, and the method, if the class has it.
struct JniPlatformHost::Call {
  Call(JavaVM* vm, jclass activityClass, const char* name, const char* signature)
      : env(currentJniEnv(vm)), frame(env, 4), name(name) {
    // Leaving early keeps method null, so found() is false and callers return before they touch a
    // null env.
    if (!env || !frame.ok() || !activityClass) return;
    cls = activityClass;
    method = env->GetStaticMethodID(activityClass, name, signature);
    if (!method) env->ExceptionClear();
  }
  bool found() const { return method != nullptr; }
  // Clears what the host threw; true when it threw.
  bool failed() {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    engine::logOnce(std::string("host-threw:") + name, engine::LogLevel::Warning, "host",
                    std::string(name) + " threw; ignored");
    return true;
  }

  // Must stay declared before frame: members are initialised in declaration order, and frame is
  // built from env.
  JNIEnv* env;
  LocalFrame frame;
  const char* name;
  jclass cls = nullptr;
  jmethodID method = nullptr;
};

JniPlatformHost::JniPlatformHost(JavaVM* vm, jclass activityClass) : vm_(vm) {
  JNIEnv* env = currentJniEnv(vm);
  // The local reference passed in dies with its JNI call, and later requests may come from other
  // threads, so a global one is kept.
  if (env && activityClass) activityClass_ = static_cast<jclass>(env->NewGlobalRef(activityClass));
}

JniPlatformHost::~JniPlatformHost() {
  if (!activityClass_) return;
  // Only on a thread the JVM knows: tearing down is no time to attach one.
  void* env = nullptr;
  if (vm_->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK)
    static_cast<JNIEnv*>(env)->DeleteGlobalRef(activityClass_);
}

bool JniPlatformHost::callVoid(const char* name) {
  Call call(vm_, activityClass_, name, "()V");
  if (!call.found()) return false;
  call.env->CallStaticVoidMethod(call.cls, call.method);
  call.failed();
  return true;
}

std::optional<bool> JniPlatformHost::callBoolean(const char* name) {
  Call call(vm_, activityClass_, name, "()Z");
  if (!call.found()) return std::nullopt;
  const jboolean answer = call.env->CallStaticBooleanMethod(call.cls, call.method);
  // A throw makes this false, not nullopt: nullopt is kept for a method that could not be found.
  return !call.failed() && answer == JNI_TRUE;
}

bool JniPlatformHost::goToLinks(const std::string& url) {
  Call call(vm_, activityClass_, "goToLinks", "(Ljava/lang/String;)V");
  if (!call.found()) return false;
  jstring link = newJavaString(call.env, url);
  // The method exists, so this still reports true; only the call itself is dropped.
  if (!link) return true;
  call.env->CallStaticVoidMethod(call.cls, call.method, link);
  call.failed();
  return true;
}

bool JniPlatformHost::displayInterstitial() { return callVoid("displayInterstitial"); }
bool JniPlatformHost::loadInterstitial() { return callVoid("loadInterstitial"); }
std::optional<bool> JniPlatformHost::checkInternetConnection() {
  return callBoolean("checkInternetConnection");
}
std::optional<bool> JniPlatformHost::checkAdLoaded() { return callBoolean("checkAdLoaded"); }
bool JniPlatformHost::destroyGame() { return callVoid("destroyGame"); }
bool JniPlatformHost::gcMemory() { return callVoid("gcMemory"); }

std::optional<std::string> JniPlatformHost::getVersionName() {
  Call call(vm_, activityClass_, "getVersionName", "()Ljava/lang/String;");
  if (!call.found()) return std::nullopt;
  auto version = static_cast<jstring>(call.env->CallStaticObjectMethod(call.cls, call.method));
  if (call.failed()) return std::string();
  // The text is copied out before call is destroyed, which pops the frame and frees version.
  return toUtf8(call.env, version);
}
