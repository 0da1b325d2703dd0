#pragma once
// Which links the page opens: only absolute http and https ones, without
// spaces, quotes, angle brackets, backslashes or control characters, so
// that no link can run script in a tab of ours.

#include <string_view>

bool isOpenableLink(std::string_view url);
