/*
 * Forwards host answers to one borrowed delegate pointer. Nothing here deletes the delegate, so a
 * screen has to clear the pointer before it dies.
 */
#include "app/FreeCash.h"

#include "app/FreeCashDelegate.h"

namespace {
FreeCashDelegate* currentDelegate = nullptr;
}

void FreeCash::setFreeCashDelegate(FreeCashDelegate* delegate) { currentDelegate = delegate; }

FreeCashDelegate* FreeCash::getFreeCashDelegate() { return currentDelegate; }

void FreeCash::updateFreeCash(int amount) {
  // This copy is compared with the current pointer between calls, since a callback may clear or
  // replace the delegate.
  FreeCashDelegate* delegate = currentDelegate;
  if (!delegate) return;
  delegate->addFreeCashForUser(amount);
  if (currentDelegate != delegate) return;
  delegate->unlockShopScreen();
  if (currentDelegate != delegate) return;
  delegate->updateMoneyFreeCash();
}

void FreeCash::unLockScreen() {
  if (currentDelegate) currentDelegate->unlockShopScreen();
}

void FreeCash::updateHasFreeCash() {
  if (currentDelegate) currentDelegate->updateHasFreeCash();
}
