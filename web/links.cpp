/*
 * Tests a link's scheme and length first, then scans its bytes, and changes nothing in it.
 */
#include "links.h"

namespace {
// Longer links are not ones the game has.
constexpr size_t kLongestLink = 2048;

// `prefix` must be lower case, since only `text` is folded.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}
}  // namespace

bool isOpenableLink(std::string_view url) {
  size_t scheme = 0;
  if (startsWithNoCase(url, "http://"))
    scheme = 7;
  else if (startsWithNoCase(url, "https://"))
    scheme = 8;
  if (!scheme || url.size() == scheme || url.size() > kLongestLink) return false;
  // Unsigned, because as negative chars the bytes of non-ASCII text would count as below a space.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\') return false;
  return true;
}
