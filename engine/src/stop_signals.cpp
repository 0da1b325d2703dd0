#include "engine/stop_signals.h"

#include <signal.h>

#include <initializer_list>

namespace engine {
namespace {

volatile sig_atomic_t g_stopRequested = 0;

void onStopSignal(int signalNumber) {
  if (g_stopRequested) {
    // Only async-signal-safe calls here: back to the default, then die of it.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
    return;
  }
  g_stopRequested = 1;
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
