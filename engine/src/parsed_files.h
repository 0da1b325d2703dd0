#pragma once
// Parsed files kept by content: sheets and armatures are removed when a
// screen or a battle ends and added again by the next, and reading a file
// costs a small part of parsing it. A file whose bytes differ (in length or
// in their hash) is parsed again. Bounded by the files the asset root has.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

template <typename Parsed>
class ParsedFiles {
 public:
  // The parse of `text` read from `path` when it was parsed before.
  const Parsed* find(const std::string& path, std::string_view text) const {
    auto it = files_.find(path);
    return it != files_.end() && it->second.first == fingerprint(text) ? &it->second.second : nullptr;
  }
  void keep(const std::string& path, std::string_view text, const Parsed& parsed) {
    files_.insert_or_assign(path, std::make_pair(fingerprint(text), parsed));
  }

 private:
  using Fingerprint = std::pair<size_t, size_t>;  // length, hash
  static Fingerprint fingerprint(std::string_view text) {
    return {text.size(), std::hash<std::string_view>{}(text)};
  }
  std::map<std::string, std::pair<Fingerprint, Parsed>, std::less<>> files_;
};

}  // namespace engine
