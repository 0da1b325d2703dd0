/*
 * Steps one 48-bit linear congruential state; each draw moves it on, so the order of calls decides
 * the results.
 */
#include "app/RandomSource.h"

namespace {

constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask48 = (uint64_t{1} << 48) - 1;

}  // namespace

RandomSource& RandomSource::shared() {
  static RandomSource source;
  return source;
}

void RandomSource::seed(long value) {
  state_ = ((static_cast<uint64_t>(static_cast<uint32_t>(value)) << 16) | 0x330E) & kMask48;
}

long RandomSource::next() {
  state_ = (kMultiplier * state_ + kIncrement) & kMask48;
  // Dropping the low 17 of 48 bits leaves 31.
  return static_cast<long>(state_ >> 17);
}

// A non-positive n returns without advancing the state.
long RandomSource::next(long n) { return n > 0 ? next() % n : 0; }
