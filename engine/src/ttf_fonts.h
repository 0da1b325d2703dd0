#pragma once
// TrueType fonts for system-font labels: family names mapped to the fonts
// the Debian packages install, or .ttf files through the file lookup. Opened
// faces are kept for the life of the process (main thread only).

#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The file a font name stands for: a .ttf found through the file lookup,
// else the installed family it maps to ("Arial" and "Helvetica" to
// Liberation Sans, "Times New Roman" to Liberation Serif, "Courier New" to
// Liberation Mono, anything else to DejaVu Sans).
std::string resolveFontFile(std::string_view fontName);

// The face of `fontName` at `size` pixels; null when no font can be opened
// (logged once).
TTF_Font* openFont(std::string_view fontName, int size);

}  // namespace engine
