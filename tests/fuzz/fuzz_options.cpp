// The command line: any arguments (NUL-separated in the input) must parse to
// options or to an error text, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words{"gatedefence"};
  std::string word;
  for (size_t i = 0; i < size && words.size() < 64; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(char(data[i]));
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::string error;
  auto options = parseOptions(int(words.size()), argv.data(), error);
  if (!options && error.empty()) std::abort();
  if (options && (options->frames < 0 || options->screenshotEvery < 0)) std::abort();
  return 0;
}
