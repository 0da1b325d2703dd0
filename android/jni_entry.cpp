// Loading the library: remembers the JVM, installs the JNI host for the
// activity class, and binds the support class's native methods to the
// inbound entries with RegisterNatives (so the class paths stay a build
// setting, with no generated symbol names). The natives may be declared
// static or not; each one the class lacks is skipped on its own.
#include <jni.h>

#include <memory>

#include "app/GamePlaySupport.h"
#include "app/PlatformHost.h"
#include "engine/log.h"
#include "jni_host.h"
#include "jni_strings.h"

namespace {

// No C++ exception may unwind into the JVM.
template <typename Work>
void guarded(const char* name, Work work) {
  try {
    work();
  } catch (...) {
    engine::logError("host", std::string(name) + " failed; dropped");
  }
}

void JNICALL nativeGiveFreeCash(JNIEnv*, jobject, jint amount) {
  guarded("nativeGiveFreeCash", [amount] { onGiveFreeCash(amount); });
}

void JNICALL nativeUnLockScreen(JNIEnv*, jobject) {
  guarded("nativeUnLockScreen", [] { onUnlockScreen(); });
}

void JNICALL nativeGetMemory(JNIEnv* env, jobject, jstring report) {
  guarded("nativeGetMemory", [env, report] { onGetMemory(toUtf8(env, report)); });
}

jclass findClass(JNIEnv* env, const char* path) {
  jclass cls = env->FindClass(path);
  if (!cls) {
    env->ExceptionClear();
    engine::logError("host", std::string("class ") + path + " not found");
  }
  return cls;
}

void registerInboundEntries(JNIEnv* env) {
  jclass support = findClass(env, GD_ANDROID_SUPPORT_CLASS);
  if (!support) return;
  const JNINativeMethod methods[] = {
      {const_cast<char*>("nativeGiveFreeCash"), const_cast<char*>("(I)V"),
       reinterpret_cast<void*>(&nativeGiveFreeCash)},
      {const_cast<char*>("nativeUnLockScreen"), const_cast<char*>("()V"),
       reinterpret_cast<void*>(&nativeUnLockScreen)},
      {const_cast<char*>("nativeGetMemory"), const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&nativeGetMemory)},
  };
  for (const auto& method : methods) {
    if (env->RegisterNatives(support, &method, 1) != JNI_OK) {
      env->ExceptionClear();
      engine::logError("host", std::string(GD_ANDROID_SUPPORT_CLASS) + " has no native " + method.name);
    }
  }
  env->DeleteLocalRef(support);
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  auto* jni = static_cast<JNIEnv*>(env);
  jclass activity = findClass(jni, GD_ANDROID_ACTIVITY_CLASS);
  setPlatformHost(std::make_unique<JniPlatformHost>(vm, activity));
  if (activity) jni->DeleteLocalRef(activity);
  registerInboundEntries(jni);
  return JNI_VERSION_1_6;
}
