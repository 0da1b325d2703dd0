/*
 * Builds a scene holding one opaque colour layer sized to the director's window.
 */
#include "app/FirstScene.h"

#include "engine/director.h"
#include "engine/layer.h"

engine::Scene* FirstScene::scene() {
  auto* scene = engine::Scene::create();
  const auto size = engine::Director::instance().getWinSize();
  scene->addChild(engine::LayerColor::create({24, 20, 28, 255}, size.width, size.height));
  return scene;
}
