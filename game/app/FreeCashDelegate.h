#pragma once
// The screen that offered an advertisement for free cash and waits for the
// host's answer. Operations in the order the host's answers use them.

class FreeCashDelegate {
 public:
  // Stop waiting for the host: hide the processing overlay, enable the menus.
  virtual void unlockShopScreen() = 0;
  // A grant of `amount` cash arrived.
  virtual void addFreeCashForUser(int amount) = 0;
  // Show the result of the grant just added.
  virtual void updateMoneyFreeCash() = 0;
  // Re-evaluate whether free cash is on offer.
  virtual void updateHasFreeCash() = 0;

 protected:
  ~FreeCashDelegate() = default;
};
