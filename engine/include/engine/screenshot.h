#pragma once
// Frames as PNG files, and the off-screen renderer headless runs draw with.

#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/renderer.h"

namespace engine {

// A software renderer drawing into an off-screen frame of `frameSize`
// pixels. Null (logged) when the frame cannot be made.
std::unique_ptr<Renderer> createOffscreenRenderer(Size frameSize);

// Writes the last frame of `renderer` as a PNG. False (logged) when there is
// no frame to read or the file cannot be written; a window renderer keeps no
// frames, so it always answers false.
bool saveScreenshot(Renderer& renderer, const std::string& pngPath);
// The same with the director's renderer.
bool saveScreenshot(const std::string& pngPath);

}  // namespace engine
