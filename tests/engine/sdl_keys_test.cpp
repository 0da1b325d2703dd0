// Which SDL keys reach the game, and as which engine key codes.
#include "sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include "engine/event_listener.h"

namespace {

// SDL numbers keypad 0 after keypad 9, so a simple offset from it would give wrong digits. Keypad
// Enter and the period lie just before and after the keypad digits, and catch a range one too
// wide. -1 means no engine code.
TEST(SdlKeys, BackAndBothRowsOfDigitsBecomeEngineCodesAndTheRestNothing) {
  struct Case {
    SDL_Keycode sdl;
    int code;
  } cases[] = {
      {SDLK_ESCAPE, engine::kKeyBack},
      {SDLK_BACKSPACE, engine::kKeyBack},
      {SDLK_AC_BACK, engine::kKeyBack},
      {SDLK_0, '0'},
      {SDLK_1, '1'},
      {SDLK_5, '5'},
      {SDLK_9, '9'},
      {SDLK_KP_0, '0'},
      {SDLK_KP_1, '1'},
      {SDLK_KP_5, '5'},
      {SDLK_KP_9, '9'},
      {SDLK_a, -1},
      {SDLK_F11, -1},
      {SDLK_SPACE, -1},
      {SDLK_KP_PERIOD, -1},
      {SDLK_KP_ENTER, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::keyCodeOf(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
}

}  // namespace
