#pragma once
// A Bloom filter over names: "certainly not held" in a few instructions.
// Most names the battle and the bot ask the sprite-frame cache for every
// frame are pictures of other levels that are not loaded; turning those away
// here costs a fraction of hashing the whole name for the map. Only the
// length and the first and last eight bytes are mixed: frame names differ
// in their numbers and extensions, which lie at the end.

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

class NameFilter {
 public:
  void add(std::string_view name) {
    const uint64_t h = mix(name);
    set(h >> (64 - kIndexBits));
    set((h >> 20) & kMask);
  }
  // False only for a name never added since the last clear.
  bool mayHold(std::string_view name) const {
    const uint64_t h = mix(name);
    return test(h >> (64 - kIndexBits)) && test((h >> 20) & kMask);
  }
  void clear() { words_.fill(0); }

 private:
  static constexpr unsigned kIndexBits = 15;  // 32768 bits: a few thousand names at a few percent
  static constexpr uint64_t kMask = (uint64_t(1) << kIndexBits) - 1;

  static uint64_t load8(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
  }
  static uint64_t mix(std::string_view name) {
    const size_t n = name.size();
    uint64_t first = 0, last = 0;
    if (n >= 8) {
      first = load8(name.data());
      last = load8(name.data() + n - 8);
    } else {
      for (size_t i = 0; i < n; ++i) first |= uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
    }
    uint64_t h =
        (n * 0x9E3779B97F4A7C15ull) ^ (first * 0xBF58476D1CE4E5B9ull) ^ (last * 0x94D049BB133111EBull);
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 32);
  }
  void set(uint64_t bit) { words_[bit >> 6] |= uint64_t(1) << (bit & 63); }
  bool test(uint64_t bit) const { return (words_[bit >> 6] >> (bit & 63)) & 1; }

  std::array<uint64_t, (size_t(1) << kIndexBits) / 64> words_{};
};

}  // namespace engine
