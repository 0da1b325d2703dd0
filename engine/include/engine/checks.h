#pragma once
// Checks for programmer errors (a node given two parents, a reference
// released once too often): on in debug and sanitizer builds, where a broken
// check names what broke and aborts; compiled out of release builds, which
// keep the logged, ignored fallback. Outside data is never checked this way:
// it is logged and replaced by a safe default in every build.

#if !defined(NDEBUG) || defined(GD_SANITIZE)
#define ENGINE_CHECKS 1
#else
#define ENGINE_CHECKS 0
#endif

// On the reference count's own members: the sanitizer's check of an object's
// dynamic type would report a freed object before the count's check could
// say what went wrong.
#if defined(__GNUC__) || defined(__clang__)
#define ENGINE_NO_TYPE_CHECK __attribute__((no_sanitize("vptr")))
#else
#define ENGINE_NO_TYPE_CHECK
#endif

namespace engine {

[[noreturn]] void checkFailed(const char* message, const char* condition, const char* file, int line);

}  // namespace engine

#if ENGINE_CHECKS
#define ENGINE_CHECK(condition, message) \
  ((condition) ? void(0) : ::engine::checkFailed(message, #condition, __FILE__, __LINE__))
#else
#define ENGINE_CHECK(condition, message) ((void)sizeof(!(condition)))
#endif
