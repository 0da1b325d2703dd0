/*
 * Finds the JNI environment for whatever thread calls in, attaching the thread only if the JVM
 * reports it as detached.
 */
#include "jni_env.h"

namespace {

struct AttachedThread {
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};

thread_local AttachedThread attachedByUs;

}  // namespace

JNIEnv* currentJniEnv(JavaVM* vm) {
  if (!vm) return nullptr;
  void* env = nullptr;
  jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (status == JNI_OK) return static_cast<JNIEnv*>(env);
  if (status != JNI_EDETACHED) return nullptr;
  JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("gatedefence-native"), nullptr};
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
  // Set only after our own attach succeeds, so the destructor leaves the JVM's own threads
  // attached.
  attachedByUs.vm = vm;
  return static_cast<JNIEnv*>(env);
}
