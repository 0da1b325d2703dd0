#include "screens/ScreenRoutes.h"

#include "battle/MainGameScreen.h"
#include "screens/ScreenFlow.h"

// Each screen of ids 2 to 7 adds its line here as it joins the game:
//   ScreenFlow::setRoute(kScreenX, {&XScreen::scene, [] { return XScreen::getInstance() != nullptr; }});
void registerScreenRoutes() {
  ScreenFlow::setRoute(kScreenMainGame, {[] { return MainGameScreen::scene(); },
                                         [] { return MainGameScreen::getInstance() != nullptr; }});
}
