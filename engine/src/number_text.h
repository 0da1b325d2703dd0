#pragma once
// Numbers in text, read and written the same on every machine whatever its
// locale: the whole text must be a plain decimal ("-1.5", "2e3", ".5"), and
// anything else, a partial read or a value outside the type's range, is
// refused. Where the standard library has floating-point from_chars and
// to_chars they do the work; elsewhere (the browser's library) a portable
// path does, and it is compiled everywhere so that it can be checked here.

#include <string>
#include <string_view>

namespace engine {

bool readNumber(std::string_view text, double& out);
bool readNumber(std::string_view text, float& out);
// The shortest text that reads back as `d`, in the fixed or the scientific
// form, whichever is shorter ("100", "1e+05"); "inf", "-inf" and "nan".
std::string shortestNumberText(double d);

namespace portable {
bool readNumber(std::string_view text, double& out);
bool readNumber(std::string_view text, float& out);
std::string shortestNumberText(double d);
}  // namespace portable

}  // namespace engine
