/*
 * Implements the tappable items of a menu: a base that holds the callback and the enabled and
 * selected flags, and variants that show those flags through swapped child nodes or through a
 * label's scale and colour. The menu calls selected, unselected and activate as a touch proceeds.
 * Overrides leave changing the flags to the base, so it matters whether they read a flag before or
 * after the base call.
 */
#include "engine/menu_item.h"

#include "engine/ref_ptr.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

namespace engine {
namespace {

// The sprite frame cache is asked first, so a cached frame takes precedence over an image of the
// same name. An empty name means no look, which an image item accepts for selected and disabled
// but not for normal.
Node* lookFrom(std::string_view name) {
  if (name.empty()) return nullptr;
  SpriteFrameCache& frames = SpriteFrameCache::instance();
  if (frames.hasSpriteFrame(name)) return Sprite::createWithSpriteFrameName(name);
  return Sprite::create(name);
}

}  // namespace

// --- MenuItem ------------------------------------------------------------------

MenuItem* MenuItem::create(Callback callback) {
  auto* item = new MenuItem();
  item->init();
  item->callback_ = std::move(callback);
  item->autorelease();
  return item;
}

bool MenuItem::init() {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove this item and drop the last other reference to it.
  const RefPtr<MenuItem> keepAlive(this);
  Callback callback = callback_;  // the callback may replace itself
  callback(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

// --- MenuItemSprite ------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
  auto* item = new MenuItemSprite();
  if (!item->initWithLooks(normal, selected, disabled, std::move(callback))) {
    delete item;
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool MenuItemSprite::initWithLooks(Node* normal, Node* selected, Node* disabled, Callback callback) {
  if (!normal || !MenuItem::init()) return false;
  setCallback(std::move(callback));
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

void MenuItemSprite::replaceLook(Node*& slot, Node* image) {
  if (image == slot) return;
  if (slot) removeChild(slot, true);
  slot = image;
  if (image) {
    // A look shared with another item moves here.
    if (image->getParent()) image->removeFromParentAndCleanup(false);
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image);
  }
  showLook();
}

void MenuItemSprite::setNormalImage(Node* image) {
  if (!image) return;  // an item always has a normal look
  replaceLook(normal_, image);
  // The normal look alone sets the area the menu tests for touches; a larger selected look does
  // not widen it.
  setContentSize(image->getContentSize());
}
void MenuItemSprite::setSelectedImage(Node* image) { replaceLook(selected_, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceLook(disabled_, image); }

// Must run after the flags or slots change. A disabled item without a disabled look falls back to
// the normal one, even while it is selected.
void MenuItemSprite::showLook() {
  Node* shown = normal_;
  if (!isEnabled() && disabled_)
    shown = disabled_;
  else if (isEnabled() && isSelected() && selected_)
    shown = selected_;
  for (Node* look : {normal_, selected_, disabled_})
    if (look) look->setVisible(look == shown);
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  showLook();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  showLook();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  showLook();
}

// --- MenuItemImage -------------------------------------------------------------

MenuItemImage* MenuItemImage::create(std::string_view normal, std::string_view selected,
                                     std::string_view disabled, Callback callback) {
  Node* normalLook = lookFrom(normal);
  if (!normalLook) return nullptr;
  auto* item = new MenuItemImage();
  item->initWithLooks(normalLook, lookFrom(selected), lookFrom(disabled), std::move(callback));
  item->autorelease();
  return item;
}

// --- MenuItemLabel -------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
  if (!label) return nullptr;
  auto* item = new MenuItemLabel();
  item->init();
  item->setCallback(std::move(callback));
  item->setLabel(label);
  item->autorelease();
  return item;
}

void MenuItemLabel::setLabel(Node* label) {
  if (!label || label == label_) return;
  if (label_) removeChild(label_, true);
  label_ = label;
  if (label->getParent()) label->removeFromParentAndCleanup(false);
  label->setAnchorPoint({0, 0});
  label->setPosition(0, 0);
  addChild(label);
  enabledColor_ = label->getColor();
  setContentSize(label->getContentSize());
}

void MenuItemLabel::selected() {
  // The flag is read before the base sets it, so a second call while selected does not record the
  // enlarged scale. From 0.5 the item grows to 0.6 and normalScale_ keeps 0.5; without the test a
  // repeat would reach 0.72 and lose the original.
  if (!isSelected() && isEnabled()) {
    normalScale_ = getScale();
    setScale(normalScale_ * 1.2f);
  }
  MenuItem::selected();
}

void MenuItemLabel::unselected() {
  if (isSelected()) setScale(normalScale_);
  MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
  // Acts only on a change, or a second disable would save the disabled colour as the enabled one.
  // The base call comes last because this test needs the old flag.
  if (enabled != isEnabled() && label_) {
    if (!enabled) enabledColor_ = label_->getColor();
    label_->setColor(enabled ? enabledColor_ : disabledColor_);
  }
  MenuItem::setEnabled(enabled);
}

}  // namespace engine
