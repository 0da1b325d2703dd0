#pragma once
// A mono sample buffer and the few whole-buffer operations the sound recipes
// need. Samples are floats in -1..1; the encoders clamp what lies outside.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen::audio {

constexpr int kEffectRate = 22050;

// Seeded noise source (splitmix64): same seed, same samples on every machine,
// so regenerated sounds are byte-identical and the build does not rerun.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next();
  double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // 0..1
  double bipolar() { return uniform() * 2 - 1; }                                  // -1..1

 private:
  uint64_t state_;
};

class Signal {
 public:
  explicit Signal(double seconds, int rate = kEffectRate);

  int rate() const { return rate_; }
  size_t size() const { return samples_.size(); }
  double seconds() const { return double(samples_.size()) / rate_; }
  float& operator[](size_t i) { return samples_[i]; }
  float operator[](size_t i) const { return samples_[i]; }
  const std::vector<float>& samples() const { return samples_; }

  // Adds `other` (same rate) starting `at` seconds in; what runs past the end is dropped.
  void mix(const Signal& other, double at, double gain = 1);
  // Like mix, but what runs past the end continues from the start: a music
  // loop keeps the tails of its last notes instead of cutting them.
  void mixWrapped(const Signal& other, double at, double gain = 1);
  double peak() const;
  double rms() const;
  // Scales so the loudest sample reaches `peak` (a silent buffer stays silent).
  void normalize(double peak = 0.89);
  void gain(double factor);
  // Soft clipping: drive > 1 adds grit, output stays inside -1..1.
  void saturate(double drive);
  void fadeIn(double seconds);
  void fadeOut(double seconds);

 private:
  int rate_;
  std::vector<float> samples_;
};

}  // namespace assetgen::audio
