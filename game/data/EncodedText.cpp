/*
 * Converts text to rows of '0' and '1' characters and back, keeping nothing between calls. The
 * whole-file functions walk the text line by line, copy the header lines as they are and hand the
 * rest to the single-line functions. Both directions apply the same XOR, which undoes itself.
 * Carriage returns stay outside the encoded groups, so line ends survive a round trip.
 */
#include "data/EncodedText.h"

#include "data/EncodingMask.h"

namespace {

constexpr std::size_t kBitsPerByte = 8;

// The single-character atoi reading of the format: only '1'..'9' are non-zero.
bool bitIsSet(char c) { return c >= '1' && c <= '9'; }

bool endsWithCarriageReturnGroup(std::string_view encoded) {
  // Seventeen characters ending in a carriage return are two bytes plus the line end. The size
  // test comes first, so back() is not called on an empty line.
  return encoded.size() % kBitsPerByte == 1 && encoded.back() == '\r';
}

// Visits every line with whether a line feed ended it.
template <typename Visit>
void forEachLine(std::string_view text, Visit&& visit) {
  std::size_t start = 0;
  // Stops at the end of the text, so "a\n" is one line, while "a\n\nb" visits "a", "" and "b".
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      visit(text.substr(start), false);
      return;
    }
    visit(text.substr(start, end - start), true);
    start = end + 1;
  }
}

}  // namespace

std::string encodeLine(std::string_view plain) {
  std::string out;
  out.reserve(plain.size() * kBitsPerByte);
  for (char c : plain) {
    unsigned char byte = static_cast<unsigned char>(c) ^ kEncodingMask;
    // With the mask 0x5A, 'A' (0x41) becomes 0x1B and is written "11011000".
    for (std::size_t bit = 0; bit < kBitsPerByte; ++bit) out.push_back((byte >> bit) & 1u ? '1' : '0');
  }
  return out;
}

bool decodeLine(std::string_view encoded, std::string& plain) {
  plain.clear();
  bool clean = true;
  if (endsWithCarriageReturnGroup(encoded)) {
    encoded.remove_suffix(1);
  } else if (encoded.size() % kBitsPerByte != 0) {
    clean = false;
  }
  // Integer division drops a partial group: 19 characters give two bytes, and the last three are
  // ignored.
  const std::size_t wholeBytes = encoded.size() / kBitsPerByte;
  plain.reserve(wholeBytes);
  for (std::size_t i = 0; i < wholeBytes; ++i) {
    unsigned char byte = 0;
    for (std::size_t bit = 0; bit < kBitsPerByte; ++bit) {
      if (bitIsSet(encoded[i * kBitsPerByte + bit])) byte |= static_cast<unsigned char>(1u << bit);
    }
    plain.push_back(static_cast<char>(byte ^ kEncodingMask));
  }
  return clean;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  forEachLine(text, [&](std::string_view line, bool) { lines.push_back(line); });
  return lines;
}

std::string encodeText(std::string_view plain, std::size_t headerLines) {
  std::string out;
  out.reserve(plain.size() * kBitsPerByte);
  std::size_t index = 0;
  forEachLine(plain, [&](std::string_view line, bool hadLineFeed) {
    if (index++ < headerLines) {
      out.append(line);
    } else {
      const bool carriageReturn = !line.empty() && line.back() == '\r';
      if (carriageReturn) line.remove_suffix(1);
      out += encodeLine(line);
      if (carriageReturn) out.push_back('\r');
    }
    if (hadLineFeed) out.push_back('\n');
  });
  return out;
}

bool decodeText(std::string_view encoded, std::size_t headerLines, std::string& plain) {
  plain.clear();
  bool clean = true;
  std::size_t index = 0;
  std::string row;
  forEachLine(encoded, [&](std::string_view line, bool hadLineFeed) {
    if (index++ < headerLines) {
      plain.append(line);
    } else {
      // decodeLine stands first so that it runs even after a damaged line; the other way round, &&
      // would skip it and append the previous row again.
      clean = decodeLine(line, row) && clean;
      plain += row;
      // decodeLine skipped this carriage return, so it is put back here.
      if (endsWithCarriageReturnGroup(line)) plain.push_back('\r');
    }
    if (hadLineFeed) plain.push_back('\n');
  });
  return clean;
}
