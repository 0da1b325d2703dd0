/*
 * Wraps each host answer in a closure and queues it on the director's scheduler, so the calling
 * thread never touches game state itself.
 */
#include "app/GamePlaySupport.h"

#include <utility>

#include "app/FreeCash.h"
#include "engine/director.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/scheduler.h"

namespace {

void onMainThread(std::function<void()> work) {
  engine::Director::instance().getScheduler()->performFunctionInMainThread(std::move(work));
}

}  // namespace

void onGiveFreeCash(int amount) {
  onMainThread([amount] {
    if (amount > 0) {
      FreeCash::updateFreeCash(amount);
      return;
    }
    // The waiting screen must still be released, or it would go on waiting for a grant.
    engine::logWarning("host", "grant of " + std::to_string(amount) + " cash ignored; unblocking only");
    FreeCash::unLockScreen();
  });
}

void onUnlockScreen() {
  onMainThread([] { FreeCash::unLockScreen(); });
}

void onGetMemory(std::string report) {
  onMainThread(
      [report = std::move(report)] { engine::KeyValueStore::instance().setString(kMemoryInUseKey, report); });
}
