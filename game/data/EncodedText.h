#pragma once
// The encoded text form of table rows and of some progress keys: every byte is
// combined with kEncodingMask, then written as eight '0'/'1' characters, least
// significant bit first. Standard library only, because the asset generator
// links this file directly (add game/data/EncodedText.cpp to its sources).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

std::string encodeLine(std::string_view plain);

// Decodes consecutive groups of eight characters into `plain` (replaced).
// A digit '1'..'9' sets its bit, anything else clears it. A trailing group of
// exactly one carriage return (what is left of a CR LF line end) is skipped.
// Any other trailing partial group is dropped: the whole bytes before it are
// decoded and the result is false, so callers can tell a damaged line.
bool decodeLine(std::string_view encoded, std::string& plain);

// The lines of a whole file: each ends at a line feed, which is not part of
// the line; a carriage return before it stays. Text after the last line feed
// is a final line; an empty tail is not.
std::vector<std::string_view> splitLines(std::string_view text);

// Whole-file forms for the generator and its checks. The first `headerLines`
// lines pass through unchanged. In the other lines a carriage return before
// the line feed is kept outside the encoding (where decodeLine skips it), so
// a CR LF file and its LF twin decode to the same rows; line ends are kept.
std::string encodeText(std::string_view plain, std::size_t headerLines);
// False when any line did not decode cleanly; `plain` still holds the rest.
bool decodeText(std::string_view encoded, std::size_t headerLines, std::string& plain);
