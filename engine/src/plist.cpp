/*
 * Turns property list XML into a Value tree. parsePlist lets tinyxml2 build the document, steps
 * inside an optional <plist> wrapper and gives the single value there to PlistReader, which
 * recurses through dictionaries and arrays. The first error stops the whole read: it is stored in
 * the reader, passed up as false, and logged once at the top, where the result becomes a null
 * Value. Callers therefore get a complete tree or none.
 */
#include "engine/plist.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/file_lookup.h"
#include "engine/log.h"
#include "number_text.h"

namespace engine {
namespace {

using tinyxml2::XMLElement;

// Deeper nesting than this is not a property list anyone wrote by hand or
// tool; refusing it keeps the recursion bounded whatever the XML parser allows.
constexpr int kMaxDepth = 64;

// Returns a view into `text`, valid while the XML document lives. Null, which tinyxml2 gives for
// an element without text, becomes an empty view.
std::string_view trimmed(const char* text) {
  std::string_view s = text ? text : "";
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Holds the error of a single read; the recursive calls share it, so the message from the
// innermost failure reaches parsePlist unchanged.
class PlistReader {
 public:
  // Fills `out` from `element`; false with `error_` set when it is not a
  // well-formed value.
  bool read(const XMLElement& element, int depth, Value& out) {
    // The top value is at depth 0, so depth 64 is still read and 65 is refused.
    if (depth > kMaxDepth) return fail("nested too deeply");
    const char* tag = element.Name();
    if (std::strcmp(tag, "dict") == 0) return readDict(element, depth, out);
    if (std::strcmp(tag, "array") == 0) return readArray(element, depth, out);
    if (std::strcmp(tag, "string") == 0 || std::strcmp(tag, "date") == 0 || std::strcmp(tag, "data") == 0) {
      // GetText yields just a leading piece of text, so a nested element would otherwise be lost
      // without notice.
      if (element.FirstChildElement()) return fail(std::string("<") + tag + "> holds an element");
      const char* text = element.GetText();
      // A string keeps its surrounding whitespace as content; dates and data are trimmed and stay
      // plain text, not decoded.
      out = Value(
          std::string(std::strcmp(tag, "string") == 0 ? std::string_view(text ? text : "") : trimmed(text)));
      return true;
    }
    if (std::strcmp(tag, "integer") == 0) return readInteger(element, out);
    if (std::strcmp(tag, "real") == 0) return readReal(element, out);
    if (std::strcmp(tag, "true") == 0 || std::strcmp(tag, "false") == 0) {
      if (element.FirstChild()) return fail(std::string("<") + tag + "> is not empty");
      out = Value(tag[0] == 't');
      return true;
    }
    return fail(std::string("unknown element <") + tag + ">");
  }

  const std::string& error() const { return error_; }

 private:
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // Takes the children in pairs, a <key> and then its value. A repeated key keeps the last value,
  // and an empty <key> is stored under the empty string. `out` is set only once all pairs are
  // read.
  bool readDict(const XMLElement& element, int depth, Value& out) {
    ValueMap map;
    for (const XMLElement* key = element.FirstChildElement(); key; key = key->NextSiblingElement()) {
      if (std::strcmp(key->Name(), "key") != 0)
        return fail(std::string("<") + key->Name() + "> where a <key> belongs");
      if (key->FirstChildElement()) return fail("<key> holds an element");
      const XMLElement* valueElement = key->NextSiblingElement();
      const char* keyText = key->GetText();
      if (!valueElement) return fail(std::string("key \"") + (keyText ? keyText : "") + "\" has no value");
      Value value;
      if (!read(*valueElement, depth + 1, value)) return false;
      map.insert_or_assign(std::string(keyText ? keyText : ""), std::move(value));
      // Moves onto the value, so that the loop's own step lands on the next key.
      key = valueElement;
    }
    out = Value(std::move(map));
    return true;
  }

  bool readArray(const XMLElement& element, int depth, Value& out) {
    ValueArray array;
    for (const XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
      Value value;
      if (!read(*child, depth + 1, value)) return false;
      array.push_back(std::move(value));
    }
    out = Value(std::move(array));
    return true;
  }

  bool readInteger(const XMLElement& element, Value& out) {
    std::string_view text = trimmed(element.GetText());
    // from_chars accepts no leading plus sign, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t i = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
    // All the text must be consumed: "12px" stops at the "p" and fails, as does
    // 9223372036854775808, one past the largest int64_t.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
      return fail("<integer> \"" + std::string(text) + "\" is not a 64-bit integer");
    out = Value(i);
    return true;
  }

  // Uses readNumber so that the point is read alike under any locale; "1e999" is refused rather
  // than becoming infinity.
  bool readReal(const XMLElement& element, Value& out) {
    std::string_view text = trimmed(element.GetText());
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double d = 0;
    if (!readNumber(text, d)) return fail("<real> \"" + std::string(text) + "\" is not a finite number");
    out = Value(d);
    return true;
  }

  std::string error_;
};

// Logs under a key made of the source name and returns the null Value that callers test for.
Value malformed(std::string_view sourceName, std::string_view reason) {
  logOnce("plist:" + std::string(sourceName), LogLevel::Error, "plist",
          "malformed \"" + std::string(sourceName) + "\": " + std::string(reason));
  return Value();
}

}  // namespace

// The elements belong to `doc` and die with it; the returned tree holds its own copies of the
// strings.
Value parsePlist(std::string_view xml, std::string_view sourceName) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
    return malformed(sourceName, doc.ErrorStr());
  const XMLElement* root = doc.RootElement();
  if (!root) return malformed(sourceName, "no root element");
  const XMLElement* top = root;
  if (std::strcmp(root->Name(), "plist") == 0) {
    top = root->FirstChildElement();
    if (!top) return malformed(sourceName, "<plist> is empty");
    if (top->NextSiblingElement()) return malformed(sourceName, "<plist> holds more than one value");
  }
  PlistReader reader;
  Value out;
  if (!reader.read(*top, 0, out)) return malformed(sourceName, reader.error());
  return out;
}

// A missing file and a malformed one both give a null Value, but are reported in different ways.
Value loadPlist(std::string_view name) {
  std::string text;
  if (!FileLookup::instance().readFile(name, text)) {
    reportMissingAsset("plist", name);
    return Value();
  }
  return parsePlist(text, name);
}

}  // namespace engine
