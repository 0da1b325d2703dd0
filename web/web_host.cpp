/*
 * Passes the game's links to the browser and its request to quit to the engine's director.
 */
#include "web_host.h"

#include <emscripten.h>

#include "engine/director.h"
#include "engine/log.h"
#include "links.h"

namespace {

// A new tab that cannot reach back into this page.
EM_JS(void, openInNewTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

}  // namespace

bool WebHost::goToLinks(const std::string& url) {
  if (!isOpenableLink(url)) {
    // A refused link returns true as well, so the caller cannot tell it from an opened one.
    engine::logWarning("web", "not opening the link \"" + url.substr(0, 80) + "\"");
    return true;
  }
  openInNewTab(url.c_str());
  return true;
}

bool WebHost::destroyGame() {
  engine::Director::instance().end();
  return true;
}
