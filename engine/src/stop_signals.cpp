#include "engine/stop_signals.h"

#include <signal.h>
#include <time.h>

#include <initializer_list>

namespace engine {
namespace {

volatile sig_atomic_t g_stopRequested = 0;
// When the first signal came, in seconds of the monotonic clock.
volatile sig_atomic_t g_firstSignalAt = 0;

// `timeout` and process managers signal the process and then its group, so
// one stop often arrives twice at once; only a repeat this much later means
// the run is stuck and must die.
constexpr int kRepeatSeconds = 3;

sig_atomic_t monotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<sig_atomic_t>(now.tv_sec);
}

void onStopSignal(int signalNumber) {
  // Only async-signal-safe calls here (clock_gettime, signal, raise).
  if (!g_stopRequested) {
    g_firstSignalAt = monotonicSeconds();
    g_stopRequested = 1;
    return;
  }
  if (monotonicSeconds() - g_firstSignalAt < kRepeatSeconds) return;
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

}  // namespace

void installStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  // Restarted system calls: a signal must not make a file write fail.
  action.sa_flags = SA_RESTART;
  for (int signalNumber : {SIGINT, SIGTERM}) sigaction(signalNumber, &action, nullptr);
}

bool stopRequested() { return g_stopRequested != 0; }

}  // namespace engine
