#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/RandomSource.h"

// The game's own source draws exactly the C library's 48-bit sequence, so a
// draw "modulo n" means what it always meant; only its state is ours.
TEST(RandomSource, DrawsTheCLibrarySequenceForAnySeed) {
  for (long seed : {0L, 1L, 42L, -7L, 1735000000L, 0x1234567890L}) {
    SCOPED_TRACE(seed);
    RandomSource source;
    source.seed(seed);
    srand48(seed);
    for (int draw = 0; draw < 1000; ++draw) ASSERT_EQ(source.next(), lrand48()) << "draw " << draw;
  }
}

TEST(RandomSource, DrawModuloNStaysInRangeAndANonPositiveRangeGivesZero) {
  RandomSource source;
  source.seed(3);
  for (int draw = 0; draw < 1000; ++draw) {
    const long value = source.next(3);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 3);
  }
  EXPECT_EQ(source.next(0), 0);
  EXPECT_EQ(source.next(-5), 0);
}
