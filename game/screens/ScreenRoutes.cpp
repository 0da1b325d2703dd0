/*
 * Gives ScreenFlow a route per screen id: each route can build the screen's scene and tell whether
 * the screen is up, and the collection's can also build the screen itself without a scene around
 * it.
 */
#include "screens/ScreenRoutes.h"

#include "battle/MainGameScreen.h"
#include "screens/AboutScreen.h"
#include "screens/CollectionsScreen.h"
#include "screens/HelpScreen.h"
#include "screens/ScreenFlow.h"
#include "screens/SelectLevelScreen.h"
#include "screens/UpgradeScreen.h"

namespace {

// Needs a Screen whose scene() takes no argument. The third function stays empty, so such a route
// offers no opening without a scene.
template <class Screen>
ScreenFlow::Route routeTo() {
  return {[] { return Screen::scene(); }, [] { return Screen::getInstance() != nullptr; }, {}};
}

}  // namespace

void registerScreenRoutes() {
  ScreenFlow::setRoute(kScreenUpgrade, routeTo<UpgradeScreen>());
  ScreenFlow::setRoute(kScreenMainGame, routeTo<MainGameScreen>());
  ScreenFlow::setRoute(kScreenSelectLevel, routeTo<SelectLevelScreen>());
  ScreenFlow::setRoute(kScreenCollection,
                       {[] { return CollectionsScreen::scene(CollectionsScreen::kIdFromMenu); },
                        [] { return CollectionsScreen::getInstance() != nullptr; },
                        [] { return CollectionsScreen::shareInstance(CollectionsScreen::kIdFromPause); }});
  ScreenFlow::setRoute(kScreenHelp, routeTo<HelpScreen>());
  ScreenFlow::setRoute(kScreenAbout, routeTo<AboutScreen>());
}
