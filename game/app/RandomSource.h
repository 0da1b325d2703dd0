#pragma once
// The one source of every random draw in the game. It reproduces the C
// library's 48-bit generator (srand48 / lrand48), so a draw "modulo n" means
// what it always meant, but it is ours: it can be seeded with a fixed value to
// make a run repeat exactly, and nothing else in the process disturbs it.

#include <cstdint>

class RandomSource {
 public:
  // The process-wide source, seeded by the application's start.
  static RandomSource& shared();

  // As srand48: the seed's low 32 bits select the sequence.
  void seed(long value);
  // As lrand48: a value in [0, 2^31).
  long next();
  // next() modulo n; 0 when n is not positive.
  long next(long n);

 private:
  uint64_t state_ = 0x1234ABCD330EULL;  // srand48's documented default
};
