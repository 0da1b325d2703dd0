#pragma once
// Touchable items of a Menu. An item has normal, selected (while a finger is
// on it) and disabled looks; releasing the finger on an enabled item
// activates it, which calls its callback with the item as the sender.

#include <functional>
#include <string_view>

#include "engine/node.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  static MenuItem* create(Callback callback = {});
  bool init() override;

  // Calls the callback when enabled. The item (and so its menu) stays alive
  // while the callback runs, even if the callback removes it.
  virtual void activate();
  virtual void selected();
  virtual void unselected();
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }
  void setCallback(Callback callback) { callback_ = std::move(callback); }

  // The item's rectangle in its parent's space.
  Rect rect() const { return getBoundingBox(); }

 protected:
  MenuItem() = default;

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

// Shows one of three nodes: the selected one while pressed, the disabled one
// while disabled, the normal one otherwise. A missing selected or disabled
// look falls back to the normal one. The item's size is the normal look's.
class MenuItemSprite : public MenuItem {
 public:
  // Null without a normal look.
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                Callback callback = {});
  static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
  }
  bool initWithLooks(Node* normal, Node* selected, Node* disabled, Callback callback);

  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selected_; }
  Node* getDisabledImage() const { return disabled_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 protected:
  MenuItemSprite() = default;

 private:
  void replaceLook(Node*& slot, Node* image);
  void showLook();

  Node* normal_ = nullptr;  // children of the item
  Node* selected_ = nullptr;
  Node* disabled_ = nullptr;
};

// Looks made from pictures: each name is a cached sprite frame if one has
// that name, else a picture file. An empty name means no such look.
class MenuItemImage : public MenuItemSprite {
 public:
  // Null when the normal picture is missing (reported once).
  static MenuItemImage* create(std::string_view normal, std::string_view selected,
                               std::string_view disabled = "", Callback callback = {});
  static MenuItemImage* create(std::string_view normal, std::string_view selected, Callback callback) {
    return create(normal, selected, "", std::move(callback));
  }

 protected:
  MenuItemImage() = default;
};

// A label (or any node) as an item: it grows by a fifth while pressed and
// turns grey while disabled.
class MenuItemLabel : public MenuItem {
 public:
  static MenuItemLabel* create(Node* label, Callback callback = {});
  Node* getLabel() const { return label_; }
  void setLabel(Node* label);
  void setDisabledColor(const Color3B& color) { disabledColor_ = color; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 protected:
  MenuItemLabel() = default;

 private:
  Node* label_ = nullptr;  // child
  Color3B enabledColor_;
  Color3B disabledColor_{126, 126, 126};
  float normalScale_ = 1;
};

}  // namespace engine
