#pragma once
// Texture and sheet housekeeping shared by the screens' tear-downs.

#include <initializer_list>
#include <string_view>

// Drops every texture from the cache, then whatever nothing uses any more;
// pictures the next scene still shows are loaded again on demand.
void purgeTextureCache();
void addSpriteSheets(std::initializer_list<std::string_view> sheets);
void removeSpriteSheets(std::initializer_list<std::string_view> sheets);
