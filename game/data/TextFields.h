#pragma once
// The field rules of the table and wave files: comma splitting without
// quoting or trimming, and numbers read the way C's atoi and strtod read them.

#include <string>
#include <string_view>
#include <vector>

// Splits at every `separator`. Fields are kept as they are (a carriage return
// stays in the last one); an empty field between two separators is kept, a
// separator at the very end adds no empty field, and "" gives no fields.
std::vector<std::string> splitFields(std::string_view text, char separator = ',');

// The atoi rule: leading blanks, an optional sign, then digits up to the first
// other character. Returns false when there are no digits (value 0). Values
// beyond int saturate instead of wrapping.
bool parseIntField(std::string_view text, int& value);
int readIntField(std::string_view text);

// The strtod rule, stored as float. Returns false when nothing parses or the
// result is not finite (value 0: an "inf" or "nan" speed or delay would break
// every timer that uses it). Values beyond float saturate.
bool parseFloatField(std::string_view text, float& value);
float readFloatField(std::string_view text);
