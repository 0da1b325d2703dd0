#include "sdl/sdl_keys.h"

#include "engine/event_listener.h"

namespace engine {

int keyCodeOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return kKeyBack;
    case SDLK_KP_0:
      return kKeyDigit0;
    case SDLK_KP_1:
    case SDLK_KP_2:
    case SDLK_KP_3:
    case SDLK_KP_4:
    case SDLK_KP_5:
    case SDLK_KP_6:
    case SDLK_KP_7:
    case SDLK_KP_8:
    case SDLK_KP_9:
      // SDL numbers the keypad 1 to 9, then 0.
      return kKeyDigit0 + 1 + (key - SDLK_KP_1);
    default:
      // SDL's top-row digits are their characters, as ours are.
      return key >= SDLK_0 && key <= SDLK_9 ? kKeyDigit0 + (key - SDLK_0) : -1;
  }
}

}  // namespace engine
