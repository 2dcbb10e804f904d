// Writes the effects pictures, cloud tiles and sky description under the given data folder.
#include <cstdio>
#include <filesystem>

#include "content/effects/EffectsArt.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: generate_effects DATA_FOLDER\n");
    return 2;
  }
  if (!effects_art::WriteAll(argv[1])) {
    std::fprintf(stderr, "generate_effects: cannot write under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
