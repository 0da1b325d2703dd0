#pragma once
// The JNI environment of the calling thread. A thread the JVM does not know
// yet is attached on first use and detached again when it ends; threads the
// JVM started stay as they are.

#include <jni.h>

JNIEnv* currentJniEnv(JavaVM* vm);

// While alive, local references made on this thread are freed at its end:
// a native thread never returns to Java, which would otherwise free them.
class LocalFrame {
 public:
  // With a null `env` nothing is pushed and ok() is false.
  LocalFrame(JNIEnv* env, jint capacity)
      : env_(env), pushed_(env && env->PushLocalFrame(capacity) == JNI_OK) {
    if (env && !pushed_) env->ExceptionClear();
  }
  ~LocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  bool ok() const { return pushed_; }

 private:
  JNIEnv* env_;
  bool pushed_;
};
