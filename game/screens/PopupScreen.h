#pragma once
// The game's one dialog: a board that drops in over the asking screen with a
// message (or a picture in its place) and Yes and No, or a single OK. It
// only reports the answer to its delegate, which destroys it. While it is up
// nothing behind it reacts to touches.

#include <string>

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref_ptr.h"
#include "screens/ScreenPattern.h"

namespace engine {
class LabelBMFont;
class Menu;
class MenuItem;
class Ref;
class Sprite;
}  // namespace engine
class PopupScreenDelegate;

class PopupScreen : public engine::Layer, public ScreenPattern<PopupScreen> {
 public:
  // Tags for finding the parts again.
  static constexpr int kTagBoard = 1;
  static constexpr int kTagMessage = 2;
  static constexpr int kTagOk = 3;
  static constexpr int kTagYes = 4;
  static constexpr int kTagNo = 5;
  static constexpr float kDropTime = 0.5f;

  // The message is kept only when the popup is built now; a popup that is
  // already up keeps its text.
  static PopupScreen* shareInstance(const char* message);
  static engine::Scene* scene(const char* message);

  bool init() override;
  void onEnter() override;
  void onExit() override;

  // 1: OK only; 2: Yes and No only; anything else changes nothing.
  void setNumOfButtons(int count);
  // Shows `node` in place of the message.
  void addSpriteTitile(engine::Node* node);
  void callBackYesButton(engine::Ref* sender);
  void callBackNoButton(engine::Ref* sender);

  virtual PopupScreenDelegate* getDelegate() const { return delegate_; }
  virtual void setDelegate(PopupScreenDelegate* delegate) { delegate_ = delegate; }
  const std::string& getMessage() const { return message_; }
  engine::Sprite* getBoard() const { return board_; }

 private:
  friend class ScreenPattern<PopupScreen>;
  PopupScreen() = default;
  ~PopupScreen() override;
  void releaseResources();
  engine::MenuItem* makeButton(const char* normal, const char* pressed, int tag, bool yes);
  void layoutForLines(int lines);

  engine::Size winSize_;
  std::string message_;
  PopupScreenDelegate* delegate_ = nullptr;
  engine::Sprite* board_ = nullptr;
  engine::LabelBMFont* messageLabel_ = nullptr;
  engine::MenuItem* okButton_ = nullptr;
  engine::MenuItem* yesButton_ = nullptr;
  engine::MenuItem* noButton_ = nullptr;
  engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
