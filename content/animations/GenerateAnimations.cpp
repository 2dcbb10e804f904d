// Writes the game's animation clips into the data folder given as the only argument.
#include <cstdio>

#include "content/animations/AnimationsArt.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
    return 2;
  }
  bool ok = false;
  AnimationsArt::Generate(argv[1], &ok);
  if (!ok) {
    std::fprintf(stderr, "could not write the animation clips\n");
    return 1;
  }
  return 0;
}
