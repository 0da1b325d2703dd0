#pragma once
// The screen that opened a popup decides what its answers do.

class PopupScreenDelegate {
 public:
  virtual void popUpYesButton() = 0;
  // No and OK both report this.
  virtual void popUpNoButton() = 0;

 protected:
  ~PopupScreenDelegate() = default;
};
