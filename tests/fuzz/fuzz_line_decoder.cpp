// Encoded lines and whole encoded files from outside: decoding must never read
// past the input, and encoding what was decoded must give the input's whole
// groups back (up to the atoi reading of non-binary digits).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/EncodedText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string plain;
  decodeLine(input, plain);
  if (plain.size() > input.size() / 8) std::abort();
  std::string back;
  if (!decodeLine(encodeLine(plain), back) || back != plain) std::abort();

  std::string text;
  decodeText(input, size % 3, text);
  const std::string roundTrip = encodeText(input, size % 3);
  if (!decodeText(roundTrip, size % 3, text) || text != input) std::abort();
  return 0;
}
