/*
 * Implements the sample buffer's in-place arithmetic and the generator behind the noise. Times in
 * seconds become sample indexes through the buffer's own rate. Mixing does not clamp, so sums may
 * pass 1 until a later step scales them down.
 */
#include "audio/signal.h"

#include <algorithm>
#include <cmath>

namespace assetgen::audio {

uint64_t Random::next() {
  // Only this addition changes the state, and it wraps, so a seed of zero works too; the following
  // lines scramble a copy.
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

Signal::Signal(double seconds, int rate)
    : rate_(rate), samples_(size_t(std::max(0.0, seconds) * rate + 0.5), 0.f) {}

void Signal::mix(const Signal& other, double at, double gain) {
  long start = std::lround(at * rate_);
  for (size_t i = 0; i < other.size(); ++i) {
    long j = start + long(i);
    if (j < 0) continue;
    if (size_t(j) >= samples_.size()) break;
    samples_[size_t(j)] += float(other[i] * gain);
  }
}

void Signal::mixWrapped(const Signal& other, double at, double gain) {
  if (samples_.empty()) return;
  long n = long(samples_.size());
  // The remainder of a negative number is negative in C++, so `n` is added and the result reduced
  // again: with `n` 100, a start of -30 becomes 70.
  long start = ((std::lround(at * rate_) % n) + n) % n;
  for (size_t i = 0; i < other.size(); ++i) samples_[size_t((start + long(i)) % n)] += float(other[i] * gain);
}

double Signal::peak() const {
  double p = 0;
  for (float s : samples_) p = std::max(p, double(std::fabs(s)));
  return p;
}

double Signal::rms() const {
  if (samples_.empty()) return 0;
  double sum = 0;
  for (float s : samples_) sum += double(s) * s;
  return std::sqrt(sum / double(samples_.size()));
}

void Signal::normalize(double target) {
  double p = peak();
  if (p > 1e-9) gain(target / p);
}

void Signal::gain(double factor) {
  for (float& s : samples_) s = float(s * factor);
}

void Signal::saturate(double drive) {
  // Dividing by this keeps full scale at full scale: at drive 2 an input of 1 stays 1, while 0.5
  // rises to about 0.79. A drive of zero would divide by zero.
  double norm = std::tanh(drive);
  for (float& s : samples_) s = float(std::tanh(s * drive) / norm);
}

void Signal::fadeIn(double seconds) {
  size_t n = std::min(samples_.size(), size_t(seconds * rate_));
  for (size_t i = 0; i < n; ++i) samples_[i] = float(samples_[i] * double(i) / double(n));
}

void Signal::fadeOut(double seconds) {
  size_t n = std::min(samples_.size(), size_t(seconds * rate_));
  size_t end = samples_.size();
  // Counting back from the end multiplies the very last sample by 0.
  for (size_t i = 0; i < n; ++i) samples_[end - 1 - i] = float(samples_[end - 1 - i] * double(i) / double(n));
}

}  // namespace assetgen::audio
