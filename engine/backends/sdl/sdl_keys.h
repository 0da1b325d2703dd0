#pragma once
// Which SDL keys the game hears, as the engine's key codes.

#include <SDL.h>

namespace engine {

// kKeyBack for Escape, Backspace and the Android back key; the digit codes
// for the number keys of the top row and of the keypad; -1 for the rest.
int keyCodeOf(SDL_Keycode key);

}  // namespace engine
