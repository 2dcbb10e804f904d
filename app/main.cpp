#include <cstdio>

// The game's entry point. The start-up stage is not built yet: this only proves the libraries link.
int main() {
  std::puts("cubewar: the game's start-up stage is not built yet; see README.md for what runs today.");
  return 0;
}
