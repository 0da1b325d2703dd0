// gatedefence: the desktop shell. Parses the command line and starts the game
// windowed or headless.
#include <cstdio>

int main(int, char**) {
  std::puts("gatedefence " GD_VERSION);
  return 0;
}
