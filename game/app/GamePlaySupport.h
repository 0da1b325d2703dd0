#pragma once
// The host's answers into the game. Any thread may call these: each one only
// queues its work for the main thread, which does it at the start of the
// next frame, so cash and screens are touched on the main thread alone.

#include <string>

// A grant of `amount` cash for an advertisement watched. A grant of nothing
// or less is not a grant: it only unblocks the waiting screen.
void onGiveFreeCash(int amount);
// The host finished an advertisement without a grant.
void onUnlockScreen();
// The host's memory report, kept under "MemoryInUse" in the store.
void onGetMemory(std::string report);

inline constexpr const char* kMemoryInUseKey = "MemoryInUse";
