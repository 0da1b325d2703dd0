#pragma once
// Text across JNI. The game's strings are UTF-8; Java's are UTF-16. JNI's
// own "UTF" calls use a modified UTF-8 that rejects (or, on some runtimes,
// aborts on) ordinary 4-byte sequences and NUL, so text goes through UTF-16
// here, with broken sequences on either side replaced by U+FFFD.

#include <jni.h>

#include <string>
#include <string_view>

// Null when the JVM cannot make the string (an exception is then cleared).
jstring newJavaString(JNIEnv* env, std::string_view utf8);
// "" for a null reference.
std::string toUtf8(JNIEnv* env, jstring text);
