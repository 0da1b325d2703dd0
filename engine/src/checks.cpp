/*
 * Prints a failed check's message, condition and source position to stderr, then aborts the
 * process.
 */
#include "engine/checks.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void checkFailed(const char* message, const char* condition, const char* file, int line) {
  std::fprintf(stderr, "engine check failed: %s (%s) at %s:%d\n", message, condition, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
