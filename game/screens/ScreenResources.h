#pragma once
// Texture and sheet housekeeping shared by the screens' tear-downs.

#include <initializer_list>
#include <string_view>

// Drops the textures nothing uses any more, but keeps the most recently used
// of them within the cache's budget: the next screen mostly shows the same
// menus, fonts and sheets, and would otherwise decode them all again.
void purgeTextureCache();
void addSpriteSheets(std::initializer_list<std::string_view> sheets);
void removeSpriteSheets(std::initializer_list<std::string_view> sheets);
