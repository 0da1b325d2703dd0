#pragma once
// XML property lists (dict, array, string, integer, real, true, false, date
// and data read as strings) into Values. Malformed input gives a null Value
// and one log line naming the source; it never crashes.

#include <string_view>

#include "engine/value.h"

namespace engine {

// Parses the text of a property list; `sourceName` only appears in the log.
Value parsePlist(std::string_view xml, std::string_view sourceName);

// Reads `name` through FileLookup and parses it. A file that is not found is
// reported as a missing asset; a malformed one is logged once.
Value loadPlist(std::string_view name);

}  // namespace engine
