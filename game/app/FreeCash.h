#pragma once
// Routes the host's free-cash answers to the screen that asked for them.
// One delegate at a time (null when none); answers with no delegate are
// dropped. Main thread only.

class FreeCashDelegate;

class FreeCash {
 public:
  static void setFreeCashDelegate(FreeCashDelegate* delegate);
  static FreeCashDelegate* getFreeCashDelegate();

  // addFreeCashForUser(amount), unlockShopScreen(), updateMoneyFreeCash().
  // Stops early if a call takes the delegate away, so a screen torn down
  // during the grant is never called again.
  static void updateFreeCash(int amount);
  static void unLockScreen();
  static void updateHasFreeCash();
};
